#include "line_model.h"

#include <climits>
#include <cstdlib>

#include "number_prefix.h"

namespace soak {

namespace {

// A redirected line longer than kMaxLine bytes is read as several lines: a
// line end stands after each kMaxLine bytes without one (unless the input's
// own comes next, or nothing does).
std::string cutIntoLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / kMaxLine + 1);
  std::size_t run = 0;
  for (const char c : text) {
    if (run == kMaxLine) {
      if (c != '\n') out += '\n';
      run = 0;
    }
    out += c;
    run = c == '\n' ? 0 : run + 1;
  }
  return out;
}

}  // namespace

LineModel::LineModel(const std::string& redirected)
    : redirected_(std::make_shared<const std::string>(cutIntoLines(redirected))) {}

void LineModel::addLine(std::string_view line) {
  // Consumed text is dropped now and then; the model may run for hours.
  if (pos_ > 65536) {
    typed_.erase(0, pos_);
    pos_ = 0;
  }
  (typed_ += line) += '\n';
}

bool LineModel::skipWhiteSpace() {
  const std::string_view t = text();
  while (pos_ < t.size() && oracle::isWhiteSpace(t[pos_])) ++pos_;
  if (pos_ < t.size()) return true;
  if (redirected()) ended_ = true;
  return false;
}

void LineModel::discardRestOfLine() {
  const std::string_view t = text();
  const std::size_t end = t.find('\n', pos_);
  if (end == std::string_view::npos) {
    pos_ = t.size();
    if (redirected()) ended_ = true;
  } else {
    pos_ = end + 1;
  }
}

LineModel::Outcome LineModel::takeNumber(bool real, std::string& taken) {
  if (!skipWhiteSpace()) return redirected() ? Outcome::kFailed : Outcome::kWaits;
  const std::string_view t = text();
  bool gotDigit = false;
  const std::size_t n = oracle::longestNumberPrefix(t.substr(pos_), real, gotDigit);
  taken = std::string(t.substr(pos_, n));
  pos_ += n;
  // The read looks at the character after the number; there is none.
  if (pos_ == t.size() && redirected()) ended_ = true;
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

}  // namespace soak
