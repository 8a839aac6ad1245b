// Plays a transcript scenario against the real program on a pseudo-terminal
// and compares the whole screen; or, with --no-terminal, checks that the
// program gives up cleanly when it has no terminal to read keys from.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "pty_session.h"
#include "scenario.h"

namespace e2e {
namespace {

constexpr auto kWait = std::chrono::seconds(10);
constexpr auto kWaitWithoutTerminal = std::chrono::seconds(5);
constexpr std::string_view kNoConsoleMessage =
    "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n";

std::string escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// One escaped literal per screen line, so that blanks and line ends show.
std::string escapedLines(std::string_view text) {
  if (text.empty()) return "  (nothing)\n";
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::size_t take = end == std::string_view::npos ? text.size() : end + 1;
    out += "  \"" + escaped(text.substr(0, take)) + "\"\n";
    text.remove_prefix(take);
  }
  return out;
}

std::string firstDifference(std::string_view expected, std::string_view actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    ++at;
  }
  std::size_t line =
      1 + static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n'));
  std::size_t lastBreak = at == 0 ? std::string_view::npos : expected.rfind('\n', at - 1);
  std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  std::size_t column = at - lineStart + 1;
  std::ostringstream out;
  out << "first difference at screen line " << line << ", column " << column << ": expected \""
      << escaped(expected.substr(at, 20)) << "\", got \"" << escaped(actual.substr(at, 20)) << "\"";
  if (at == actual.size()) out << " (the screen stops there)";
  if (at == expected.size()) out << " (the program wrote more)";
  return out.str();
}

class ScenarioRun {
 public:
  ScenarioRun(PtySession& session, std::string name) : session_(session), name_(std::move(name)) {}

  bool play(const Scenario& scenario) {
    for (const Step& step : scenario.steps) {
      expected_ += step.screenBefore;
      if (!waitForScreen(step)) return false;
      if (step.kind == ActionKind::Exit) return finish(step);
      // A key is only read in non-canonical mode; a line only in canonical
      // mode. Sending early would let the terminal echo a key or swallow a
      // line into a key read.
      if (!waitForMode(step.kind == ActionKind::Line, step)) return false;
      if (!session_.send(step.bytes)) return fail("could not write to the terminal", step);
      remember(step);
      expected_ += step.echo;
    }
    return true;
  }

 private:
  bool waitForScreen(const Step& step) {
    const auto deadline = Clock::now() + kWait;
    for (;;) {
      std::string screen = session_.screen();
      std::size_t common = std::min(screen.size(), expected_.size());
      if (screen.compare(0, common, expected_, 0, common) != 0) {
        return fail("the screen differs", step);
      }
      if (screen.size() >= expected_.size()) return true;
      if (session_.closed()) return fail("the program ended too early", step);
      if (Clock::now() >= deadline) {
        return fail("timed out after 10 s waiting for the screen", step);
      }
      session_.pump(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }
  }

  bool waitForMode(bool canonical, const Step& step) {
    const auto deadline = Clock::now() + kWait;
    while (session_.canonicalMode() != canonical) {
      if (session_.closed()) return fail("the program ended too early", step);
      if (Clock::now() >= deadline) {
        return fail(canonical ? "timed out after 10 s waiting for a number read "
                                "(canonical mode)"
                              : "timed out after 10 s waiting for a key read "
                                "(non-canonical mode)",
                    step);
      }
      session_.pump(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool finish(const Step& step) {
    const auto deadline = Clock::now() + kWait;
    while (!session_.closed() && Clock::now() < deadline) {
      session_.pump(std::chrono::milliseconds(50));
    }
    if (!session_.closed()) return fail("the program did not end within 10 s", step);
    if (session_.screen() != expected_) return fail("the screen differs at the end", step);
    std::optional<int> status = session_.waitForExit(deadline);
    if (!status) return fail("the program closed the terminal but did not end", step);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != step.exitStatus) {
      return fail("the program ended with " + describeWaitStatus(*status), step);
    }
    return true;
  }

  void remember(const Step& step) {
    std::ostringstream line;
    line << name_ << ":" << step.fileLine << " " << step.marker << " sent \"" << escaped(step.bytes)
         << "\"";
    sent_.push_back(line.str());
    if (sent_.size() > 5) sent_.pop_front();
  }

  bool fail(const std::string& what, const Step& step) {
    std::string screen = session_.screen();
    std::ostringstream out;
    out << name_ << ":" << step.fileLine << ": " << what << " (before " << step.marker << ")\n";
    out << "expected screen so far:\n" << escapedLines(expected_);
    out << "actual screen:\n" << escapedLines(screen);
    if (screen != expected_) out << firstDifference(expected_, screen) << "\n";
    out << "last actions sent:\n";
    if (sent_.empty()) out << "  (none)\n";
    for (const std::string& s : sent_) out << "  " << s << "\n";
    const std::string& raw = session_.raw();
    std::size_t tail = std::min<std::size_t>(raw.size(), 160);
    out << "last bytes received: \"" << escaped(std::string_view(raw).substr(raw.size() - tail))
        << "\"\n";
    std::cerr << out.str();
    return false;
  }

  PtySession& session_;
  std::string name_;
  std::string expected_;
  std::deque<std::string> sent_;
};

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int playScenario(const std::string& program, const std::string& name, const Scenario& scenario) {
  PtySession session;
  std::string error;
  if (!session.start(program, error)) {
    std::cerr << name << ": cannot start " << program << ": " << error << "\n";
    return 1;
  }
  ScenarioRun run(session, name);
  if (!run.play(scenario)) return 1;
  std::cout << name << ": " << scenario.steps.size() << " actions, screen as expected\n";
  return 0;
}

// Without a terminal the program must show its banner and menu once, say why
// it cannot go on, and end: the menu would otherwise be printed for ever.
int checkWithoutTerminal(const std::string& program, const std::string& name,
                         const Scenario& scenario) {
  const std::string expectedOut = scenario.steps.front().screenBefore;
  DetachedRun run;
  std::string error;
  if (!runWithoutTerminal(program, Clock::now() + kWaitWithoutTerminal, run, error)) {
    std::cerr << "cannot start " << program << ": " << error << "\n";
    return 1;
  }
  bool ok = true;
  if (!run.waitStatus) {
    std::cerr << "the program did not end within 5 s without a terminal\n";
    ok = false;
  } else if (!WIFEXITED(*run.waitStatus) || WEXITSTATUS(*run.waitStatus) != 1) {
    std::cerr << "expected exit status 1, got " << describeWaitStatus(*run.waitStatus) << "\n";
    ok = false;
  }
  if (run.out != expectedOut) {
    std::cerr << "standard output differs from the screen before the first action of " << name
              << "\nexpected:\n"
              << escapedLines(expectedOut) << "actual (" << run.out.size()
              << " bytes, first 4000 shown):\n"
              << escapedLines(std::string_view(run.out).substr(0, 4000))
              << firstDifference(expectedOut, run.out) << "\n";
    ok = false;
  }
  if (run.err != kNoConsoleMessage) {
    std::cerr << "standard error differs\nexpected:\n"
              << escapedLines(kNoConsoleMessage) << "actual:\n"
              << escapedLines(std::string_view(run.err).substr(0, 4000));
    ok = false;
  }
  if (ok) std::cout << "without a terminal: banner, menu, message, exit status 1\n";
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
  bool withoutTerminal = argc == 4 && std::string_view(argv[1]) == "--no-terminal";
  if (argc != 3 && !withoutTerminal) {
    std::cerr << "usage: " << argv[0] << " [--no-terminal] PROGRAM SCENARIO\n";
    return 2;
  }
  const std::string program = argv[argc - 2];
  const std::string path = argv[argc - 1];
  const std::string name = e2e::baseName(path);
  std::string text;
  if (!e2e::readFile(path, text)) {
    std::cerr << path << ": cannot read\n";
    return 2;
  }
  std::string error;
  std::optional<e2e::Scenario> scenario = e2e::parseScenario(text, name, error);
  if (!scenario) {
    std::cerr << error << "\n";
    return 2;
  }
  return withoutTerminal ? e2e::checkWithoutTerminal(program, name, *scenario)
                         : e2e::playScenario(program, name, *scenario);
}
