// The real calculator under faults: standard input at its end, the terminal
// hung up, ending and stop signals from another process, a non-blocking
// terminal, standard output that cannot be written, endless input, a stream
// of keys, no controlling terminal. Each must end or go on as the console
// promises, never loop, and leave the terminal's mode as it found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "key_press.h"
#include "modelled_program.h"
#include "screen_texts.h"
#include "text_dump.h"

namespace {

using namespace std::chrono_literals;
using soak::KeyPress;
using soak::ModelledProgram;
using support::escaped;
using support::Exit;

// Generous: the sanitizer build under a parallel test run is slow to start.
constexpr auto kTimeout = 20s;

const std::string kBinary = QUOVAL_BINARY;

Exit exitStatus(int status) { return Exit{false, status}; }
Exit endedBy(int signal) { return Exit{true, signal}; }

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

// The program beside its model, with the steps of a test as assertions.
class Session {
 public:
  explicit Session(ModelledProgram::Options options) {
    options.binary = kBinary;
    options.captureStderr = true;
    run_ = std::make_unique<ModelledProgram>(options);
    run_->timeout = kTimeout;
  }

  support::PtyProcess& program() { return run_->program(); }
  soak::DialogueModel& model() { return run_->model(); }

  ::testing::AssertionResult started() { return check(run_->started(why_)); }

  void expectLineShownAgain() { run_->expectLineShownAgain(); }

  // Types the keys at once and waits until the program has answered them.
  ::testing::AssertionResult type(const std::vector<KeyPress>& keys) {
    if (keys.empty()) return ::testing::AssertionSuccess();
    if (!run_->type(keys, why_)) return check(false);
    return keys.back().loneEscape() ? check(run_->settleAfterEscape(why_))
                                    : check(run_->settle(why_));
  }
  ::testing::AssertionResult press(const std::string& keys) {
    std::vector<KeyPress> k;
    for (char c : keys) k.push_back(soak::keyNamed(c == ' ' ? "space" : std::string(1, c)));
    return type(k);
  }
  ::testing::AssertionResult typeLine(const std::string& text) {
    return type(soak::typedLine(text));
  }

  // Types the keys, leaves the program's output unread for a while, then
  // waits for the answer.
  ::testing::AssertionResult typeLeavingOutputUnread(const std::vector<KeyPress>& keys,
                                                     std::chrono::milliseconds unread) {
    if (!run_->type(keys, why_)) return check(false);
    std::this_thread::sleep_for(unread);
    return check(run_->settle(why_));
  }

  ::testing::AssertionResult endsWith(const Exit& expected) {
    if (!program().waitForExit(kTimeout)) return failure("the program did not end (a loop?)");
    if (!(program().exitInfo() == expected)) {
      return failure("the program ended with " + support::describeExit(program().exitInfo()) +
                     ", not " + support::describeExit(expected));
    }
    return ::testing::AssertionSuccess();
  }

  // Before the end: the program's mode; after it: the mode found at the start.
  ::testing::AssertionResult modeAsExpected() { return check(run_->modeAsExpected(why_)); }

  ::testing::AssertionResult modeIsTheOriginal() {
    const auto mode = program().mode();
    if (mode && support::sameMode(*mode, program().startMode())) {
      return ::testing::AssertionSuccess();
    }
    return failure("the terminal is " + (mode ? support::describeMode(*mode) : "unreadable") +
                   ", not as found: " + support::describeMode(program().startMode()));
  }

  ::testing::AssertionResult failure(const std::string& what) {
    return ::testing::AssertionFailure()
           << what << "\n("
           << (program().ended() ? support::describeExit(program().exitInfo())
                                 : std::string("still running"))
           << "; standard error \"" << escaped(program().stderrText()) << "\")";
  }

 private:
  ::testing::AssertionResult check(bool ok) {
    return ok ? ::testing::AssertionSuccess() : failure(why_);
  }

  std::unique_ptr<ModelledProgram> run_;
  std::string why_;
};

ModelledProgram::Options onTerminal() { return {}; }

ModelledProgram::Options redirected(const std::string& text, bool pipe) {
  ModelledProgram::Options o;
  o.standardInput = inputWith(text, pipe);
  o.redirectedText = text;
  return o;
}

// Keys that lead from the menu to a key read or a number read of some kind.
struct Approach {
  const char* name;
  const char* keys;  // pressed at the menu and pauses, in turn
  bool numberRead;
};

constexpr Approach kReads[] = {
    {"menu", "", false},
    {"pause after value page 1", "w", false},
    {"pause after value page 2", "w ", false},
    {"pause after the info line", "i", false},
    {"pause after result page 3", "g  ", false},
    {"number prompt of form a", "a", true},
    {"bounded prompt of form b", "b", true},
};

// Skips where /proc does not show what the program waits in.
class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::string seen;
    static const bool watchable = support::canWatchSystemCalls(&seen);
    if (!watchable) GTEST_SKIP() << "/proc does not show a terminal read here (" << seen << ")";
  }
};
using InputAtItsEnd = RealProgram;
using TerminalHungUp = RealProgram;
using EndingSignal = RealProgram;
using StopSignal = RealProgram;
using Faults = RealProgram;
using NoControllingTerminal = RealProgram;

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
      // Read as lines of 4095 digits: the first is infinite, the rest zeros.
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
    Session s(redirected(row.text, row.pipe));
    ASSERT_TRUE(s.started());
    for (const char* f = row.forms; *f; ++f) {
      ASSERT_TRUE(s.press(std::string(1, *f)));
      ASSERT_EQ(s.model().place(), soak::Place::kMenu)
          << "form " << *f << " waits for input that has ended";
    }
    const std::size_t pagesFrom = s.program().screen().size();
    ASSERT_TRUE(s.press("w   "));  // four pages
    const std::string pages = s.program().screen().substr(pagesFrom);
    for (const std::string& text : row.shown) {
      EXPECT_NE(pages.find(text), std::string::npos) << text;
    }
    ASSERT_TRUE(s.press(" q"));
    EXPECT_TRUE(s.endsWith(exitStatus(0)));
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

// The terminal goes away while the program waits: it ends, by the hang-up
// signal, or, started as by nohup, with status 1 and one message, and does
// not spin. At a number read the input ends first, so the form runs through.
TEST_F(TerminalHungUp, TheProgramEnds) {
  for (bool nohup : {false, true}) {
    for (const Approach& place : kReads) {
      SCOPED_TRACE(std::string(place.name) + (nohup ? ", SIGHUP ignored" : ""));
      ModelledProgram::Options options;
      options.ignoreHangUp = nohup;
      Session s(options);
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(place.keys));
      s.program().hangUp();
      ASSERT_TRUE(s.program().waitForExit(kTimeout)) << "still running after the hang-up (a loop?)";
      const Exit& e = s.program().exitInfo();
      const std::string err = s.program().stderrText();
      if (!nohup) {
        // The failed read may be seen before the signal arrives: then the
        // program ends by itself, with status 1.
        EXPECT_TRUE(e == endedBy(SIGHUP) || e == exitStatus(1)) << support::describeExit(e);
        EXPECT_TRUE(err.empty() || err == soak::screen::kNoKeyConsole ||
                    err == soak::screen::kOutputFailed)
            << escaped(err);
      } else {
        EXPECT_EQ(e, exitStatus(1)) << support::describeExit(e);
        // Whichever fails first: the next key read, or the write before it.
        EXPECT_TRUE(err == soak::screen::kNoKeyConsole || err == soak::screen::kOutputFailed)
            << escaped(err);
      }
    }
  }
}

// Another process ends the program while it reads a key or a number: the
// terminal's mode is put back first, and the program ends by that signal.
TEST_F(EndingSignal, RestoresTheTerminalAndEndsByTheSignal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) {
    for (const Approach& place : kReads) {
      SCOPED_TRACE(std::string(::strsignal(signal)) + " at " + place.name);
      Session s(onTerminal());
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(place.keys));
      ASSERT_TRUE(s.modeAsExpected());
      ::kill(s.program().pid(), signal);
      EXPECT_TRUE(s.endsWith(endedBy(signal)));
      EXPECT_TRUE(s.modeIsTheOriginal());
    }
  }
}

// The same while the key read waits the moment after an Escape for the rest
// of a sequence.
TEST_F(EndingSignal, DuringTheWaitAfterAnEscape) {
  Session s(onTerminal());
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.program().send("\x1b"));
  // If the short wait is already over, this is a plain key read again.
  s.program().waitFor(
      [&] {
        const auto st = s.program().state();
        return st && st->syscall >= 0 && !st->waitsForInput;
      },
      2s);
  ::kill(s.program().pid(), SIGTERM);
  EXPECT_TRUE(s.endsWith(endedBy(SIGTERM)));
  EXPECT_TRUE(s.modeIsTheOriginal());
}

// Ctrl+C typed at a number read ends the program as Ctrl+C ends a console
// program, with the terminal put back; a half-typed line changes nothing.
TEST_F(EndingSignal, CtrlCAtANumberRead) {
  for (const char* typed : {"", "12"}) {
    SCOPED_TRACE(std::string("typed before: \"") + typed + "\"");
    Session s(onTerminal());
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press("b"));
    ASSERT_TRUE(s.typeLine("5000"));
    if (*typed) {
      ASSERT_TRUE(s.press(typed));
    }
    ASSERT_TRUE(s.program().send("\x03"));
    EXPECT_TRUE(s.endsWith(endedBy(SIGINT)));
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

// Stopped from another process (as by kill -TSTP) the program gives the
// terminal back its mode while it is stopped; continued, it switches again
// and reads on, a half-typed number line still there.
TEST_F(StopSignal, RestoresWhileStoppedAndReadsOnAfterwards) {
  struct Row {
    const char* name;
    const char* before;  // keys pressed before the stop
    const char* typed;   // a half-typed line at a number read
    const char* after;   // pressed after the stop; finishes that line
  } rows[] = {
      {"key read at the menu", "", "", "w"},
      {"key read at a pause", "g", "", " "},
      {"number read with a half-typed line", "a", "1", "6\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModelledProgram::Options options;
    options.asShellJob = true;
    Session s(options);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press(row.before));
    ASSERT_TRUE(s.press(row.typed));
    ::kill(s.program().pid(), SIGTSTP);
    ASSERT_TRUE(s.program().waitFor(
        [&] {
          const auto st = s.program().state();
          return st && st->stopped;
        },
        kTimeout))
        << "not stopped by SIGTSTP";
    EXPECT_TRUE(s.modeIsTheOriginal()) << "while stopped";
    ::kill(s.program().pid(), SIGCONT);
    s.expectLineShownAgain();
    ASSERT_TRUE(s.program().waitFor(
        [&] {
          const auto st = s.program().state();
          return st && !st->stopped && st->waitsForInput &&
                 support::sameMode(*s.program().mode(),
                                   support::programMode(s.program().startMode()));
        },
        kTimeout))
        << "not back in its mode, waiting for input, after SIGCONT";
    std::vector<KeyPress> after;
    for (const char* c = row.after; *c; ++c) {
      after.push_back(soak::keyNamed(*c == ' '    ? std::string("space")
                                     : *c == '\r' ? std::string("enter")
                                                  : std::string(1, *c)));
    }
    ASSERT_TRUE(s.type(after));
    ASSERT_TRUE(s.modeAsExpected());
    while (s.model().place() == soak::Place::kPrompt) ASSERT_TRUE(s.typeLine("1"));
    while (s.model().place() == soak::Place::kPause) ASSERT_TRUE(s.press("x"));
    ASSERT_TRUE(s.press("q"));
    EXPECT_TRUE(s.endsWith(exitStatus(0)));
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

int openOrDie(const char* path, int flags) {
  const int fd = ::open(path, flags | O_CLOEXEC);
  if (fd < 0) std::perror(path);
  return fd;
}

// A pipe whose reader has gone.
int pipeWithoutReader() {
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  ::close(fds[0]);
  return fds[1];
}

// The faults an adversarial run found, against the real binary.
TEST_F(Faults, EachEndsOrGoesOnAsPromised) {
  const std::string zeros(1 << 20, '\0');  // what the model reads of /dev/zero
  struct Row {
    const char* name;
    std::function<ModelledProgram::Options()> options;
    std::function<::testing::AssertionResult(Session&)> act;
    Exit exit;
    std::string_view standardError;
  };
  const Row rows[] = {
      // EAGAIN must mean "wait", for the writes too: the terminal's output is
      // left unread until the program's writes to it block.
      {"non-blocking terminal",
       [] {
         ModelledProgram::Options o;
         o.nonBlockingTerminal = true;
         return o;
       },
       [](Session& s) {
         if (auto r = s.started(); !r) return r;
         if (auto r = s.press("b"); !r) return r;
         for (const char* line : {"5000", "20000", "4000", "9", "6", "1"}) {
           if (auto r = s.typeLine(line); !r) return r;
         }
         // 300 menus, 60 kB, with nobody reading them for a while.
         const std::vector<KeyPress> keys(300, soak::keyNamed("space"));
         if (auto r = s.typeLeavingOutputUnread(keys, 300ms); !r) return r;
         return s.press("g   q");
       },
       exitStatus(0), ""},
      {"standard output on /dev/full",
       [] {
         ModelledProgram::Options o;
         o.standardOutput = openOrDie("/dev/full", O_WRONLY);
         return o;
       },
       [](Session&) { return ::testing::AssertionSuccess(); }, exitStatus(1),
       soak::screen::kOutputFailed},
      {"standard output a pipe without reader, SIGPIPE ignored",
       [] {
         ModelledProgram::Options o;
         o.standardOutput = pipeWithoutReader();
         o.ignorePipeSignal = true;
         return o;
       },
       [](Session&) { return ::testing::AssertionSuccess(); }, exitStatus(1),
       soak::screen::kOutputFailed},
      {"standard output a pipe without reader",
       [] {
         ModelledProgram::Options o;
         o.standardOutput = pipeWithoutReader();
         return o;
       },
       [](Session&) { return ::testing::AssertionSuccess(); }, endedBy(SIGPIPE), ""},
      // Every read fails on the zero bytes and discards a line of 4095: each
      // form runs through with its values kept.
      {"/dev/zero as standard input",
       [&] {
         ModelledProgram::Options o;
         o.standardInput = openOrDie("/dev/zero", O_RDONLY);
         o.redirectedText = zeros;
         return o;
       },
       [&](Session& s) {
         if (auto r = s.started(); !r) return r;
         for (char form : std::string("abcde")) {
           if (auto r = s.press(std::string(1, form)); !r) return r;
           if (s.model().place() != soak::Place::kMenu) return s.failure("the form waits");
         }
         if (auto r = s.press("w   "); !r) return r;
         const std::string& screen = s.program().screen();
         for (const char* kept : {"Nenndurc. d= 12 mm", "Qualitaet     = 8", "Anz.Platten= 1"}) {
           if (screen.find(kept) == std::string::npos) return s.failure(kept);
         }
         return s.press(" q");
       },
       exitStatus(0), ""},
      {"SIGTSTP at a key read",
       [] {
         ModelledProgram::Options o;
         o.asShellJob = true;
         return o;
       },
       [](Session& s) {
         if (auto r = s.started(); !r) return r;
         ::kill(s.program().pid(), SIGTSTP);
         const bool stopped = s.program().waitFor(
             [&] {
               const auto st = s.program().state();
               return st && st->stopped;
             },
             kTimeout);
         if (!stopped) return s.failure("not stopped by SIGTSTP");
         if (auto r = s.modeIsTheOriginal(); !r) return r << " (while stopped)";
         ::kill(s.program().pid(), SIGCONT);
         s.expectLineShownAgain();
         s.expectLineShownAgain();
         // Keys typed before it has switched again would meet the shell's mode.
         const termios programs = support::programMode(s.program().startMode());
         const bool switched = s.program().waitFor(
             [&] {
               const auto mode = s.program().mode();
               return mode && support::sameMode(*mode, programs);
             },
             kTimeout);
         if (!switched) return s.failure("not back in its mode after SIGCONT");
         if (auto r = s.press("w"); !r) return r;
         if (auto r = s.modeAsExpected(); !r) return r << " (after SIGCONT)";
         return s.press("xq");
       },
       exitStatus(0), ""},
      // A held key and Ctrl+C among the keys: each is a key, one menu each,
      // no echo, no end.
      {"a stream of keys with Ctrl+C at the menu", [] { return ModelledProgram::Options{}; },
       [](Session& s) {
         if (auto r = s.started(); !r) return r;
         std::vector<KeyPress> keys;
         const char* const names[] = {"space", "ctrl+c", "z", "ctrl+c", "F1", "ctrl+z", "Q"};
         for (int i = 0; i < 1400; ++i) keys.push_back(soak::keyNamed(names[i % 7]));
         if (auto r = s.type(keys); !r) return r;
         return s.press("q");
       },
       exitStatus(0), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session s(row.options());
    ASSERT_TRUE(row.act(s));
    EXPECT_TRUE(s.endsWith(row.exit));
    EXPECT_EQ(s.program().stderrText(), row.standardError);
    EXPECT_TRUE(s.modeIsTheOriginal());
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
    const support::DetachedRun run =
        support::runWithoutTerminal(kBinary, row.standardInput, kTimeout);
    ASSERT_TRUE(run.finished) << "still running (a loop?); " << run.out.size() << " bytes written";
    EXPECT_EQ(run.exit, exitStatus(1)) << support::describeExit(run.exit);
    EXPECT_EQ(run.err, soak::screen::kNoKeyConsole);
    EXPECT_EQ(run.out, std::string(soak::screen::kBanner) + std::string(soak::screen::kMenu))
        << escaped(run.out);
    if (row.standardInput >= 0 && row.standardInput != slave) ::close(row.standardInput);
  }
  ::close(slave);
  ::close(master);
}

// ---- The terminal stays the user's: job control, every ending signal,
// redirected input that never ends, closed standard streams.

using support::PtyProcess;

std::size_t countOf(const std::string& text, std::string_view what, std::size_t from = 0) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what, from); at != std::string::npos;
       at = text.find(what, at + what.size())) {
    ++count;
  }
  return count;
}

bool waitsForInput(pid_t pid) {
  const auto st = support::processState(pid);
  return st && st->waitsForInput;
}

bool isStopped(pid_t pid) {
  const auto st = support::processState(pid);
  return st && st->stopped;
}

::testing::AssertionResult modeIs(PtyProcess& p, const termios& wanted, const char* what) {
  const auto mode = p.mode();
  if (mode && support::sameMode(*mode, wanted)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << ": the terminal is " << (mode ? support::describeMode(*mode) : "unreadable")
         << ", not " << support::describeMode(wanted);
}

::testing::AssertionResult waitForText(PtyProcess& p, std::string_view text, std::size_t from = 0,
                                       std::size_t times = 1) {
  if (p.waitFor([&] { return countOf(p.screen(), text, from) >= times; }, kTimeout)) {
    return ::testing::AssertionSuccess();
  }
  const std::string& screen = p.screen();
  const std::size_t tail = screen.size() > 600 ? screen.size() - 600 : 0;
  return ::testing::AssertionFailure()
         << "no \"" << escaped(text) << "\" (" << times << " times) on the screen, which ends:\n"
         << escaped(std::string_view(screen).substr(tail));
}

// A pipe as the program's standard input: written to for ever with `chunk`
// by a process of its own, or, when `chunk` is empty, silent until the test
// writes to it.
class PipeInput {
 public:
  explicit PipeInput(const std::string& chunk) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    readEnd_ = fds[0];
    if (chunk.empty()) {
      writeEnd_ = fds[1];
      return;
    }
    std::string block;
    while (block.size() < 4096) block += chunk;
    writer_ = ::fork();
    if (writer_ == 0) {
      for (;;) {
        if (::write(fds[1], block.data(), block.size()) < 0 && errno != EINTR) ::_exit(0);
      }
    }
    ::close(fds[1]);
  }
  ~PipeInput() {
    if (writer_ > 0) {
      ::kill(writer_, SIGKILL);
      ::waitpid(writer_, nullptr, 0);
    }
    for (int fd : {readEnd_, writeEnd_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  PipeInput(const PipeInput&) = delete;
  PipeInput& operator=(const PipeInput&) = delete;

  int readEnd() const { return readEnd_; }
  bool write(std::string_view text) const {
    return ::write(writeEnd_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void closeWriteEnd() {
    if (writeEnd_ >= 0) ::close(writeEnd_);
    writeEnd_ = -1;
  }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  pid_t writer_ = -1;
};

using RedirectedInput = RealProgram;
using EveryEndingSignal = RealProgram;
using TwoInstances = RealProgram;
using ClosedStandardStream = RealProgram;

// A number read from redirected input that gives no usable number, for ever
// or not at all: Ctrl+C typed on the terminal ends the program as at a typed
// number, with the mode put back. A silent pipe is waited on, not polled.
TEST_F(RedirectedInput, CtrlCOnTheTerminalEndsANumberReadThatNeverEnds) {
  struct Row {
    const char* name;
    std::string chunk;
    std::string_view waitFor;  // shown at least `times` times before the Ctrl+C
    std::size_t times;
  } rows[] = {
      // White space is skipped across lines, for ever.
      {"yes ''", "\n", "Nenndur. d[mm]= ", 1},
      // 5 is out of the bolt type's bounds: asked again and again.
      {"yes 5", "5\n", "Starrs.=0 Dehns.=1: ", 3},
      {"a silent pipe", "", "Nenndur. d[mm]= ", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PipeInput input(row.chunk);
    PtyProcess p;
    PtyProcess::Options o;
    o.program = kBinary;
    o.standardInput = input.readEnd();
    o.captureStderr = true;
    std::string error;
    ASSERT_TRUE(p.start(o, error)) << error;
    ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
    ASSERT_TRUE(p.send("a"));
    ASSERT_TRUE(waitForText(p, row.waitFor, 0, row.times));
    if (row.chunk.empty()) {
      ASSERT_TRUE(p.waitFor([&] { return waitsForInput(p.pid()); }, kTimeout))
          << "does not wait for the pipe and the terminal (spinning?)";
    }
    EXPECT_TRUE(modeIs(p, support::programMode(p.startMode()), "while it reads"));
    ASSERT_TRUE(p.send("\x03"));
    ASSERT_TRUE(p.waitForExit(kTimeout)) << "Ctrl+C did not end it";
    EXPECT_EQ(p.exitInfo(), endedBy(SIGINT)) << support::describeExit(p.exitInfo());
    EXPECT_TRUE(modeIs(p, p.startMode(), "after the end"));
    EXPECT_EQ(p.stderrText(), "");
  }
}

// Keys typed while a number is read from a pipe wait for the key reads after
// it, in order.
TEST_F(RedirectedInput, KeysTypedMeanwhileWaitForTheKeyReads) {
  PipeInput input("");
  PtyProcess p;
  PtyProcess::Options o;
  o.program = kBinary;
  o.standardInput = input.readEnd();
  std::string error;
  ASSERT_TRUE(p.start(o, error)) << error;
  ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
  ASSERT_TRUE(p.send("a"));
  ASSERT_TRUE(waitForText(p, "Nenndur. d[mm]= "));
  ASSERT_TRUE(p.send("w"));
  const std::size_t before = p.screen().size();
  ASSERT_TRUE(p.waitFor([&] { return waitsForInput(p.pid()); }, kTimeout));
  ASSERT_TRUE(input.write("16\n2\n1\n"));
  ASSERT_TRUE(waitForText(p, "Nenndurc. d= 16 mm", before));
  ASSERT_TRUE(waitForText(p, "weiter mit bel.Taste..", before));
  ASSERT_TRUE(p.send("xq"));
  ASSERT_TRUE(p.waitForExit(kTimeout));
  EXPECT_EQ(p.exitInfo(), exitStatus(0)) << support::describeExit(p.exitInfo());
  EXPECT_TRUE(modeIs(p, p.startMode(), "after the end"));
}

// A terminal that hangs up while a number is read from a silent pipe, with
// SIGHUP ignored as under nohup: the read goes on waiting for the pipe alone
// (a hung-up terminal is always readable, so watching it would spin).
TEST_F(RedirectedInput, AHungUpTerminalIsNoLongerWatched) {
  PipeInput input("");
  PtyProcess p;
  PtyProcess::Options o;
  o.program = kBinary;
  o.standardInput = input.readEnd();
  o.ignoreHangUp = true;
  std::string error;
  ASSERT_TRUE(p.start(o, error)) << error;
  ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
  ASSERT_TRUE(p.send("a"));
  ASSERT_TRUE(waitForText(p, "Nenndur. d[mm]= "));
  ASSERT_TRUE(p.waitFor([&] { return waitsForInput(p.pid()); }, kTimeout));
  p.hangUp();
  // Still waiting, not running: a spin would show as the running state.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(p.waitFor([&] { return waitsForInput(p.pid()); }, kTimeout))
      << "does not wait for the pipe after the hang-up (spinning?)";
  // The input ends: the form runs through, and the next key read finds no
  // terminal.
  input.closeWriteEnd();
  ASSERT_TRUE(p.waitForExit(kTimeout));
  EXPECT_EQ(p.exitInfo(), exitStatus(1)) << support::describeExit(p.exitInfo());
}

// Every catchable signal whose default action ends a process puts the mode
// back first and then ends the program by that signal.
TEST_F(EveryEndingSignal, RestoresTheTerminalAndEndsByTheSignal) {
  std::vector<int> signals = {SIGUSR1, SIGUSR2, SIGALRM,  SIGXCPU,      SIGXFSZ, SIGVTALRM, SIGPROF,
                              SIGABRT, SIGSYS,  SIGTRAP,  SIGBUS,       SIGSEGV, SIGFPE,    SIGILL,
                              SIGPOLL, SIGPWR,  SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
  for (int signal : signals) {
    for (const Approach& place : {kReads[0], kReads[5]}) {
      SCOPED_TRACE(std::to_string(signal) + " (" + ::strsignal(signal) + ") at " + place.name);
      Session s(onTerminal());
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(place.keys));
      ASSERT_TRUE(s.modeAsExpected());
      ::kill(s.program().pid(), signal);
      EXPECT_TRUE(s.endsWith(endedBy(signal)));
      EXPECT_TRUE(s.modeIsTheOriginal());
    }
  }
}

// Standard output a file under a file size limit: the program dies by
// SIGXFSZ with the mode put back, or, with SIGXFSZ ignored, the refused
// write is a failed write.
TEST_F(EveryEndingSignal, TheFileSizeLimit) {
  struct Row {
    const char* name;
    const char* script;
    Exit exit;
    std::string_view standardError;
  } rows[] = {
      {"SIGXFSZ", "ulimit -f 1; exec \"$0\" > \"$1\"", endedBy(SIGXFSZ), ""},
      {"SIGXFSZ ignored", "trap '' XFSZ; ulimit -f 1; exec \"$0\" > \"$1\"", exitStatus(1),
       soak::screen::kOutputFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    char path[] = "/tmp/quoval_fsize_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    PtyProcess p;
    PtyProcess::Options o;
    o.program = "/bin/bash";
    o.arguments = {"-c", row.script, kBinary, path};
    o.captureStderr = true;
    std::string error;
    ASSERT_TRUE(p.start(o, error)) << error;
    // Value pages until the file is full.
    for (int i = 0; i < 40 && !p.ended(); ++i) {
      p.send("wx");
      p.pump(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(p.waitForExit(kTimeout)) << "still running with its output refused";
    ::unlink(path);
    EXPECT_EQ(p.exitInfo(), row.exit) << support::describeExit(p.exitInfo());
    EXPECT_EQ(p.stderrText(), row.standardError);
    EXPECT_TRUE(modeIs(p, p.startMode(), "after the end"));
  }
}

// A second instance finds the terminal in the first one's mode; whichever
// ends last must leave a usable line mode behind, not the raw one.
TEST_F(TwoInstances, TheLastToEndLeavesALineMode) {
  PtyProcess p;
  PtyProcess::Options o;
  o.program = "/bin/sh";
  // The second starts once the first has switched the terminal.
  o.arguments = {"-c",
                 "\"$0\" >/dev/null 2>&1 & echo \"first=$!\" >&2; "
                 "until stty -a | grep -q -- -icanon; do sleep 0.01; done; exec \"$0\"",
                 kBinary};
  o.captureStderr = true;
  std::string error;
  ASSERT_TRUE(p.start(o, error)) << error;
  // Its menu shown, the second has noted the mode it found.
  ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
  const std::string err = p.stderrText();
  const std::size_t at = err.find("first=");
  ASSERT_NE(at, std::string::npos) << escaped(err);
  const pid_t first = static_cast<pid_t>(std::atoi(err.c_str() + at + 6));
  ASSERT_GT(first, 0);
  // The first ends first and puts back the mode it found.
  ::kill(first, SIGTERM);
  ASSERT_TRUE(p.waitFor([&] { return bool(modeIs(p, p.startMode(), "")); }, kTimeout))
      << modeIs(p, p.startMode(), "after the first instance ended").message();
  // In that line mode the second gets its q with the line end.
  ASSERT_TRUE(p.send("q\r"));
  ASSERT_TRUE(p.waitForExit(kTimeout));
  EXPECT_EQ(p.exitInfo(), exitStatus(0)) << support::describeExit(p.exitInfo());
  const auto mode = p.mode();
  ASSERT_TRUE(mode);
  EXPECT_TRUE((mode->c_lflag & ICANON) && (mode->c_lflag & ECHO) && (mode->c_lflag & ISIG) &&
              (mode->c_iflag & ICRNL) && (mode->c_oflag & OPOST))
      << support::describeMode(*mode);
  EXPECT_TRUE(modeIs(p, p.startMode(), "after both ended"));
}

// A closed standard stream stays closed: the terminal is opened elsewhere.
// A closed standard output cannot be written; closed error output and input
// leave the run as it is (the input has ended).
TEST_F(ClosedStandardStream, StaysClosed) {
  struct Row {
    const char* name;
    const char* script;
    const char* keys;                // typed once the program has started
    std::vector<std::string> shown;  // on the screen before the end
    Exit exit;
    std::string_view standardError;
  } rows[] = {
      {">&-", "exec \"$0\" >&-", "", {}, exitStatus(1), soak::screen::kOutputFailed},
      {"2>&-", "exec \"$0\" 2>&-", "w", {"Nenndurc. d= 12 mm"}, exitStatus(0), ""},
      {"<&-",
       "exec \"$0\" <&-",
       "aw",
       {"Starrs.=0 Dehns.=1: ", "Nenndurc. d= 12 mm"},
       exitStatus(0),
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PtyProcess p;
    PtyProcess::Options o;
    o.program = "/bin/sh";
    o.arguments = {"-c", row.script, kBinary};
    o.captureStderr = true;
    std::string error;
    ASSERT_TRUE(p.start(o, error)) << error;
    if (*row.keys) {
      ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
      ASSERT_TRUE(p.send(row.keys));
      for (const std::string& text : row.shown) ASSERT_TRUE(waitForText(p, text));
      ASSERT_TRUE(p.send("xq"));
    }
    ASSERT_TRUE(p.waitForExit(kTimeout));
    EXPECT_EQ(p.exitInfo(), row.exit) << support::describeExit(p.exitInfo());
    EXPECT_EQ(p.stderrText(), row.standardError);
    EXPECT_TRUE(modeIs(p, p.startMode(), "after the end"));
  }
}

// A real interactive bash on the terminal, with job control, and the program
// started from it as a job.
class InteractiveShell {
 public:
  InteractiveShell() {
    PtyProcess::Options o;
    o.program = "/bin/bash";
    // No line editing: bash then reads in the terminal's own line mode, and
    // the mode it leaves while it waits is the one the program put back.
    o.arguments = {"--norc", "--noprofile", "--noediting", "-i"};
    std::string error;
    started_ = shell_.start(o, error);
    why_ = error;
  }
  ~InteractiveShell() {
    if (program_ > 0) ::kill(program_, SIGKILL);
  }
  InteractiveShell(const InteractiveShell&) = delete;
  InteractiveShell& operator=(const InteractiveShell&) = delete;

  PtyProcess& terminal() { return shell_; }
  pid_t program() const { return program_; }

  // A prompt that the echo of its own setting does not show.
  ::testing::AssertionResult started() {
    if (!started_) return ::testing::AssertionFailure() << why_;
    return run("PS1='[sh]''> '", "[sh]> ");
  }

  // Types the command line and waits for `answer` after it.
  ::testing::AssertionResult run(const std::string& command, std::string_view answer) {
    const std::size_t from = shell_.screen().size();
    if (!shell_.send(command + "\r")) return ::testing::AssertionFailure() << "cannot type";
    return waitForText(shell_, answer, from + command.size());
  }

  // Starts the calculator as a foreground job and waits for its menu.
  ::testing::AssertionResult startProgram() {
    const std::size_t from = shell_.screen().size();
    if (!shell_.send(kBinary + "\r")) return ::testing::AssertionFailure() << "cannot type";
    if (auto r = waitForText(shell_, "F8 q Exit\n", from); !r) return r;
    const bool found = shell_.waitFor(
        [&] {
          const pid_t shell = shell_.pid();
          const auto children = readFile("/proc/" + std::to_string(shell) + "/task/" +
                                         std::to_string(shell) + "/children");
          program_ = static_cast<pid_t>(std::atoi(children.c_str()));
          return program_ > 0 && waitsForInput(program_);
        },
        kTimeout);
    if (!found) return ::testing::AssertionFailure() << "the program does not wait for keys";
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult stopProgram() {
    ::kill(program_, SIGTSTP);
    if (shell_.waitFor([&] { return isStopped(program_); }, kTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not stopped by SIGTSTP";
  }

  ::testing::AssertionResult backInItsMode() {
    const termios programs = support::programMode(shell_.startMode());
    const bool back = shell_.waitFor(
        [&] {
          const auto mode = shell_.mode();
          return mode && support::sameMode(*mode, programs) && waitsForInput(program_);
        },
        kTimeout);
    return back ? ::testing::AssertionSuccess()
                : modeIs(shell_, programs, "not waiting for keys in its mode");
  }

  // After q: the shell reports status 0, and the terminal is as it was.
  ::testing::AssertionResult quitsCleanly() {
    const std::size_t from = shell_.screen().size();
    if (!shell_.send("q")) return ::testing::AssertionFailure() << "cannot type";
    // Keys typed before the program has ended may be read by it.
    if (auto r = waitForText(shell_, "[sh]> ", from); !r) return r;
    if (auto r = run("echo \"status=$?\"", "status=0"); !r) return r;
    program_ = -1;
    return modeIs(shell_, shell_.startMode(), "at the shell's prompt after the end");
  }

 private:
  static std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }

  PtyProcess shell_;
  bool started_ = false;
  std::string why_;
  pid_t program_ = -1;
};

class UnderAnInteractiveShell : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (::access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  }
};

// Stopped while a paste is still queued, the program takes the queue with
// it: the shell runs none of it, and after fg the program reads every line.
TEST_F(UnderAnInteractiveShell, AStopDuringAPasteLeavesThePasteWithTheProgram) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  ASSERT_TRUE(t.send("c"));
  ASSERT_TRUE(waitForText(t, "E-Modul[N/mm2]= "));
  // The first line is the modulus; the count, bounded 0..9, is asked again
  // after each of the others, and once more after the shell command.
  std::string paste;
  for (int i = 0; i < 1500; ++i) paste += "210000\r";
  paste += "echo INJECTED$((6*7))\r";
  const std::size_t from = t.screen().size();
  ASSERT_TRUE(t.send(paste));
  ASSERT_TRUE(sh.stopProgram());
  // Whatever the shell would run of it, it runs before this.
  ASSERT_TRUE(sh.run("echo MARK$((1+1))", "MARK2"));
  EXPECT_EQ(t.screen().find("command not found", from), std::string::npos);
  EXPECT_EQ(t.screen().find("INJECTED42", from), std::string::npos);
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  constexpr std::string_view count = "Anzahl li+di(max.9)= ";
  ASSERT_TRUE(waitForText(t, count, from, 1501));
  ASSERT_TRUE(sh.backInItsMode());
  // 1501 asks, and the one shown again after fg when the stop came at it.
  EXPECT_LE(countOf(t.screen(), count, from), 1502u);
  ASSERT_TRUE(t.send("0\r"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", from));
  const std::size_t pages = t.screen().size();
  ASSERT_TRUE(t.send("w   "));
  ASSERT_TRUE(waitForText(t, "E Schraube = 210000 N/mm2", pages));
  ASSERT_TRUE(waitForText(t, "Anz. li+di = 0", pages));
  ASSERT_TRUE(t.send(" "));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
  EXPECT_TRUE(sh.quitsCleanly());
}

// After fg the prompt and the half-typed line are shown again, and the line
// goes on from there.
TEST_F(UnderAnInteractiveShell, AfterFgThePromptAndTheHalfTypedLineAreShownAgain) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  ASSERT_TRUE(t.send("a"));
  ASSERT_TRUE(waitForText(t, "Nenndur. d[mm]= "));
  ASSERT_TRUE(t.send("1"));
  ASSERT_TRUE(waitForText(t, "Nenndur. d[mm]= 1"));
  ASSERT_TRUE(sh.stopProgram());
  const std::size_t from = t.screen().size();
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  ASSERT_TRUE(waitForText(t, "\rNenndur. d[mm]= 1", from));
  ASSERT_TRUE(t.send("6\r"));
  ASSERT_TRUE(waitForText(t, "Steigung P[mm]= ", from));
  ASSERT_TRUE(t.send("2\r1\r"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", from));
  const std::size_t pages = t.screen().size();
  ASSERT_TRUE(t.send("w"));
  ASSERT_TRUE(waitForText(t, "Nenndurc. d= 16 mm", pages));
  ASSERT_TRUE(t.send("x"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
  EXPECT_TRUE(sh.quitsCleanly());
}

// With SIGTTOU ignored the terminal would take a mode from the background:
// put there by bg, the program stops until fg instead, and the shell keeps
// its mode and its keys meanwhile.
TEST_F(UnderAnInteractiveShell, InTheBackgroundTheTerminalStaysTheShells) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.run("trap '' TTOU; echo T$((1+1))", "T2"));
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  ASSERT_TRUE(sh.stopProgram());
  // bash tells of the job in the background once it has continued it.
  ASSERT_TRUE(sh.run("bg", " &"));
  ASSERT_TRUE(t.waitFor([&] { return isStopped(sh.program()); }, kTimeout))
      << "does not stop in the background";
  EXPECT_TRUE(modeIs(t, t.startMode(), "with the program in the background"));
  ASSERT_TRUE(sh.run("echo MARK$((1+1))", "MARK2"));
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  const std::size_t pages = t.screen().size();
  ASSERT_TRUE(t.send("w"));
  ASSERT_TRUE(waitForText(t, "Nenndurc. d= 12 mm", pages));
  ASSERT_TRUE(t.send("x"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
  EXPECT_TRUE(sh.quitsCleanly());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
