// Ending signals against the real calculator: every catchable signal whose
// default action ends a process, sent by another process at every kind of
// read; Ctrl+C typed at a number read; the file size limit. Each puts the
// terminal's mode back first and then ends the program by that signal.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fault_support.h"
#include "screen_texts.h"

namespace fault {
namespace {

using EndingSignal = RealProgram;

// The child of `parent` that runs `binary`; -1 when there is none.
pid_t childRunning(pid_t parent, const std::string& binary) {
  std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                         "/children");
  for (pid_t child; children >> child;) {
    char exe[4096];
    const std::string link = "/proc/" + std::to_string(child) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), exe, sizeof exe - 1);
    if (n > 0 && std::string(exe, static_cast<std::size_t>(n)) == binary) return child;
  }
  return -1;
}

std::vector<int> endingSignals() {
  return {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGUSR1,  SIGUSR2,      SIGALRM,
          SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT, SIGSYS,   SIGTRAP,      SIGBUS,
          SIGSEGV, SIGFPE,  SIGILL,    SIGPOLL, SIGPWR,  SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
}

// Each signal at each read: the key reads of the menu and the pauses, the
// number reads, and the key read's wait after an Escape for the rest of a
// sequence.
TEST_F(EndingSignal, RestoresTheTerminalAndEndsByTheSignal) {
  struct Row {
    std::string name;
    const char* keys;  // pressed at the menu and pauses, in turn
    bool loneEscape;   // then an Escape alone, the signal sent within its wait
  };
  std::vector<Row> places;
  for (const Approach& read : kReads) places.push_back({read.name, read.keys, false});
  places.push_back({"the wait after an Escape at the menu", "", true});
  for (int signal : endingSignals()) {
    for (const Row& place : places) {
      SCOPED_TRACE(std::to_string(signal) + " (" + ::strsignal(signal) + ") at " + place.name);
      Session s(onTerminal());
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(place.keys));
      ASSERT_TRUE(s.modeAsExpected());
      if (place.loneEscape) {
        ASSERT_TRUE(s.program().send("\x1b"));
        // If the short wait is already over, this is a plain key read again.
        s.program().waitFor(
            [&] {
              const auto st = s.program().state();
              return st && st->syscall >= 0 && !st->waitsForInput;
            },
            2s);
      }
      ::kill(s.program().pid(), signal);
      EXPECT_TRUE(s.endsWith(endedBy(signal)));
      EXPECT_TRUE(s.modeIsTheOriginal());
    }
  }
}

// Ctrl+C typed at a number read ends the program as Ctrl+C ends a console
// program, with the terminal put back and nothing more written; a
// half-typed line changes nothing.
TEST_F(EndingSignal, CtrlCAtANumberRead) {
  struct Row {
    const char* name;
    const char* before;  // pressed at the menu, then lines typed
    std::vector<std::string> lines;
    const char* typed;  // half a line at the number read
  } rows[] = {
      {"form a, nothing typed", "a", {}, ""},
      {"form a, half a line", "a", {}, "1"},
      {"bounded prompt of form b, nothing typed", "b", {"5000"}, ""},
      {"bounded prompt of form b, half a line", "b", {"5000"}, "12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session s(onTerminal());
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press(row.before));
    for (const std::string& line : row.lines) ASSERT_TRUE(s.typeLine(line));
    ASSERT_TRUE(s.press(row.typed));
    ASSERT_TRUE(s.program().send("\x03"));
    EXPECT_TRUE(s.endsWith(endedBy(SIGINT)));
    EXPECT_TRUE(s.wroteNothingMore());
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

// A number read from redirected input that gives no usable number, for ever
// or not at all: Ctrl+C typed on the terminal ends the program as at a typed
// number, with the mode put back. A silent pipe is waited on, not polled.
TEST_F(EndingSignal, CtrlCOnTheTerminalEndsARedirectedReadThatNeverEnds) {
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

// Ctrl+C typed on the terminal while a number is read from a pipe interrupts
// the whole foreground job, as the terminal's own Ctrl+C does: the pipe's
// writer (a sleep) ends too, and with it the job's shell, at once; however
// many keys were typed before it, more than the room for waiting keys too.
TEST_F(EndingSignal, CtrlCAtARedirectedReadInterruptsTheWholeJob) {
  struct Row {
    const char* name;
    std::size_t typedBefore;
  } rows[] = {
      {"nothing typed before", 0},
      {"5000 characters typed before", 5000},
      {"70000 characters typed before, more than the key room", 70000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PtyProcess p;
    PtyProcess::Options o;
    o.program = "/bin/bash";
    // No job control: the shell, the sleep and the program are one job.
    o.arguments = {"-c", "sleep 60 | \"$0\"", kBinary};
    std::string error;
    ASSERT_TRUE(p.start(o, error)) << error;
    ASSERT_TRUE(waitForText(p, "F8 q Exit\n"));
    ASSERT_TRUE(p.send("a"));
    ASSERT_TRUE(waitForText(p, "Nenndur. d[mm]= "));
    for (std::size_t sent = 0; sent < row.typedBefore; sent += 1000) {
      ASSERT_TRUE(p.send(std::string(1000, '7')));
      p.pump(std::chrono::milliseconds(1));
    }
    // With the keys' room full too, it waits rather than spins.
    const pid_t program = childRunning(p.pid(), kBinary);
    ASSERT_GT(program, 0);
    ASSERT_TRUE(p.waitFor([&] { return waitsForInput(program); }, kTimeout))
        << "does not wait for the pipe and the terminal (spinning?)";
    ASSERT_TRUE(p.send("\x03"));
    ASSERT_TRUE(p.waitForExit(kTimeout)) << "the job runs on after Ctrl+C";
    EXPECT_EQ(p.exitInfo(), endedBy(SIGINT)) << support::describeExit(p.exitInfo());
    EXPECT_TRUE(modeIs(p, p.startMode(), "after the end"));
  }
}

// Stopped, the program has given the terminal back, and an ending signal has
// its default action: the continue that a shell's kill sends after it (a
// stopped process runs nothing, and the kernel acts on its signals only when
// it runs again) ends it by that signal at once, without taking the terminal
// again or writing anything. (The shell of these sessions ignores SIGHUP and
// SIGINT for its job.)
TEST_F(EndingSignal, WhileStoppedEndsAtTheContinue) {
  for (int signal : {SIGTERM, SIGUSR1}) {
    for (const char* keys : {"", "a1"}) {
      SCOPED_TRACE(std::string(::strsignal(signal)) +
                   (*keys ? " at a number read" : " at the menu"));
      ModelledProgram::Options options;
      options.asShellJob = true;
      Session s(options);
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(keys));
      ASSERT_TRUE(s.stopped());
      ::kill(s.program().pid(), signal);
      ::kill(s.program().pid(), SIGCONT);
      EXPECT_TRUE(s.endsWith(endedBy(signal)));
      EXPECT_TRUE(s.wroteNothingMore());
      EXPECT_TRUE(s.modeIsTheOriginal());
    }
  }
}

// Standard output a file under a file size limit: the program dies by
// SIGXFSZ with the mode put back, or, with SIGXFSZ ignored, the refused
// write is a failed write.
TEST_F(EndingSignal, TheFileSizeLimit) {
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

}  // namespace
}  // namespace fault
