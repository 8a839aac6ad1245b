// Plays a transcript scenario against the real program and compares the
// whole screen, in one of two ways: each action sent once the screen before
// it is there, or all the input written at once right after the first
// screen. Or, with --no-terminal, checks that the program gives up cleanly
// when it has no terminal to read keys from.

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "backend.h"
#include "grid_text.h"
#include "pty_process.h"
#include "scenario.h"
#include "text_dump.h"

namespace e2e {
namespace {

using support::escaped;
using support::escapedLines;
using support::firstDifference;

constexpr auto kWait = std::chrono::seconds(10);
// How long the screen may still change after the program has ended.
constexpr auto kLateDrawing = std::chrono::seconds(2);
constexpr auto kWaitWithoutTerminal = std::chrono::seconds(5);
// The program takes an Escape alone after 50 ms without another byte.
constexpr auto kEscapeQuiet = std::chrono::milliseconds(60);
// How often the program's state is looked at while the runner waits on it.
constexpr auto kActivityPoll = std::chrono::milliseconds(2);
constexpr std::string_view kNoConsoleMessage =
    "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n";

enum class Mode { kStepwise, kAtOnce };

const char* modeText(Mode mode) {
  return mode == Mode::kStepwise ? "each action after its screen" : "all input at once";
}

class ScenarioRun {
 public:
  ScenarioRun(Backend& backend, std::string name, Mode mode)
      : backend_(backend), name_(std::move(name)), mode_(mode) {}

  bool play(const Scenario& scenario) {
    return mode_ == Mode::kStepwise ? playStepwise(scenario) : playAtOnce(scenario);
  }

 private:
  bool playStepwise(const Scenario& scenario) {
    for (const Step& step : scenario.steps) {
      expect(step);
      if (!waitForScreen(step)) return false;
      if (step.kind == ActionKind::Exit) return finish(step);
      if (step.loneEscape()) {
        if (!sendLoneEscape(step)) return false;
      } else if (!send(step)) {
        return false;
      }
      expected_ += step.echo;
    }
    return true;
  }

  // Waits for the first screen (banner and menu), then writes every action's
  // bytes in one go. Only a lone Escape makes the runner wait: what comes
  // before it goes first, then, once the screen up to it is there (the
  // program has reached the read that takes it, and a grid still shows what
  // the Escape may rub out), the Escape alone and the program's 50 ms of quiet.
  bool playAtOnce(const Scenario& scenario) {
    const Step& first = scenario.steps.front();
    expect(first);
    if (!waitForScreen(first)) return false;
    std::string pending;
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      if (i > 0) expect(step);
      if (step.kind == ActionKind::Exit) {
        if (!pending.empty() && !sendBytes(pending, step)) return false;
        return waitForScreen(step) && finish(step);
      }
      remember(step);
      if (step.loneEscape()) {
        if (!pending.empty() && !sendBytes(pending, step)) return false;
        pending.clear();
        if (!waitForScreen(step, true)) return false;
        if (!sendLoneEscape(step)) return false;
      } else {
        pending += step.bytes;
      }
      expected_ += step.echo;
    }
    return true;
  }

  // The step's screen is expected next; its marker stands after it.
  void expect(const Step& step) {
    expected_ += step.screenBefore;
    markers_.push_back({expected_.size(), &step});
  }

  bool send(const Step& step) {
    remember(step);
    return sendBytes(step.bytes, step);
  }

  bool sendBytes(const std::string& bytes, const Step& step) {
    if (backend_.send(bytes)) return true;
    return fail("could not write to the terminal", step);
  }

  // A lone Escape counts only after the program's 50 ms without another
  // byte, measured from when it reads the Escape, which under load may be
  // long after it was written. Where the back-end can see the program, the
  // Escape goes once the program waits for input with no time limit (it has
  // taken everything before), and the next bytes once it waits so again
  // after waking for the Escape: it has then taken the Escape alone.
  // Elsewhere the runner waits 60 ms.
  bool sendLoneEscape(const Step& step) {
    remember(step);
    const auto deadline = Clock::now() + kWait;
    Backend::Activity before = backend_.activity();
    while (before.known && !before.waitsForInput) {
      if (Clock::now() >= deadline) return fail("the program never waited for the Escape", step);
      backend_.pump(kActivityPoll);
      before = backend_.activity();
    }
    if (!sendBytes(step.bytes, step)) return false;
    if (!before.known) {
      pause(kEscapeQuiet);
      return true;
    }
    for (;;) {
      const Backend::Activity now = backend_.activity();
      if (!now.known || (now.waitsForInput && now.wakeUps > before.wakeUps)) return true;
      if (backend_.closed()) return true;  // the Escape ended the run; the screen tells
      if (Clock::now() >= deadline) return fail("the program did not take the Escape", step);
      backend_.pump(kActivityPoll);
    }
  }

  void pause(std::chrono::milliseconds quiet) {
    const auto until = Clock::now() + quiet;
    while (Clock::now() < until) {
      backend_.pump(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()));
    }
  }

  // The screen and the expected text in the form they are compared in.
  std::string shown() const {
    return backend_.gridScreen() ? asGrid(backend_.screen(), backend_.gridColumns())
                                 : backend_.screen();
  }
  std::string wanted() const {
    return backend_.gridScreen()
               ? asGrid(expected_, backend_.gridColumns(), backend_.fullRowsJoin())
               : expected_;
  }

  // Waits until the screen shows the expected text so far. The output of a
  // byte stream only grows, so a screen that departs from the text fails at
  // once. A grid changes in place on the cursor's line (a backspace rubs out
  // what stood there), so there the runner waits for the very text, and
  // fails at once only on a difference in a line above; `loose` also takes a
  // grid whose last line runs on.
  bool waitForScreen(const Step& step, bool loose = false) {
    const auto deadline = Clock::now() + kWait;
    const std::string expected = wanted();
    const bool grid = backend_.gridScreen();
    for (;;) {
      const std::string screen = shown();
      const std::size_t common = std::min(screen.size(), expected.size());
      const bool prefix = screen.compare(0, common, expected, 0, common) == 0;
      if (!prefix && (!grid || inFinishedLine(screen, expected))) {
        return fail("the screen differs", step);
      }
      if (grid ? screen == expected || (loose && prefix && screen.size() >= expected.size())
               : screen.size() >= expected.size()) {
        return true;
      }
      if (backend_.closed()) return fail("the program ended too early", step);
      if (Clock::now() >= deadline) {
        return fail(grid && screen.size() >= expected.size()
                        ? "the screen differs (after 10 s)"
                        : "timed out after 10 s waiting for the screen",
                    step);
      }
      backend_.pump(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }
  }

  // Whether the first difference lies in a line that both texts have ended.
  static bool inFinishedLine(const std::string& screen, const std::string& expected) {
    std::size_t at = 0;
    while (at < screen.size() && at < expected.size() && screen[at] == expected[at]) ++at;
    const auto lastLineStart = [](const std::string& text) {
      const std::size_t end = text.rfind('\n');
      return end == std::string::npos ? 0 : end + 1;
    };
    return at < lastLineStart(screen) && at < lastLineStart(expected);
  }

  bool finish(const Step& step) {
    const auto deadline = Clock::now() + kWait;
    while (!backend_.closed() && Clock::now() < deadline) {
      backend_.pump(std::chrono::milliseconds(50));
    }
    if (!backend_.closed()) return fail("the program did not end within 10 s", step);
    // A console that draws apart from the program (wine's) may still show
    // the last text after the program has ended.
    const auto grace = std::min(deadline, Clock::now() + kLateDrawing);
    while (shown() != wanted() && Clock::now() < grace) {
      backend_.pump(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (shown() != wanted()) return fail("the screen differs at the end", step);
    std::optional<ProgramEnd> end = backend_.waitForExit(deadline);
    if (!end) return fail("the program closed the terminal but did not end", step);
    if (end->signaled || end->status != step.exitStatus) {
      return fail("the program ended with " + support::describeExit(*end), step);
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

  // The action before which the screen first departs from the expected
  // text; when all input went at once, that is not the one waited for.
  const Step& culprit(const std::string& screen, const Step& waitedFor) const {
    if (backend_.gridScreen()) return waitedFor;
    std::size_t at = 0;
    while (at < screen.size() && at < expected_.size() && screen[at] == expected_[at]) ++at;
    for (const auto& [end, step] : markers_) {
      if (at < end) return *step;
    }
    return waitedFor;
  }

  bool fail(const std::string& what, const Step& waitedFor) {
    const std::string screen = shown();
    const std::string expected = wanted();
    const Step& step = screen != expected ? culprit(screen, waitedFor) : waitedFor;
    std::ostringstream out;
    out << name_ << ":" << step.fileLine << ": " << what << " (before " << step.marker << ", "
        << modeText(mode_) << ")\n";
    out << "expected screen so far:\n" << escapedLines(expected);
    out << "actual screen:\n" << escapedLines(screen);
    if (screen != expected) out << firstDifference(expected, screen) << "\n";
    out << "last actions sent:\n";
    if (sent_.empty()) out << "  (none)\n";
    for (const std::string& s : sent_) out << "  " << s << "\n";
    out << "last bytes received: \"" << escaped(backend_.lastReceived(160)) << "\"\n";
    std::cerr << out.str();
    return false;
  }

  Backend& backend_;
  std::string name_;
  Mode mode_;
  std::string expected_;
  std::vector<std::pair<std::size_t, const Step*>> markers_;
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
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int playScenario(const std::string& backendName, Mode mode, const std::string& program,
                 const std::string& name, const Scenario& scenario) {
  std::unique_ptr<Backend> backend = makeBackend(backendName);
  std::string error;
  backend->setColumns(scenario.columns);
  if (!backend->start(program, error)) {
    std::cerr << name << ": cannot start " << program << ": " << error << "\n";
    return 1;
  }
  ScenarioRun run(*backend, name, mode);
  if (!run.play(scenario)) return 1;
  std::cout << name << ": " << scenario.steps.size() << " actions, " << modeText(mode)
            << ", screen as expected\n";
  return 0;
}

// Without a terminal the program must show its banner and menu once, say why
// it cannot go on, and end: the menu would otherwise be printed for ever.
int checkWithoutTerminal(const std::string& program, const std::string& name,
                         const Scenario& scenario) {
  const std::string expectedOut = scenario.steps.front().screenBefore;
  const support::DetachedRun run =
      support::runWithoutTerminal(program, -1, std::chrono::milliseconds(kWaitWithoutTerminal));
  bool ok = true;
  if (!run.finished) {
    std::cerr << "the program did not end within 5 s without a terminal\n";
    ok = false;
  } else if (!(run.exit == support::Exit{false, 1})) {
    std::cerr << "expected exit status 1, got " << support::describeExit(run.exit) << "\n";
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

int usage(const char* self) {
  std::cerr << "usage: " << self
            << " [--backend NAME] [--mode stepwise|at_once] PROGRAM SCENARIO\n"
               "       "
            << self << " --no-terminal PROGRAM SCENARIO\nback-ends:";
  for (const std::string& name : backendNames()) std::cerr << " " << name;
  std::cerr << "\n";
  return 2;
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
  std::string backend = "pty";
  e2e::Mode mode = e2e::Mode::kStepwise;
  bool withoutTerminal = false;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).substr(0, 2) == "--"; ++i) {
    const std::string_view option = argv[i];
    if (option == "--no-terminal") {
      withoutTerminal = true;
    } else if (option == "--backend" && i + 1 < argc) {
      backend = argv[++i];
      if (!e2e::makeBackend(backend)) return e2e::usage(argv[0]);
    } else if (option == "--mode" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (value == "stepwise") {
        mode = e2e::Mode::kStepwise;
      } else if (value == "at_once") {
        mode = e2e::Mode::kAtOnce;
      } else {
        return e2e::usage(argv[0]);
      }
    } else {
      return e2e::usage(argv[0]);
    }
  }
  if (argc - i != 2) return e2e::usage(argv[0]);
  const std::string program = argv[i];
  const std::string path = argv[i + 1];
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
                         : e2e::playScenario(backend, mode, program, name, *scenario);
}
