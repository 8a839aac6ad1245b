#include "dialogue_model.h"

#include <climits>
#include <cstdlib>

#include "number_prefix.h"
#include "pty_process.h"
#include "text_format.h"
#include "texts.h"

namespace soak {

namespace {

constexpr int kEscapeKey = 'x';

using oracle::isWhiteSpace;

}  // namespace

bool LineModel::exhausted() const { return pos_ == pending_.size(); }

bool LineModel::skipWhiteSpace() {
  // Consumed text is dropped now and then; the model may run for hours.
  if (pos_ > 65536) {
    pending_.erase(0, pos_);
    pos_ = 0;
  }
  while (pos_ < pending_.size() && isWhiteSpace(pending_[pos_])) ++pos_;
  if (pos_ < pending_.size()) return true;
  if (redirected_) ended_ = true;
  return false;
}

void LineModel::discardRestOfLine() {
  const std::size_t end = pending_.find('\n', pos_);
  if (end == std::string::npos) {
    pos_ = pending_.size();
    if (redirected_) ended_ = true;
  } else {
    pos_ = end + 1;
  }
}

LineModel::Outcome LineModel::takeNumber(bool real, std::string& taken) {
  if (!skipWhiteSpace()) return redirected_ ? Outcome::kFailed : Outcome::kWaits;
  bool gotDigit = false;
  const std::size_t n =
      oracle::longestNumberPrefix(std::string_view(pending_).substr(pos_), real, gotDigit);
  taken = pending_.substr(pos_, n);
  pos_ += n;
  if (pos_ == pending_.size() && redirected_) ended_ = true;
  if (!gotDigit) {
    discardRestOfLine();
    return Outcome::kFailed;
  }
  return Outcome::kStored;
}

LineModel::Outcome LineModel::readReal(double& field) {
  std::string taken;
  const Outcome outcome = takeNumber(true, taken);
  // Correctly rounded, overflow to infinity, underflow to zero: the C library's reading.
  if (outcome == Outcome::kStored) field = std::strtod(taken.c_str(), nullptr);
  return outcome;
}

LineModel::Outcome LineModel::readInt(int& field) {
  std::string taken;
  const Outcome outcome = takeNumber(false, taken);
  if (outcome == Outcome::kStored) {
    // Saturates at the 32-bit limits (strtoll saturates at its own first).
    const long long wide = std::strtoll(taken.c_str(), nullptr, 10);
    field = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
  }
  return outcome;
}

struct DialogueModel::Step {
  enum Kind { kText, kThreadEcho, kReal, kBounded, kLoop };
  using RealField = double& (*)(JointInput&, int);
  using IntField = int& (*)(JointInput&);

  Kind kind;
  std::string_view text;    // the text, the prompt, or a loop's first prompt
  std::string_view second;  // a loop's second prompt
  RealField real = nullptr;
  RealField realSecond = nullptr;
  IntField integer = nullptr;  // a bounded field, or a loop's count
  int lo = 0, hi = 0;
};

const std::vector<DialogueModel::Step>& DialogueModel::steps() const {
  using S = Step;
#define QUOVAL_REAL(field) [](JointInput& j, int) -> double& { return j.field; }
#define QUOVAL_ENTRY(table) [](JointInput& j, int i) -> double& { return j.table[i]; }
#define QUOVAL_INT(field) [](JointInput& j) -> int& { return j.field; }
  const auto text = [](std::string_view t) {
    return S{S::kText, t, {}, nullptr, nullptr, nullptr, 0, 0};
  };
  const auto real = [](std::string_view prompt, S::RealField f) {
    return S{S::kReal, prompt, {}, f, nullptr, nullptr, 0, 0};
  };
  const auto bounded = [](std::string_view prompt, S::IntField f, int lo, int hi) {
    return S{S::kBounded, prompt, {}, nullptr, nullptr, f, lo, hi};
  };
  const auto loop = [](std::string_view first, std::string_view second, S::RealField a,
                       S::RealField b,
                       S::IntField count) { return S{S::kLoop, first, second, a, b, count, 0, 0}; };
  using namespace texts;
  static const std::vector<Step> forms[] = {
      {real(kPromptD, QUOVAL_REAL(d)), real(kPromptP, QUOVAL_REAL(P)),
       S{S::kThreadEcho, {}, {}, nullptr, nullptr, nullptr, 0, 0}, text(kBoltTypeQuestion),
       bounded(kPromptSTyp, QUOVAL_INT(sTyp), 0, 1)},
      {real(kPromptFK, QUOVAL_REAL(FK)), real(kPromptFAo, QUOVAL_REAL(FAo)),
       real(kPromptFAu, QUOVAL_REAL(FAu)), text(kClassList1), text(kClassList2), text(kClassList3),
       bounded(kPromptQualitaet, QUOVAL_INT(qualitaet), 1, 8),
       bounded(kPromptSchlussgerollt, QUOVAL_INT(schlussgerollt), 0, 1)},
      {text(kBoltComplianceHeading), real(kPromptE, QUOVAL_REAL(E)),
       bounded(kPromptAnzLiDi, QUOVAL_INT(anzLiDi), 0, kMaxSections),
       loop(kPromptDi, kPromptLi, QUOVAL_ENTRY(di), QUOVAL_ENTRY(li), QUOVAL_INT(anzLiDi))},
      {text(kPlateComplianceHeading), real(kPromptDB, QUOVAL_REAL(DB)),
       real(kPromptDK, QUOVAL_REAL(DK)), real(kPromptDF, QUOVAL_REAL(DF)),
       real(kPromptDA, QUOVAL_REAL(DA)), real(kPromptN, QUOVAL_REAL(n)),
       bounded(kPromptAnzPlatten, QUOVAL_INT(anzPlatten), 0, kMaxPlates),
       loop(kPromptEp, kPromptLp, QUOVAL_ENTRY(Ep), QUOVAL_ENTRY(lp), QUOVAL_INT(anzPlatten))},
      {text(kAuxiliaryHeading), real(kPromptFZ, QUOVAL_REAL(fZ)),
       real(kPromptAlfaA, QUOVAL_REAL(alfaA)), real(kPromptYG, QUOVAL_REAL(yG)),
       real(kPromptYK, QUOVAL_REAL(yK))},
  };
#undef QUOVAL_REAL
#undef QUOVAL_ENTRY
#undef QUOVAL_INT
  return forms[form_];
}

DialogueModel::DialogueModel() : input_(makeDefaultInput()), line_(false, {}) {}

DialogueModel::DialogueModel(std::string redirectedInput)
    : input_(makeDefaultInput()), line_(true, std::move(redirectedInput)) {}

PromptKind DialogueModel::prompt() const {
  PromptKind kind;
  if (place_ != Place::kPrompt) return kind;
  const Step& s = steps()[step_];
  if (s.kind == Step::kBounded) {
    kind.bounded = true;
    kind.lo = s.lo;
    kind.hi = s.hi;
  }
  return kind;
}

std::string DialogueModel::describe() const {
  static const char* const pauses[] = {"info line",     "result page 1", "result page 2",
                                       "result page 3", "value page 1",  "value page 2",
                                       "value page 3",  "value page 4"};
  switch (place_) {
    case Place::kMenu:
      return "menu";
    case Place::kEnded:
      return "ended";
    case Place::kPause:
      return std::string("pause after ") + pauses[static_cast<int>(pause_)];
    case Place::kPrompt: {
      const Step& s = steps()[step_];
      const std::string text = s.kind == Step::kLoop
                                   ? formatText(loopHalf_ == 0 ? s.text : s.second, {loopIndex_})
                                   : std::string(s.text);
      return std::string("form ") + static_cast<char>('a' + form_) + " at \"" +
             escaped(text, 200, false) + "\"";
    }
  }
  return "?";
}

// The form goes on from step_ as the program would: writes its texts and
// prompts and reads, until a read has to wait for a line or the form ends.
void DialogueModel::runForm(std::string& out) {
  const std::vector<Step>& form = steps();
  while (place_ == Place::kPrompt) {
    if (step_ == form.size()) {
      out += texts::kMenu;
      place_ = Place::kMenu;
      return;
    }
    const Step& s = form[step_];
    const auto next = [&] {
      ++step_;
      promptShown_ = false;
      loopIndex_ = 1;
      loopHalf_ = 0;
    };
    switch (s.kind) {
      case Step::kText:
        out += s.text;
        next();
        break;
      case Step::kThreadEcho:
        computeThread(input_, results_);
        out += formatText(texts::kEchoD2, {results_.d2});
        out += formatText(texts::kEchoD3, {results_.d3});
        next();
        break;
      case Step::kReal:
        if (!promptShown_) out += s.text;
        promptShown_ = true;
        if (line_.readReal(s.real(input_, 0)) == LineModel::Outcome::kWaits) return;
        next();
        break;
      case Step::kBounded: {
        int& field = s.integer(input_);
        if (!promptShown_) {
          boundedBefore_ = field;
          out += s.text;
        }
        promptShown_ = true;
        if (line_.readInt(field) == LineModel::Outcome::kWaits) return;
        if (field >= s.lo && field <= s.hi) {
          next();
        } else if (line_.ended()) {
          field = boundedBefore_;
          next();
        } else {
          out += s.text;  // asked again
        }
        break;
      }
      case Step::kLoop: {
        if (loopIndex_ > s.integer(input_)) {
          next();
          break;
        }
        if (!promptShown_) out += formatText(loopHalf_ == 0 ? s.text : s.second, {loopIndex_});
        promptShown_ = true;
        double& field = (loopHalf_ == 0 ? s.real : s.realSecond)(input_, loopIndex_);
        if (line_.readReal(field) == LineModel::Outcome::kWaits) return;
        promptShown_ = false;
        if (++loopHalf_ == 2) {
          loopHalf_ = 0;
          ++loopIndex_;
        }
        break;
      }
    }
  }
}

void DialogueModel::page(PauseKind kind, std::string& out) {
  using namespace texts;
  const JointInput& in = input_;
  const JointResults& r = results_;
  const auto put = [&](std::string_view format, std::initializer_list<FormatArg> args) {
    out += formatText(format, args);
  };
  switch (kind) {
    case PauseKind::kInfo:
      out += kInfo;
      break;
    case PauseKind::kCompute1:
      out += kResults1Heading;
      put(kResultD2, {r.d2});
      put(kResultD3, {r.d3});
      put(kResultAN, {r.AN});
      put(kResultA3, {r.A3});
      put(kResultDelS, {r.delS});
      put(kResultLk, {r.lk});
      put(kResultAB, {r.abCase, r.AB});
      put(kResultDelP, {r.delP});
      put(kResultPhiK, {r.PhiK});
      break;
    case PauseKind::kCompute2:
      out += kResults2Heading;
      put(kResultFZ, {r.FZ});
      put(kResultFSA, {r.FSA});
      put(kResultFPA, {r.FPA});
      put(kResultFMmax, {r.FMmax});
      put(kResultMA, {r.MA});
      put(kResultFm, {r.Fm});
      put(kResultFa, {r.Fa});
      put(kResultSiga, {r.Siga});
      put(kResultSigA, {r.SigA});
      break;
    case PauseKind::kCompute3:
      out += kResults3Heading;
      put(kResultSigsa, {r.Sigsa});
      out += sigsaOk(r) ? kVerdictYes : kVerdictNo;
      put(kResultFSmax, {r.FSmax});
      put(kResultSigmax, {r.Sigmax});
      put(kResultPP, {r.pP});
      put(kResultRp02, {r.Rp02});
      put(kResultRm, {r.Rm});
      put(kResultFp02, {r.Fp02});
      put(kResultFBruch, {r.FBruch});
      break;
    case PauseKind::kValues1:
      out += kValues1Heading;
      out += in.sTyp == 0 ? kRigidBolt : kWaistedBolt;
      put(kValueD, {in.d});
      put(kValueP, {in.P});
      put(kValueFK, {in.FK});
      put(kValueFAo, {in.FAo});
      put(kValueFAu, {in.FAu});
      put(kValueE, {in.E});
      put(kValueAnzLiDi, {in.anzLiDi});
      break;
    case PauseKind::kValues2:
      out += kValues2Heading;
      for (int i = 1; i <= in.anzLiDi; ++i) put(kValueSection, {i, in.di[i], i, in.li[i]});
      break;
    case PauseKind::kValues3:
      out += kValues3Heading;
      put(kValueDB, {in.DB});
      put(kValueDK, {in.DK});
      put(kValueDF, {in.DF});
      put(kValueDA, {in.DA});
      put(kValueN, {in.n});
      put(kValueAnzPlatten, {in.anzPlatten});
      for (int i = 1; i <= in.anzPlatten; ++i) put(kValuePlate, {i, in.Ep[i], i, in.lp[i]});
      break;
    case PauseKind::kValues4:
      out += kValues4Heading;
      put(kValueFZ, {in.fZ});
      put(kValueAlfaA, {in.alfaA});
      put(kValueYG, {in.yG});
      put(kValueYK, {in.yK});
      put(kValueQualitaet, {in.qualitaet});
      out += in.schlussgerollt == 0 ? kNotRolled : kRolled;
      break;
  }
  out += texts::kPause;
  place_ = Place::kPause;
  pause_ = kind;
}

void DialogueModel::applyCode(int code, std::string& out) {
  if (place_ == Place::kMenu) {
    switch (code) {
      case 'q':
        place_ = Place::kEnded;
        return;
      case 'i':
        page(PauseKind::kInfo, out);
        return;
      case 'w':
        page(PauseKind::kValues1, out);
        return;
      case 'g':
        computeBoltCompliance(input_, results_);
        computePlateCompliance(input_, results_);
        page(PauseKind::kCompute1, out);
        return;
      case 'a':
      case 'b':
      case 'c':
      case 'd':
      case 'e':
        form_ = code - 'a';
        step_ = 0;
        promptShown_ = false;
        loopIndex_ = 1;
        loopHalf_ = 0;
        place_ = Place::kPrompt;
        runForm(out);
        return;
      default:
        out += texts::kMenu;
        return;
    }
  }
  if (place_ != Place::kPause) return;  // keys are not read at a prompt
  const bool escape = code == kEscapeKey;
  switch (pause_) {
    case PauseKind::kInfo:
    case PauseKind::kCompute3:
      break;
    case PauseKind::kValues4:
      if (!escape) out += texts::kAfterPause;
      break;
    default:
      if (escape) break;
      out += texts::kAfterPause;
      if (pause_ == PauseKind::kCompute1) {
        computeForces(input_, results_);
        computeFatigue(input_, results_);
      } else if (pause_ == PauseKind::kCompute2) {
        computeStrength(input_, results_);
      }
      page(static_cast<PauseKind>(static_cast<int>(pause_) + 1), out);
      return;
  }
  out += texts::kMenu;
  place_ = Place::kMenu;
}

std::string DialogueModel::start() {
  std::string out(texts::kBanner);
  out += texts::kMenu;
  return out;
}

std::string DialogueModel::pressKeys(const std::vector<int>& codes) {
  std::string out;
  for (int code : codes) applyCode(code, out);
  return out;
}

std::string DialogueModel::typeLine(std::string_view line) {
  std::string out;
  line_.addLine(line);
  runForm(out);
  return out;
}

bool DialogueModel::wouldQuit(const std::vector<int>& codes) const {
  Place place = place_;
  PauseKind pause = pause_;
  for (int code : codes) {
    if (place == Place::kMenu) {
      switch (code) {
        case 'q':
          return true;
        case 'i':
          place = Place::kPause;
          pause = PauseKind::kInfo;
          break;
        case 'w':
          place = Place::kPause;
          pause = PauseKind::kValues1;
          break;
        case 'g':
          place = Place::kPause;
          pause = PauseKind::kCompute1;
          break;
        case 'a':
        case 'b':
        case 'c':
        case 'd':
        case 'e':
          return false;
        default:
          break;
      }
    } else if (place == Place::kPause) {
      const bool last = pause == PauseKind::kInfo || pause == PauseKind::kCompute3 ||
                        pause == PauseKind::kValues4;
      if (last || code == kEscapeKey) {
        place = Place::kMenu;
      } else {
        pause = static_cast<PauseKind>(static_cast<int>(pause) + 1);
      }
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace soak
