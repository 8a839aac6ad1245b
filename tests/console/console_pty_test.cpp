// The console probe on a pseudo-terminal of its own, driven the way a user
// meets a program: keys and lines typed one by one or all ahead, input
// redirected, a hang-up at number reads, no terminal at all. These are what
// only the console functions show: a two-code key's second code, the values
// the reads store, a pause with no terminal. The real program's ending
// signals, stops and hang-ups are the fault tests' tables (tests/soak). The
// terminal is in the program's mode from its first output to its end. Every
// wait is on state (text on the screen, the mode, the process state),
// bounded by a generous deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "pty_process.h"
#include "text_dump.h"

namespace {

using namespace std::chrono_literals;
using support::Exit;

constexpr auto kDeadline = 15s;

Exit exitStatus(int status) { return Exit{false, status}; }

// The probe running the given steps on a fresh pseudo-terminal.
class Probe {
 public:
  explicit Probe(std::vector<std::string> steps,
                 support::PtyProcess::Options options = support::PtyProcess::Options{}) {
    options.program = CONSOLE_PROBE;
    options.arguments = std::move(steps);
    started_ = process_.start(options, error_);
  }

  support::PtyProcess& process() { return process_; }
  ::testing::AssertionResult started() {
    return started_ ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << error_;
  }

  void send(std::string_view bytes) {
    lastSent_ = std::string(bytes);
    EXPECT_TRUE(process_.send(bytes));
  }

  // Waits for the text to appear after whatever an earlier wait matched.
  ::testing::AssertionResult waitForText(std::string_view text) {
    const bool seen = process_.waitFor(
        [&] {
          const std::size_t at = process_.screen().find(text, matched_);
          if (at == std::string::npos) return false;
          matched_ = at + text.size();
          return true;
        },
        kDeadline);
    return seen ? ::testing::AssertionSuccess() : failure("no \"" + support::escaped(text) + "\"");
  }

  // Waits for the probe's end; then the whole screen must be `screen`.
  ::testing::AssertionResult endsWith(const Exit& expected, std::string_view screen) {
    if (!process_.waitFor([&] { return process_.ended() && process_.closed(); }, kDeadline)) {
      return failure("the probe did not end");
    }
    if (!(process_.exitInfo() == expected)) {
      return failure("ended with " + support::describeExit(process_.exitInfo()) + ", not " +
                     support::describeExit(expected));
    }
    if (process_.screen() != screen) {
      return failure("the screen differs: " + support::firstDifference(screen, process_.screen()));
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult ended(const Exit& expected) {
    if (!process_.waitForExit(kDeadline)) return failure("the probe did not end");
    if (process_.exitInfo() == expected) return ::testing::AssertionSuccess();
    return failure("ended with " + support::describeExit(process_.exitInfo()) + ", not " +
                   support::describeExit(expected));
  }

  // The program's mode while it runs, the one it found after its end.
  ::testing::AssertionResult inProgramMode() {
    return modeIs(support::programMode(process_.startMode()), "the program's mode");
  }
  ::testing::AssertionResult inOriginalMode() {
    return modeIs(process_.startMode(), "the mode it was found in");
  }

  ::testing::AssertionResult failure(const std::string& what) {
    return ::testing::AssertionFailure()
           << what << "\nlast sent: \"" << support::escaped(lastSent_) << "\"\nscreen so far:\n"
           << support::escapedLines(process_.screen());
  }

 private:
  ::testing::AssertionResult modeIs(const termios& wanted, const char* name) {
    const auto mode = process_.mode();
    if (mode && support::sameMode(*mode, wanted)) return ::testing::AssertionSuccess();
    return failure(std::string("the terminal is not in ") + name + ": " +
                   (mode ? support::describeMode(*mode) : "unreadable") + " instead of " +
                   support::describeMode(wanted));
  }

  support::PtyProcess process_;
  bool started_ = false;
  std::string error_;
  std::size_t matched_ = 0;
  std::string lastSent_;
};

// Reads what a pipe holds to its end, within the deadline.
std::string readToEnd(int fd) {
  std::string text;
  const auto deadline = support::Clock::now() + kDeadline;
  pollfd readable{fd, POLLIN, 0};
  while (support::Clock::now() < deadline) {
    if (::poll(&readable, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// Reads a pipe until `text` has come, within the deadline; returns all read.
std::string readUntil(int fd, std::string_view text) {
  std::string seen;
  pollfd readable{fd, POLLIN, 0};
  while (seen.find(text) == std::string::npos && ::poll(&readable, 1, 15000) > 0) {
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen;
}

TEST(ConsolePty, TheProgramsModeFromTheFirstOutputToTheEnd) {
  Probe probe({"int", "key", "key", "int"});
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.waitForText("probe\n"));
  EXPECT_TRUE(probe.inProgramMode()) << "from the first output on";
  ASSERT_TRUE(probe.waitForText("int? "));
  EXPECT_TRUE(probe.inProgramMode()) << "at a number read";
  probe.send("4");
  EXPECT_TRUE(probe.waitForText("4")) << "the program echoes what the number read takes";
  probe.send("2\r");
  ASSERT_TRUE(probe.waitForText("2\nint 42\n"));
  EXPECT_TRUE(probe.inProgramMode()) << "at a key read";
  // F10: the second code answers the next key read without a key.
  probe.send("\x1b[21~");
  ASSERT_TRUE(probe.waitForText("key 0\nkey 68\nint? "));
  probe.send("7\r");
  EXPECT_TRUE(probe.endsWith(exitStatus(0),
                             "probe\nint? 42\nint 42\nkey 0\nkey 68\nint? 7\nint 7\ndone\n"));
  EXPECT_TRUE(probe.inOriginalMode()) << "after the end";
}

// Everything typed at once, before the first read: each read takes its own
// part in order, a number line's echo stands after its prompt, and what a
// number read leaves of a line is the next read's.
TEST(ConsolePty, KeysAndLinesTypedAheadAreTakenInOrder) {
  Probe probe({"key", "int", "key", "key", "key", "int", "int", "key", "pause"});
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.waitForText("probe\n"));
  probe.send(std::string("a") + "12\r" + "\x03" + "\x1b[21~" + "34 56\r" + "\r" + "x");
  EXPECT_TRUE(probe.endsWith(exitStatus(0),
                             "probe\n"
                             "key 97\n"
                             "int? 12\nint 12\n"
                             "key 3\n"  // Ctrl+C at a key read is a key
                             "key 0\nkey 68\n"
                             "int? 34 56\nint 34\n"
                             "int? int 56\n"
                             "key 13\n"
                             "weiter mit bel.Taste..\npause 1\n"
                             "done\n"));
  EXPECT_TRUE(probe.inOriginalMode());
}

TEST(ConsolePty, NumbersFromARedirectedInputKeysFromTheTerminal) {
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  ASSERT_EQ(3, ::write(ends[1], "5\n6", 3));
  ::close(ends[1]);
  support::PtyProcess::Options options;
  options.standardInput = ends[0];
  Probe probe({"int", "key", "int", "int"}, options);
  ::close(ends[0]);
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.waitForText("int 5\n"));
  EXPECT_TRUE(probe.inProgramMode());
  probe.send("k");
  // The input ends inside 6, which is stored; then every read returns at once.
  EXPECT_TRUE(
      probe.endsWith(exitStatus(0), "probe\nint? int 5\nkey 107\nint? int 6\nint? int -1\ndone\n"));
}

// The echo of a typed line is the terminal's, whatever standard output is.
TEST(ConsolePty, TheEchoGoesToTheTerminal) {
  int out[2];
  ASSERT_EQ(0, ::pipe2(out, O_CLOEXEC));
  support::PtyProcess::Options options;
  options.standardOutput = out[1];
  Probe probe({"ready", "int"}, options);
  ::close(out[1]);
  ASSERT_TRUE(probe.started());
  // Typed before the program has the terminal, the terminal itself would echo.
  const std::string before = readUntil(out[0], "ready\n");
  probe.send("42\r");
  EXPECT_TRUE(probe.endsWith(exitStatus(0), "42\n"));
  EXPECT_EQ("probe\nready\nint? int 42\ndone\n", before + readToEnd(out[0]));
  ::close(out[0]);
}

// A closed terminal window, SIGHUP ignored: each number read meets the end of
// its input at once and stores nothing, and the run goes on (the key reads
// after a hang-up are the real program's hang-up table).
TEST(ConsolePty, HungUpTerminalEndsTheNumberReads) {
  int out[2];
  ASSERT_EQ(0, ::pipe2(out, O_CLOEXEC));
  support::PtyProcess::Options options;
  options.standardOutput = out[1];
  options.ignoreHangUp = true;
  options.captureStderr = true;
  Probe probe({"int", "int"}, options);
  ::close(out[1]);
  ASSERT_TRUE(probe.started());
  const std::string seen = readUntil(out[0], "int? ");
  ASSERT_NE(seen.find("int? "), std::string::npos) << support::escaped(seen);
  probe.process().hangUp();
  EXPECT_TRUE(probe.ended(exitStatus(0)));
  EXPECT_EQ("probe\nint? int -1\nint? int -1\ndone\n", seen + readToEnd(out[0]));
  ::close(out[0]);
}

// As in CI: no controlling terminal, standard input from /dev/null.
TEST(ConsoleWithoutTerminal, FirstKeyReadReportsOnceAndEndsWithOne) {
  const support::DetachedRun run =
      support::runWithoutTerminal(CONSOLE_PROBE, -1, kDeadline, {"pause", "key", "key"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exit, exitStatus(1)) << support::describeExit(run.exit);
  EXPECT_EQ("QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n", run.err);
  EXPECT_EQ("probe\nweiter mit bel.Taste..", run.out) << "the pause text, then nothing";
}

}  // namespace
