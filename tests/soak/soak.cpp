// Random-session soak of the real calculator on a pseudo-terminal.
//
// Thousands of random but valid user actions (menu keys, keys that give two
// codes, typed lines of every entry form, empty and long lines, x at pauses),
// each chosen for where the program waits. After every action the program must
// answer within the watchdog time, write exactly what the dialogue can write
// from there, and wait again with the terminal in the right mode; it may end
// only by the quit key, with status 0 and the terminal's mode as it found it.
// With --input file or pipe, standard input comes from generated text with
// lines of 100 000 characters and more, and only keys are typed.
//
//   quoval_soak --binary build/dev/quoval                    one seed, 1000 actions
//   quoval_soak --binary ... --seed 7 --seeds 20 --actions 5000
//   quoval_soak --binary ... --duration 600                  new seeds for 10 minutes
//   quoval_soak --binary ... --input pipe --seed 3
//
// A failure prints the seed, the action list and the screen; the same seed
// and action count replay it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogue_model.h"
#include "pty_process.h"

namespace {

using soak::Clock;
using soak::escaped;

constexpr int kSkipped = 77;  // CTest's SKIP_RETURN_CODE

// splitmix64: the same actions for a seed on every platform and library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool percent(int p) { return below(100) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

struct Key {
  std::string name;
  std::string bytes;
  std::vector<int> codes;
};

struct Action {
  bool isKey = true;
  std::string bytes;
  std::vector<int> codes;          // a key's codes
  std::string echo;                // a line's echo, carriage returns left out
  std::vector<std::string> lines;  // what the terminal hands over, line by line
  std::string name;
  std::string where;  // the program's place when it was sent
};

// Keys that give two codes, with the sequences of an xterm.
std::vector<Key> makeTwoCodeKeys() {
  std::vector<Key> keys;
  const char* const ss3[] = {"P", "Q", "R", "S"};
  const char* const csi[] = {"15", "17", "18", "19", "20", "21", "23", "24"};
  // The second code plain, with Shift, with Ctrl, with Alt.
  const int f1to10[4] = {59, 84, 94, 104};
  const int f11to12[4] = {133, 135, 137, 139};
  const int modifiers[4] = {1, 2, 5, 3};
  const char* const modifierNames[4] = {"", "+shift", "+ctrl", "+alt"};
  for (int k = 0; k < 12; ++k) {
    for (int m = 0; m < 4; ++m) {
      const int first = k < 10 ? 0 : 224;
      const int second = k < 10 ? f1to10[m] + k : f11to12[m] + (k - 10);
      std::string bytes;
      if (k < 4) {
        bytes = m == 0 ? std::string("\x1bO") + ss3[k]
                       : "\x1b[1;" + std::to_string(modifiers[m]) + ss3[k];
      } else {
        bytes = std::string("\x1b[") + csi[k - 4] +
                (m == 0 ? "" : ";" + std::to_string(modifiers[m])) + "~";
      }
      keys.push_back({"F" + std::to_string(k + 1) + modifierNames[m], bytes, {first, second}});
    }
  }
  const std::vector<Key> block = {
      {"up", "\x1b[A", {224, 72}},      {"up", "\x1bOA", {224, 72}},
      {"down", "\x1b[B", {224, 80}},    {"down", "\x1bOB", {224, 80}},
      {"right", "\x1b[C", {224, 77}},   {"right", "\x1bOC", {224, 77}},
      {"left", "\x1b[D", {224, 75}},    {"left", "\x1bOD", {224, 75}},
      {"home", "\x1b[H", {224, 71}},    {"home", "\x1bOH", {224, 71}},
      {"home", "\x1b[1~", {224, 71}},   {"end", "\x1b[F", {224, 79}},
      {"end", "\x1bOF", {224, 79}},     {"end", "\x1b[4~", {224, 79}},
      {"insert", "\x1b[2~", {224, 82}}, {"delete", "\x1b[3~", {224, 83}},
      {"pgup", "\x1b[5~", {224, 73}},   {"pgdn", "\x1b[6~", {224, 81}},
  };
  keys.insert(keys.end(), block.begin(), block.end());
  return keys;
}

// Keys with a character that select nothing at the menu.
std::vector<Key> makePlainKeys() {
  std::vector<Key> keys = {
      {"space", " ", {32}},
      {"enter", "\r", {13}},
      {"tab", "\t", {9}},
      {"backspace", "\x7f", {8}},
      {"ctrl+c", "\x03", {3}},
      {"ctrl+d", "\x04", {4}},
      {"ctrl+z", "\x1a", {26}},
      {"ctrl+\\", "\x1c", {28}},
      {"ctrl+s", "\x13", {19}},
      {"ctrl+q", "\x11", {17}},
      {"ctrl+v", "\x16", {22}},
      {"ctrl+j", "\n", {10}},
      {"ctrl+o", "\x0f", {15}},
      {"a-umlaut", "\xc3\xa4", {228}},
      {"y-diaeresis", "\xc3\xbf", {255}},
      {"e-acute", "\xc3\xa9", {233}},
      {"escape", "\x1b", {27}},
      // Beyond U+00FF: the question mark, as a code page shows what it cannot hold.
      {"euro sign", "\xe2\x82\xac", {'?'}},
      {"emoji", "\xf0\x9f\x98\x80", {'?'}},
  };
  for (char c : std::string("ABCDEGIQWXZ019fhjkmnoprsuvxyz,.-"))
    keys.push_back({std::string(1, c), std::string(1, c), {c}});
  return keys;
}

// Input that gives no key at all, made visible by a space after it.
std::vector<Key> makeSkippedThenSpace() {
  return {
      {"unknown ESC[99~, space", "\x1b[99~ ", {32}},
      {"F1 with modifier 9, space", "\x1b[1;9P ", {32}},
      {"focus-in report, space", "\x1b[I ", {32}},
      {"private mode ESC[?25h, space", "\x1b[?25h ", {32}},
      {"paste start ESC[200~, space", "\x1b[200~ ", {32}},
      {"stray continuation byte, space", "\x80 ", {32}},
  };
}

const std::vector<Key>& twoCodeKeys() {
  static const std::vector<Key> keys = makeTwoCodeKeys();
  return keys;
}

const std::vector<Key>& plainKeys() {
  static const std::vector<Key> keys = makePlainKeys();
  return keys;
}

const std::vector<Key>& skippedThenSpace() {
  static const std::vector<Key> keys = makeSkippedThenSpace();
  return keys;
}

Action keyAction(const Key& key) {
  Action a;
  a.isKey = true;
  a.bytes = key.bytes;
  a.codes = key.codes;
  a.name = "key " + key.name;
  return a;
}

Action letter(char c) { return keyAction({std::string(1, c), std::string(1, c), {c}}); }

// What the terminal shows for typed bytes in its line mode: erase rubs out
// with "\b \b", the end-of-file key shows nothing, Enter ends the line.
std::string echoOf(std::string_view bytes) {
  std::string echo;
  for (char c : bytes) {
    if (c == '\r') {
      echo += '\n';
    } else if (c == '\x7f') {
      echo += "\b \b";
    } else if (c != '\x04') {
      echo += c;
    }
  }
  return echo;
}

// The line as the terminal hands it over: Backspace rubs out the character before it.
std::string edited(std::string_view typed) {
  std::string line;
  for (char c : typed) {
    if (c != '\x7f') {
      line += c;
    } else if (!line.empty()) {
      line.pop_back();
    }
  }
  return line;
}

Action lineAction(const std::string& typed, const std::string& name) {
  Action a;
  a.isKey = false;
  a.bytes = typed + "\r";
  a.echo = echoOf(a.bytes);
  a.lines = {edited(typed)};
  a.name = name + " \"" + escaped(typed, 120, false) + "\"";
  return a;
}

// Every draw in a statement of its own: the order of evaluation of function
// arguments differs between compilers, and a seed must mean the same actions.
std::string randomReal(Rng& rng) {
  char text[64];
  switch (rng.below(5)) {
    case 0:
      std::snprintf(text, sizeof text, "%d", rng.between(-100000, 100000));
      break;
    case 1: {
      const int decimals = rng.between(0, 6);
      const double value = (rng.below(2000001) - 1000000) / 997.0;
      std::snprintf(text, sizeof text, "%.*f", decimals, value);
      break;
    }
    case 2: {
      const char* const format = rng.percent(50) ? "%.*e" : "%.*E";
      const int decimals = rng.between(0, 8);
      const double mantissa = (rng.below(2000) - 1000) * 1e-3;
      const double value = mantissa * std::pow(10.0, rng.between(-320, 320));
      std::snprintf(text, sizeof text, format, decimals, value);
      break;
    }
    case 3: {
      static const std::vector<std::string> typical = {
          "12",  "1.75", "210000", "0.12", "13.5", "18", "14.5",  "42", "80",     "0.3",  "5",
          "1.6", "2870", "24948",  "0",    "16",   "2",  "9.853", "30", "205000", "0.08", "100"};
      return rng.pick(typical);
    }
    default:
      std::snprintf(text, sizeof text, "%.17g", static_cast<double>(rng.next()) / 1e10);
      break;
  }
  return text;
}

// The entry forms a student types for a real, the odd ones included.
const std::vector<std::string>& realForms() {
  static const std::vector<std::string> forms = {
      "12,5",
      "2.5",
      "1e3",
      "+7",
      ".5",
      "5.",
      "   42",
      "\t42",
      "12e",
      "1e999",
      "-1e999",
      "1e-999",
      "-x",
      "0x10",
      "inf",
      "nan",
      "-0",
      "1e+",
      "1.5E-3",
      "- 5",
      "abc",
      "1,2",
      "12 34",
      "3.14abc",
      "--5",
      "+-5",
      ".",
      "e5",
      "1e-5x",
      "+.5e+2",
      "0.000001",
      "4294967296",
      "1.7976931348623157e308",
      "4.9e-324",
      "2.2250738585072014e-308",
  };
  return forms;
}

// A line of 1000 to 4095 characters, the terminal's own line limit.
std::string longLine(Rng& rng) {
  const std::size_t n = static_cast<std::size_t>(rng.percent(20) ? 4095 : rng.between(1000, 4095));
  switch (rng.below(7)) {
    case 0:
      return "1" + std::string(n - 1, '0');
    case 1:
      return std::string(n - 1, ' ') + "7";
    case 2:
      return std::string(n, 'a');
    case 3: {
      // Answers prompt after prompt, into the forms that follow.
      std::string s;
      while (s.size() + 2 <= n) s += "1 ";
      return s;
    }
    case 4:
      return "0." + std::string(n - 3, '0') + "1";
    case 5:
      return "1e" + std::string(n - 3, '0') + "2";
    default: {
      std::string s;
      for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(rng.between(0x20, 0x7E));
      return s;
    }
  }
}

std::string boundedEntry(Rng& rng, int lo, int hi) {
  const int v = rng.between(lo, hi);
  const int r = rng.below(100);
  if (r < 55) {
    static const char* const shapes[] = {"%d", " %d", "+%d", "0%d", "%d  ", "\t%d"};
    char text[32];
    std::snprintf(text, sizeof text, shapes[rng.below(6)], v);
    return text;
  }
  if (r < 70) {
    // Out of bounds, some with a rest that the asking again then meets first.
    const std::vector<std::string> outside = {std::to_string(hi + 1),
                                              std::to_string(lo - 1),
                                              "4294967296",
                                              "-4294967296",
                                              "2147483648",
                                              "-2147483649",
                                              "99999999999999999999",
                                              std::to_string(hi + 1) + "x",
                                              std::to_string(lo - 1) + ",5"};
    return rng.pick(outside);
  }
  if (r < 80) {
    static const std::vector<std::string> words = {"abc", "x", "-x", ",", "inf", "nan", "+", "0x1"};
    return rng.pick(words);
  }
  if (r < 85) return std::to_string(v) + ".5";
  if (r < 90) return std::to_string(v) + " " + std::to_string(rng.between(lo, hi));
  return rng.percent(50) ? std::string("   ") : std::string();
}

std::string realEntry(Rng& rng) {
  const int r = rng.below(100);
  if (r < 40) return randomReal(rng);
  if (r < 75) return rng.pick(realForms());
  if (r < 90) {
    std::string s = randomReal(rng);
    for (int i = rng.between(1, 5); i > 0; --i) {
      s += std::string(static_cast<std::size_t>(rng.between(1, 3)), ' ');
      s += randomReal(rng);
    }
    return s;
  }
  return rng.percent(50) ? std::string("  \t ") : std::string();
}

Action numberAction(Rng& rng, const soak::PromptKind& kind) {
  const int r = rng.below(100);
  const auto entry = [&] {
    return kind.bounded ? boundedEntry(rng, kind.lo, kind.hi) : realEntry(rng);
  };
  if (r < 4) return lineAction(longLine(rng), "long line");
  if (r < 8) {
    // Typed with a slip, rubbed out with Backspace before Enter.
    std::string text =
        kind.bounded ? std::to_string(rng.between(kind.lo, kind.hi)) : randomReal(rng);
    const std::size_t at = static_cast<std::size_t>(rng.below(static_cast<int>(text.size()) + 1));
    text.insert(at, std::string(1, static_cast<char>(rng.between('0', 'z'))) + "\x7f");
    return lineAction(text, "line with correction");
  }
  if (r < 11) {
    // Ctrl+D at the start of the line counts as an empty line; the line follows.
    Action a = lineAction(entry(), "ctrl+d, then line");
    a.bytes = "\x04" + a.bytes;
    a.lines.insert(a.lines.begin(), std::string());
    return a;
  }
  return lineAction(entry(), "line");
}

Action keyActionFor(Rng& rng, const soak::DialogueModel& model) {
  for (;;) {
    Action a;
    const int r = rng.below(100);
    if (model.place() == soak::Place::kMenu) {
      if (r < 30)
        a = letter("abcde"[rng.below(5)]);
      else if (r < 38)
        a = letter('w');
      else if (r < 46)
        a = letter('g');
      else if (r < 50)
        a = letter('i');
      else if (r < 68)
        a = keyAction(rng.pick(twoCodeKeys()));
      else if (r < 88)
        a = keyAction(rng.pick(plainKeys()));
      else if (r < 94)
        a = keyAction(rng.pick(skippedThenSpace()));
      else {
        // Alt with a letter: 0, then the letter key's Alt code (its scan code).
        const int pick = rng.below(11);
        const char c = "abcdegiwxzQ"[pick];
        const int altCodes[] = {30, 48, 46, 32, 18, 34, 23, 17, 45, 44, 16};
        a = keyAction({"alt+" + std::string(1, c), std::string("\x1b") + c, {0, altCodes[pick]}});
      }
    } else {
      if (r < 35)
        a = letter('x');
      else if (r < 57)
        a = keyAction(rng.pick(twoCodeKeys()));
      else if (r < 93)
        a = keyAction(rng.pick(plainKeys()));
      else
        a = keyAction(rng.pick(skippedThenSpace()));
    }
    // Quitting is the last action only.
    if (!model.wouldQuit(a.codes)) return a;
  }
}

enum class InputMode { kTerminal, kFile, kPipe };

const char* modeName(InputMode m) {
  return m == InputMode::kTerminal ? "pty" : m == InputMode::kFile ? "file" : "pipe";
}

// Redirected input: the entry forms of the terminal runs, and lines of
// 100 000 characters and more.
std::string redirectedText(Rng& rng) {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    if (rng.percent(4)) {
      const std::size_t n = static_cast<std::size_t>(rng.between(100000, 300000));
      switch (rng.below(8)) {
        case 0:
          text += "1" + std::string(n, '0');
          break;
        case 1:
          text += std::string(n, ' ') + "7";
          break;
        case 2:
          text += std::string(n, 'x');
          break;
        case 3:
          text += "0." + std::string(n, '0') + "1";
          break;
        case 4:
          text += "1e" + std::string(n, '0') + "3";
          break;
        case 5:
          text += "-" + std::string(n, '9');
          break;
        case 6:
          text += std::string(n, '4') + ".5";
          break;
        default:
          for (std::size_t k = 0; k < n; ++k) text += static_cast<char>(rng.between(0x20, 0x7E));
          break;
      }
    } else if (rng.percent(30)) {
      text += boundedEntry(rng, 0, rng.between(1, 9));
    } else {
      text += realEntry(rng);
    }
    text += '\n';
  }
  return text;
}

struct Settings {
  std::string binary;
  std::uint64_t seed = 1;
  int seeds = 1;
  int actions = 1000;
  int timeoutSeconds = 10;
  double durationSeconds = 0;
  InputMode input = InputMode::kTerminal;
  bool verbose = false;
};

struct SeedResult {
  bool ok = true;
  int actions = 0;
  bool inputEnded = false;
};

class SeedRun {
 public:
  SeedRun(const Settings& settings, std::uint64_t seed)
      : settings_(settings), seed_(seed), rng_(seed) {}

  SeedResult run();

 private:
  bool fail(const std::string& what);
  bool startProgram();
  bool sameScreen(std::string_view actual, const std::string& expected);
  bool perform(const Action& action);
  Action chooseAction(bool windingDown);

  const Settings& settings_;
  std::uint64_t seed_;
  Rng rng_;
  std::unique_ptr<soak::DialogueModel> model_;
  std::unique_ptr<soak::PtyProcess> program_;
  std::vector<Action> done_;
  pid_t writer_ = -1;
};

bool SeedRun::fail(const std::string& what) {
  std::fprintf(stderr, "\nsoak FAILED: seed %llu, input %s, action %zu of %d\n%s\n",
               static_cast<unsigned long long>(seed_), modeName(settings_.input), done_.size(),
               settings_.actions, what.c_str());
  std::fprintf(stderr, "\nactions (place before the action: action):\n");
  for (std::size_t i = 0; i < done_.size(); ++i) {
    std::fprintf(stderr, "%5zu  %s: %s\n", i + 1, done_[i].where.c_str(), done_[i].name.c_str());
  }
  if (program_) {
    const std::string& screen = program_->screen();
    const std::size_t tail = screen.size() > 1500 ? screen.size() - 1500 : 0;
    std::fprintf(stderr, "\nlast screen text:\n%s\n",
                 escaped(std::string_view(screen).substr(tail), 4000).c_str());
    if (const auto mode = program_->mode())
      std::fprintf(stderr, "terminal mode: %s\n", soak::describeMode(*mode).c_str());
    if (const auto s = program_->state()) {
      std::fprintf(stderr, "program: %s, system call %ld, sleeping in \"%s\"\n",
                   s->waitsForInput ? "waits for input" : "does not wait for input", s->syscall,
                   s->sleepsIn.c_str());
    } else {
      std::fprintf(stderr, "program: %s\n", soak::describeExit(program_->exitInfo()).c_str());
    }
  }
  std::fprintf(stderr, "\nreplay: quoval_soak --binary %s --input %s --seed %llu --actions %d\n",
               settings_.binary.c_str(), modeName(settings_.input),
               static_cast<unsigned long long>(seed_), settings_.actions);
  return false;
}

bool SeedRun::startProgram() {
  soak::PtyProcess::Options options;
  options.binary = settings_.binary;
  if (settings_.input != InputMode::kTerminal) {
    const std::string text = redirectedText(rng_);
    model_ = std::make_unique<soak::DialogueModel>(text);
    if (settings_.input == InputMode::kFile) {
      char path[] = "/tmp/quoval_soak_XXXXXX";
      const int fd = ::mkstemp(path);
      if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return fail("cannot write the input file");
      ::unlink(path);
      ::lseek(fd, 0, SEEK_SET);
      options.standardInput = fd;
    } else {
      int fds[2];
      if (::pipe(fds) != 0) return fail("pipe");
      writer_ = ::fork();
      if (writer_ == 0) {
        ::close(fds[0]);
        ::signal(SIGPIPE, SIG_DFL);
        for (std::size_t at = 0; at < text.size();) {
          const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
          if (n <= 0) ::_exit(0);
          at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
      }
      ::close(fds[1]);
      options.standardInput = fds[0];
    }
  }
  if (!model_) model_ = std::make_unique<soak::DialogueModel>();
  program_ = std::make_unique<soak::PtyProcess>(options);
  if (options.standardInput >= 0) ::close(options.standardInput);

  const auto timeout = std::chrono::seconds(settings_.timeoutSeconds);
  const bool up = program_->waitFor(
      [&] {
        const auto s = program_->state();
        return program_->ended() || (s && s->waitsForInput && program_->inKeyMode());
      },
      timeout);
  program_->waitUntilReading(-1, timeout);
  if (!up)
    return fail("no menu within " + std::to_string(settings_.timeoutSeconds) + " s of the start");
  if (program_->ended())
    return fail("the program ended at the start: " + soak::describeExit(program_->exitInfo()));
  return sameScreen(program_->screen(), model_->start());
}

bool SeedRun::sameScreen(std::string_view actual, const std::string& expected) {
  if (actual == expected) return true;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at > 300 ? at - 300 : 0;
  return fail("the screen differs from what the dialogue writes, at character " +
              std::to_string(at) + " of the answer" +
              (from > 0 ? " (shown from " + std::to_string(from) + ")" : std::string()) +
              "\n--- expected:\n" + escaped(std::string_view(expected).substr(from), 1500) +
              "\n--- on the screen:\n" + escaped(actual.substr(from), 1500));
}

bool SeedRun::perform(const Action& action) {
  soak::PtyProcess& p = *program_;
  const auto before = p.state();
  // The previous action left it waiting; nothing has been sent since.
  if (!before || !before->waitsForInput) return fail("the program woke up without input");
  if (action.isKey != p.inKeyMode()) {
    return fail(std::string("the terminal is ") + (p.inKeyMode() ? "in key mode" : "in line mode") +
                " where the program waits " + (action.isKey ? "for a key" : "for a number"));
  }
  const std::size_t screenBefore = p.screen().size();
  const bool quits = action.isKey && model_->wouldQuit(action.codes);
  const auto timeout = std::chrono::seconds(settings_.timeoutSeconds);
  p.send(action.bytes);

  std::string expected;
  if (action.isKey) {
    expected = model_->pressKeys(action.codes);
  } else {
    expected = action.echo;
    for (const std::string& line : action.lines) expected += model_->typeLine(line);
  }

  if (quits) {
    if (!p.waitForExit(timeout)) return fail("the program did not end after the quit key");
    p.waitUntilReading(0, std::chrono::milliseconds(0));  // takes in the last output
    if (!sameScreen(std::string_view(p.screen()).substr(screenBefore), expected)) return false;
    const soak::Exit& e = p.exitInfo();
    if (e.signaled || e.status != 0)
      return fail("the quit key ended the program with " + soak::describeExit(e));
    const auto mode = p.mode();
    if (!mode || !soak::sameMode(*mode, p.startMode())) {
      return fail("after the quit key the terminal is left " +
                  (mode ? soak::describeMode(*mode) : "unreadable") + "\n  instead of " +
                  soak::describeMode(p.startMode()));
    }
    return true;
  }

  // Redirected input never waits for the user: the next wait is for a key.
  const bool keyOnly = settings_.input != InputMode::kTerminal;
  const bool answered = p.waitFor(
      [&] {
        if (p.ended()) return true;
        const auto s = p.state();
        if (!s || !s->waitsForInput || s->wakeUps <= before->wakeUps) return false;
        // A key is read from the terminal in key mode, a number from stdin in line mode.
        const bool keyRead = p.inKeyMode() && s->readFd != 0;
        return keyRead || (!keyOnly && !p.inKeyMode() && s->readFd == 0);
      },
      timeout);
  p.waitUntilReading(before->wakeUps, std::chrono::milliseconds(0));
  if (!answered) {
    return fail("watchdog: no answer within " + std::to_string(settings_.timeoutSeconds) +
                " s (hung or spinning) after " + action.name);
  }
  if (p.ended()) return fail("the program ended: " + soak::describeExit(p.exitInfo()));
  if (!sameScreen(std::string_view(p.screen()).substr(screenBefore), expected)) return false;

  const auto mode = p.mode();
  if (!mode) return fail("the terminal's mode cannot be read");
  if (model_->awaitsKey()) {
    const bool keyMode =
        (mode->c_lflag & (ICANON | ECHO | ISIG)) == 0 && (mode->c_iflag & (IXON | ICRNL)) == 0;
    if (!keyMode)
      return fail("the program waits for a key, but the terminal is " + soak::describeMode(*mode));
  } else if (!soak::sameMode(*mode, p.startMode())) {
    return fail("the program waits for a number, but the terminal is " + soak::describeMode(*mode) +
                "\n  instead of " + soak::describeMode(p.startMode()));
  }
  return true;
}

Action SeedRun::chooseAction(bool windingDown) {
  if (model_->awaitsKey()) {
    if (!windingDown) return keyActionFor(rng_, *model_);
    if (model_->place() == soak::Place::kPause) return letter('x');
    // Alt+F10 gives 0 and then 113, the quit key.
    return rng_.percent(50) ? letter('q') : keyAction({"F10+alt", "\x1b[21;3~", {0, 113}});
  }
  const soak::PromptKind kind = model_->prompt();
  if (windingDown) return lineAction(std::to_string(kind.bounded ? kind.lo : 1), "line");
  return numberAction(rng_, kind);
}

SeedResult SeedRun::run() {
  SeedResult result;
  result.ok = startProgram();
  for (int i = 0; result.ok && model_->place() != soak::Place::kEnded; ++i) {
    // Past the budget: leave forms and pages, then quit.
    if (i > settings_.actions + 200) {
      result.ok = fail("could not wind down to the quit key");
      break;
    }
    Action action = chooseAction(i >= settings_.actions);
    action.where = model_->describe();
    done_.push_back(action);
    result.ok = perform(action);
    if (settings_.verbose) {
      std::printf("%5d  %s: %s -> %s\n", i + 1, action.where.c_str(), action.name.c_str(),
                  model_->describe().c_str());
    }
  }
  result.actions = static_cast<int>(done_.size());
  result.inputEnded = model_ && model_->inputEnded();
  if (writer_ > 0) {
    ::kill(writer_, SIGKILL);
    ::waitpid(writer_, nullptr, 0);
  }
  return result;
}

bool parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--binary")
      s.binary = value();
    else if (arg == "--seed")
      s.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (arg == "--seeds")
      s.seeds = std::atoi(value().c_str());
    else if (arg == "--actions")
      s.actions = std::atoi(value().c_str());
    else if (arg == "--timeout")
      s.timeoutSeconds = std::atoi(value().c_str());
    else if (arg == "--duration")
      s.durationSeconds = std::atof(value().c_str());
    else if (arg == "--verbose")
      s.verbose = true;
    else if (arg == "--input") {
      const std::string m = value();
      if (m == "pty")
        s.input = InputMode::kTerminal;
      else if (m == "file")
        s.input = InputMode::kFile;
      else if (m == "pipe")
        s.input = InputMode::kPipe;
      else
        return false;
    } else {
      return false;
    }
  }
  return !s.binary.empty() && s.seeds > 0 && s.actions >= 0 && s.timeoutSeconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parse(argc, argv, settings)) {
    std::fprintf(
        stderr,
        "usage: quoval_soak --binary PATH [--input pty|file|pipe] [--seed N] [--seeds K]\n"
        "                   [--actions N] [--duration SECONDS] [--timeout SECONDS] [--verbose]\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  std::string seen;
  if (!soak::canWatchSystemCalls(&seen)) {
    std::fprintf(stderr, "soak: skipped, /proc does not show a terminal read here (%s)\n",
                 seen.c_str());
    return kSkipped;
  }
  const auto started = Clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - started).count();
  };
  long total = 0;
  int seedsRun = 0;
  for (std::uint64_t seed = settings.seed;; ++seed) {
    const bool more = settings.durationSeconds > 0
                          ? (seedsRun == 0 || elapsed() < settings.durationSeconds)
                          : seedsRun < settings.seeds;
    if (!more) break;
    const SeedResult r = SeedRun(settings, seed).run();
    total += r.actions;
    ++seedsRun;
    if (!r.ok) return 1;
    std::printf("soak: seed %llu (%s input): %d actions, no fault%s\n",
                static_cast<unsigned long long>(seed), modeName(settings.input), r.actions,
                settings.input == InputMode::kTerminal ? ""
                : r.inputEnded                         ? ", input read to its end"
                                                       : ", input not read to its end");
    std::fflush(stdout);
  }
  std::printf("soak: %d seeds, %ld actions in %.1f s, no fault\n", seedsRun, total, elapsed());
  return 0;
}
