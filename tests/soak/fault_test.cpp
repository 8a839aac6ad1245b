// The real calculator under faults: standard input at its end at a number
// prompt, the terminal hung up, ending signals from another process, no
// controlling terminal at all. Each must end or go on as the console promises,
// never loop, and leave the terminal's mode as it found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogue_model.h"
#include "pty_process.h"
#include "texts.h"

namespace {

using namespace std::chrono_literals;
using soak::escaped;

// Generous: the sanitizer build under a parallel test run is slow to start.
constexpr auto kTimeout = 20s;

const std::string kBinary = QUOVAL_BINARY;

// A file or a pipe holding `text`, as the program's standard input.
int inputWith(const std::string& text, bool pipe) {
  if (pipe) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    // Small enough for the pipe's buffer, so it is written at once.
    if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return -1;
    ::close(fds[1]);
    return fds[0];
  }
  char path[] = "/tmp/quoval_fault_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return -1;
  ::unlink(path);
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return -1;
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// The program on a terminal, with the model saying what it must write.
class Session {
 public:
  explicit Session(int standardInput = -1, std::string redirectedText = {},
                   bool ignoreHangUp = false)
      : model_(standardInput >= 0 ? soak::DialogueModel(std::move(redirectedText))
                                  : soak::DialogueModel()) {
    soak::PtyProcess::Options options;
    options.binary = kBinary;
    options.standardInput = standardInput;
    options.captureStderr = true;
    options.ignoreHangUp = ignoreHangUp;
    program_ = std::make_unique<soak::PtyProcess>(options);
    if (standardInput >= 0) ::close(standardInput);
  }

  soak::PtyProcess& program() { return *program_; }
  soak::DialogueModel& model() { return model_; }

  // Waits for the banner and the menu's key read.
  ::testing::AssertionResult started() {
    if (!waitForRead(-1)) return failure("no key read after the start");
    return sameScreen(0, model_.start());
  }

  // Presses a key and waits until the program reads again.
  ::testing::AssertionResult press(const std::string& bytes, const std::vector<int>& codes) {
    const std::size_t before = program_->screen().size();
    const auto state = program_->state();
    if (!state) return failure("the program is gone before " + escaped(bytes));
    program_->send(bytes);
    const std::string expected = model_.pressKeys(codes);
    if (!waitForRead(state->wakeUps)) return failure("no answer to " + escaped(bytes));
    return sameScreen(before, expected);
  }

  ::testing::AssertionResult press(char key) { return press(std::string(1, key), {key}); }

  ::testing::AssertionResult typeLine(const std::string& line) {
    const std::size_t before = program_->screen().size();
    const auto state = program_->state();
    if (!state) return failure("the program is gone before the line " + escaped(line));
    program_->send(line + "\r");
    const std::string expected = line + "\n" + model_.typeLine(line);
    if (!waitForRead(state->wakeUps)) return failure("no answer to the line " + escaped(line));
    return sameScreen(before, expected);
  }

  ::testing::AssertionResult endsWith(soak::Exit expected) {
    if (!program_->waitForExit(kTimeout)) return failure("the program did not end (a loop?)");
    const soak::Exit& e = program_->exitInfo();
    if (e.signaled != expected.signaled || e.status != expected.status) {
      return failure("the program ended with " + soak::describeExit(e) + ", not " +
                     soak::describeExit(expected));
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult terminalAsAtStart() {
    const auto mode = program_->mode();
    if (!mode) return failure("the terminal's mode cannot be read");
    if ((mode->c_lflag & (ICANON | ECHO)) != (ICANON | ECHO) ||
        !soak::sameMode(*mode, program_->startMode())) {
      return failure("the terminal is left " + soak::describeMode(*mode) + ", not " +
                     soak::describeMode(program_->startMode()));
    }
    return ::testing::AssertionSuccess();
  }

 private:
  // Until the program reads where the model says it waits: a key in key
  // mode, a number in line mode (a redirected input that stalls does not count).
  bool waitForRead(long wakeUpsBefore) {
    const bool reading = program_->waitFor(
        [&] {
          if (program_->ended()) return true;
          const auto s = program_->state();
          return s && s->waitsForInput && s->wakeUps > wakeUpsBefore &&
                 program_->inKeyMode() == model_.awaitsKey() &&
                 (s->readFd == 0) != model_.awaitsKey();
        },
        kTimeout);
    program_->waitUntilReading(wakeUpsBefore, 0ms);
    return reading;
  }

  ::testing::AssertionResult sameScreen(std::size_t from, const std::string& expected) {
    const std::string_view actual = std::string_view(program_->screen()).substr(from);
    if (actual == expected) return ::testing::AssertionSuccess();
    return failure("the screen differs\n--- expected:\n" + escaped(expected) +
                   "\n--- on the screen:\n" + escaped(actual));
  }

  ::testing::AssertionResult failure(const std::string& what) {
    return ::testing::AssertionFailure()
           << what << "\n(" << soak::describeExit(program_->exitInfo()) << ")";
  }

  soak::DialogueModel model_;
  std::unique_ptr<soak::PtyProcess> program_;
};

soak::Exit exitStatus(int status) { return soak::Exit{true, status, false}; }
soak::Exit endedBy(int signal) { return soak::Exit{true, signal, true}; }

// Keys that lead from the menu to a key read or number read of some kind.
struct Approach {
  const char* name;
  const char* keys;  // letters pressed at the menu and pauses, in turn
};

constexpr Approach kKeyReads[] = {
    {"menu", ""},
    {"pause after value page 1", "w"},
    {"pause after value page 2", "w "},
    {"pause after the info line", "i"},
    {"pause after result page 3", "g  "},
};

// Skips where /proc does not show what the program waits in.
class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::string seen;
    static const bool watchable = soak::canWatchSystemCalls(&seen);
    if (!watchable) GTEST_SKIP() << "/proc does not show a terminal read here (" << seen << ")";
  }
};
using InputAtItsEnd = RealProgram;
using TerminalHungUp = RealProgram;
using EndingSignal = RealProgram;
using NoControllingTerminal = RealProgram;

::testing::AssertionResult approach(Session& s, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    if (auto r = s.press(*k); !r) return r;
  }
  return ::testing::AssertionSuccess();
}

// Redirected input that ends while a form reads: every form finishes at once,
// stores nothing after the end, gives a bounded field back its value from
// before the prompt, and the program still answers keys.
TEST_F(InputAtItsEnd, FormsFinishAndTheProgramStillAnswersKeys) {
  const std::string hugeNumber = "1" + std::string(200000, '0');
  struct Row {
    const char* name;
    std::string text;
    bool pipe;
    const char* forms;               // pressed in this order; the first one reads the text
    std::vector<std::string> shown;  // must appear on the value pages
  } rows[] = {
      {"empty file", "", false, "abcde", {"Qualitaet     = 8", "Anz. li+di = 2", "Anz.Platten= 1"}},
      {"closed empty pipe", "", true, "edcba", {"Starrschraube", "nicht schlussgerollt"}},
      // 9 is out of bounds for the class and asked again; then the input ends.
      {"ends at the class, after 9",
       "1 2 3 9\n",
       false,
       "bacde",
       {"Klemmk.  FK= 1 N", "min.B.K.FAu= 3 N", "Qualitaet     = 8"}},
      // No line end after the last number: the read that needs more meets the end.
      {"ends without a line end",
       "16 2",
       true,
       "abcde",
       {"Nenndurc. d= 16 mm", "Steigung  P= 2 mm", "Starrschraube"}},
      {"a 200 001-digit number, then the end",
       hugeNumber + "\n",
       false,
       "abcde",
       {"Nenndurc. d= 1.#INF mm"}},
      // A count out of bounds, then the end: the count keeps its old value.
      {"ends at the section count, after 12",
       "7e4 12\n",
       true,
       "cabde",
       {"E Schraube = 70000 N/mm2", "Anz. li+di = 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session s(inputWith(row.text, row.pipe), row.text);
    ASSERT_TRUE(s.started());
    for (const char* f = row.forms; *f; ++f) {
      ASSERT_TRUE(s.press(*f));
      ASSERT_EQ(s.model().place(), soak::Place::kMenu)
          << "form " << *f << " waits for input that has ended";
    }
    const std::size_t pagesFrom = s.program().screen().size();
    for (char k : std::string("w    ")) ASSERT_TRUE(s.press(k));  // four pages
    const std::string pages = s.program().screen().substr(pagesFrom);
    for (const std::string& text : row.shown)
      EXPECT_NE(pages.find(text), std::string::npos) << text;
    ASSERT_TRUE(s.press('q'));
    EXPECT_TRUE(s.endsWith(exitStatus(0)));
    EXPECT_TRUE(s.terminalAsAtStart());
  }
}

// The terminal goes away while the program waits: it ends, by the hang-up
// signal or with status 1 and the message once, and does not spin. Started as
// by nohup, the signal stays ignored and only the failed read can end it.
TEST_F(TerminalHungUp, TheProgramEnds) {
  std::vector<Approach> places(std::begin(kKeyReads), std::end(kKeyReads));
  places.push_back({"number prompt of form a", "a"});
  for (bool nohup : {false, true}) {
    for (const Approach& place : places) {
      SCOPED_TRACE(std::string(place.name) + (nohup ? ", SIGHUP ignored" : ""));
      Session s(-1, {}, nohup);
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(approach(s, place.keys));
      s.program().hangUp();
      ASSERT_TRUE(s.program().waitForExit(kTimeout)) << "still running after the hang-up (a loop?)";
      const soak::Exit& e = s.program().exitInfo();
      const std::string err = s.program().stderrText();
      if (e.signaled && !nohup) {
        EXPECT_EQ(e.status, SIGHUP) << soak::describeExit(e);
        EXPECT_TRUE(err.empty() || err == texts::kNoKeyConsole) << escaped(err);
      } else {
        EXPECT_FALSE(e.signaled) << soak::describeExit(e);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(err, texts::kNoKeyConsole);
      }
    }
  }
}

// Another process ends the program while a key read has the terminal in key
// mode: the mode is put back first, and the program ends by that signal.
TEST_F(EndingSignal, RestoresTheTerminalAndEndsByTheSignal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    for (const Approach& place : kKeyReads) {
      SCOPED_TRACE(std::string(::strsignal(signal)) + " at " + place.name);
      Session s;
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(approach(s, place.keys));
      ASSERT_TRUE(s.program().inKeyMode());
      ::kill(s.program().pid(), signal);
      EXPECT_TRUE(s.endsWith(endedBy(signal)));
      EXPECT_TRUE(s.terminalAsAtStart());
    }
  }
}

// The same while the key read waits the moment after an Escape for the rest
// of a sequence.
TEST_F(EndingSignal, DuringTheWaitAfterAnEscape) {
  Session s;
  ASSERT_TRUE(s.started());
  s.program().send("\x1b");
  // If the short wait is already over, this is a plain key read again.
  s.program().waitFor(
      [&] {
        const auto st = s.program().state();
        return st && (st->syscall == SYS_select || st->syscall == SYS_pselect6);
      },
      2s);
  ::kill(s.program().pid(), SIGTERM);
  EXPECT_TRUE(s.endsWith(endedBy(SIGTERM)));
  EXPECT_TRUE(s.terminalAsAtStart());
}

// At a number read the terminal is in its own mode: a signal ends the
// program, Ctrl+C by the terminal's own handling, and the mode stays.
TEST_F(EndingSignal, AtANumberPrompt) {
  struct Row {
    const char* name;
    int signal;
    bool typed;  // Ctrl+C on the keyboard rather than kill
  } rows[] = {
      {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false}, {"Ctrl+C typed", SIGINT, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session s;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press('b'));
    ASSERT_TRUE(s.typeLine("5000"));
    ASSERT_FALSE(s.program().inKeyMode());
    if (row.typed) {
      s.program().send("\x03");
    } else {
      ::kill(s.program().pid(), row.signal);
    }
    EXPECT_TRUE(s.endsWith(endedBy(row.signal)));
    EXPECT_TRUE(s.terminalAsAtStart());
  }
}

// Without a controlling terminal nothing can deliver keys: one message on
// standard error and status 1 at the first key read, the menu shown once.
TEST_F(NoControllingTerminal, MessageAndStatusOne) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  struct Row {
    const char* name;
    int standardInput;
  } rows[] = {
      {"stdin /dev/null", -1},
      {"stdin a pipe with numbers", inputWith("12 1.75\n", true)},
      // A terminal, but not the program's controlling one.
      {"stdin a terminal of another session", slave},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const soak::DetachedRun run = soak::runDetached(kBinary, row.standardInput, kTimeout);
    ASSERT_TRUE(run.finished) << "still running (a loop?); " << run.out.size() << " bytes written";
    EXPECT_FALSE(run.exit.signaled) << soak::describeExit(run.exit);
    EXPECT_EQ(run.exit.status, 1);
    EXPECT_EQ(run.err, texts::kNoKeyConsole);
    EXPECT_EQ(run.out, std::string(texts::kBanner) + std::string(texts::kMenu)) << escaped(run.out);
    if (row.standardInput >= 0 && row.standardInput != slave) ::close(row.standardInput);
  }
  ::close(slave);
  ::close(master);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
