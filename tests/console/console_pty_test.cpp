// The console probe on a pseudo-terminal of its own, driven the way a user
// and other processes meet the program: keys, lines, signals, a hang-up.
// Every wait is on state (text on the screen, the terminal's mode), bounded
// by a generous deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(15);

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

bool keyMode(const termios& mode) { return (mode.c_lflag & ICANON) == 0; }

// Runs the probe with the given steps on a fresh pseudo-terminal.
class ProbeOnPty {
 public:
  struct Options {
    std::vector<std::string> steps;
    int standardInput = -1;     // a descriptor to give the probe as standard input
    bool ignoreHangup = false;  // as under nohup
  };

  explicit ProbeOnPty(const Options& options) {
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      if (options.ignoreHangup) std::signal(SIGHUP, SIG_IGN);
      if (options.standardInput >= 0) ::dup2(options.standardInput, STDIN_FILENO);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT must not leave a core behind
      std::vector<char*> argv{const_cast<char*>(CONSOLE_PROBE)};
      for (const std::string& step : options.steps) argv.push_back(const_cast<char*>(step.c_str()));
      argv.push_back(nullptr);
      ::execv(CONSOLE_PROBE, argv.data());
      ::_exit(127);
    }
    // Our own handle on the terminal keeps its mode readable after the probe has gone.
    if (pid_ > 0) slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }

  ~ProbeOnPty() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  bool started() const { return pid_ > 0 && slave_ >= 0; }
  pid_t pid() const { return pid_; }

  termios mode() const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return mode;
  }

  void send(std::string_view bytes) {
    lastSent_ = std::string(bytes);
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(master_, bytes.data(), bytes.size()));
  }

  // Waits for the text to appear after whatever an earlier wait matched.
  ::testing::AssertionResult waitForText(std::string_view text) {
    const auto deadline = Clock::now() + kDeadline;
    for (;;) {
      const std::size_t at = screen_.find(text, matched_);
      if (at != std::string::npos) {
        matched_ = at + text.size();
        return ::testing::AssertionSuccess();
      }
      if (Clock::now() > deadline) return failure("no \"" + escaped(text) + "\"");
      drain(20);
    }
  }

  ::testing::AssertionResult waitForMode(bool inKeyMode) {
    const auto deadline = Clock::now() + kDeadline;
    while (keyMode(mode()) != inKeyMode) {
      if (Clock::now() > deadline)
        return failure(inKeyMode ? "never in key mode" : "never back in line mode");
      drain(2);
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult waitForExit(int& status) {
    const auto deadline = Clock::now() + kDeadline;
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        reaped_ = true;
        return ::testing::AssertionSuccess();
      }
      if (done < 0 || Clock::now() > deadline) return failure("the probe did not end");
      drain(5);
    }
  }

  // The other end goes away, as when the terminal window is closed.
  void hangUp() {
    ::close(master_);
    master_ = -1;
  }

 private:
  void drain(int timeoutMs) {
    if (master_ < 0) {
      ::poll(nullptr, 0, timeoutMs);
      return;
    }
    pollfd readable{master_, POLLIN, 0};
    if (::poll(&readable, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count > 0) screen_.append(buffer, static_cast<std::size_t>(count));
  }

  ::testing::AssertionResult failure(const std::string& what) const {
    return ::testing::AssertionFailure()
           << what << "\nlast sent: \"" << escaped(lastSent_) << "\"\nscreen so far:\n"
           << escaped(screen_);
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  bool reaped_ = false;
  std::string screen_;
  std::size_t matched_ = 0;
  std::string lastSent_;
};

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TEST(ConsolePty, KeyModeOnlyWhileAKeyIsAwaited) {
  ProbeOnPty probe({{"int", "key", "key", "key", "key", "key", "int"}});
  ASSERT_TRUE(probe.started());

  ASSERT_TRUE(probe.waitForText("int? "));
  const termios lineMode = probe.mode();
  ASSERT_FALSE(keyMode(lineMode));
  EXPECT_TRUE(lineMode.c_lflag & ECHO);
  EXPECT_TRUE(lineMode.c_lflag & ISIG);
  EXPECT_TRUE(lineMode.c_iflag & ICRNL);
  probe.send("42\n");
  EXPECT_TRUE(probe.waitForText("42\r\n")) << "the terminal echoes a typed number";
  EXPECT_TRUE(probe.waitForText("int 42\r\n"));

  ASSERT_TRUE(probe.waitForMode(true));
  const termios raw = probe.mode();
  EXPECT_EQ(0u, raw.c_lflag & (ECHO | ISIG | IEXTEN));
  EXPECT_EQ(0u, raw.c_iflag & (IXON | ICRNL | INLCR | IGNCR));
  EXPECT_EQ(1, raw.c_cc[VMIN]);
  EXPECT_EQ(0, raw.c_cc[VTIME]);
  EXPECT_EQ(lineMode.c_oflag, raw.c_oflag) << "output keeps its line ends";
  probe.send("\x03");
  EXPECT_TRUE(probe.waitForText("key 3\r\n")) << "Ctrl+C is a key, not a signal";

  ASSERT_TRUE(probe.waitForMode(true));
  probe.send("\r");
  EXPECT_TRUE(probe.waitForText("key 13\r\n"));

  ASSERT_TRUE(probe.waitForMode(true));
  probe.send("\x1b");
  EXPECT_TRUE(probe.waitForText("key 27\r\n"));

  // F10: the second code answers the next read without a key.
  ASSERT_TRUE(probe.waitForMode(true));
  probe.send("\x1b[21~");
  EXPECT_TRUE(probe.waitForText("key 0\r\nkey 68\r\n"));

  ASSERT_TRUE(probe.waitForText("int? "));
  EXPECT_TRUE(sameMode(lineMode, probe.mode())) << "the line mode is back as it was";
  probe.send("7\n");
  EXPECT_TRUE(probe.waitForText("7\r\nint 7\r\ndone\r\n"));
  int status = 0;
  ASSERT_TRUE(probe.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ConsolePty, NumbersFromARedirectedInputKeysFromTheTerminal) {
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  ASSERT_EQ(3, ::write(ends[1], "5\n6", 3));
  ::close(ends[1]);
  ProbeOnPty probe({{"int", "key", "int", "int"}, ends[0]});
  ::close(ends[0]);
  ASSERT_TRUE(probe.started());
  EXPECT_TRUE(probe.waitForText("int 5\r\n"));
  ASSERT_TRUE(probe.waitForMode(true));
  probe.send("k");
  EXPECT_TRUE(probe.waitForText("key 107\r\n"));
  // The input ends inside 6, which is stored; then every read returns at once.
  EXPECT_TRUE(probe.waitForText("int 6\r\nint? int -1\r\ndone\r\n"));
  int status = 0;
  ASSERT_TRUE(probe.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ConsolePty, EndingSignalDuringAKeyReadRestoresTheMode) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(signal));
    ProbeOnPty probe({{"int", "key"}});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.waitForText("int? "));
    const termios lineMode = probe.mode();
    probe.send("1\n");
    ASSERT_TRUE(probe.waitForMode(true));
    ::kill(probe.pid(), signal);
    int status = 0;
    ASSERT_TRUE(probe.waitForExit(status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_TRUE(sameMode(lineMode, probe.mode()));
  }
}

TEST(ConsolePty, CtrlCAtANumberReadEndsTheProgram) {
  ProbeOnPty probe({{"int", "int"}});
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.waitForText("int? "));
  probe.send("\x03");
  int status = 0;
  ASSERT_TRUE(probe.waitForExit(status));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
}

// A closed terminal window: the reads must end the run, never spin on it.
TEST(ConsolePty, HungUpTerminalEndsTheRun) {
  struct Row {
    const char* name;
    std::vector<std::string> steps;
    bool ignoreHangup;
    bool keyRead;
    bool (*expected)(int status);
  };
  const Row rows[] = {
      {"key read, hang-up signal",
       {"key", "key"},
       false,
       true,
       [](int s) { return WIFSIGNALED(s) && WTERMSIG(s) == SIGHUP; }},
      {"key read, hang-up signal ignored",
       {"key", "key"},
       true,
       true,
       [](int s) { return WIFEXITED(s) && WEXITSTATUS(s) == 1; }},
      {"number reads, hang-up signal ignored",
       {"int", "int", "int"},
       true,
       false,
       [](int s) { return WIFEXITED(s) && WEXITSTATUS(s) == 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProbeOnPty probe({row.steps, -1, row.ignoreHangup});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(row.keyRead ? probe.waitForMode(true) : probe.waitForText("int? "));
    probe.hangUp();
    int status = 0;
    ASSERT_TRUE(probe.waitForExit(status));
    EXPECT_TRUE(row.expected(status)) << "status " << status;
  }
}

// Reads a descriptor to its end, within the deadline.
std::string readToEnd(int fd) {
  std::string text;
  const auto deadline = Clock::now() + kDeadline;
  pollfd readable{fd, POLLIN, 0};
  while (Clock::now() < deadline) {
    if (::poll(&readable, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// As in CI: no controlling terminal, standard input from /dev/null.
TEST(ConsoleWithoutTerminal, FirstKeyReadReportsOnceAndEndsWithOne) {
  int out[2];
  int err[2];
  ASSERT_EQ(0, ::pipe(out));
  ASSERT_EQ(0, ::pipe(err));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setsid();
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execl(CONSOLE_PROBE, CONSOLE_PROBE, "pause", "key", "key", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  const std::string standardError = readToEnd(err[0]);
  const std::string standardOutput = readToEnd(out[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  EXPECT_EQ("QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n", standardError);
  EXPECT_EQ("weiter mit bel.Taste..", standardOutput) << "the pause text, then nothing";
}

}  // namespace
