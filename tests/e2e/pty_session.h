#pragma once

// Runs the program under test as a user would meet it: on a pseudo-terminal
// that is its controlling terminal, or with no terminal at all.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace e2e {

using Clock = std::chrono::steady_clock;

// "exit status 0", "killed by signal 11", from a wait status.
std::string describeWaitStatus(int waitStatus);

class PtySession {
 public:
  PtySession() = default;
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  // A program still running is killed and reaped, so no test leaves one.
  ~PtySession();

  // Starts the program on a new 80x24 terminal in the usual cooked mode,
  // with a fixed environment.
  bool start(const std::string& program, std::string& error);

  // Takes what the program has written, waiting up to timeout for it.
  void pump(std::chrono::milliseconds timeout);
  // True once the program's side of the terminal is closed and all its
  // output has been read.
  bool closed() const { return closed_; }
  const std::string& raw() const { return raw_; }
  // The output with "\r\n" turned into "\n"; a "\r" at the very end waits for
  // its "\n".
  std::string screen() const;

  // The line discipline's mode, which the program switches for a key read.
  bool canonicalMode() const;

  bool send(const std::string& bytes);

  // After closed(): the wait status, or nothing if the program did not end
  // by the deadline.
  std::optional<int> waitForExit(Clock::time_point deadline);

 private:
  int master_ = -1;
  pid_t child_ = -1;
  bool closed_ = false;
  std::string raw_;
};

struct DetachedRun {
  std::string out;
  std::string err;
  std::optional<int> waitStatus;  // nothing: still running at the deadline
};

// Runs the program in a session of its own without a controlling terminal,
// standard input from /dev/null and both output streams into pipes.
bool runWithoutTerminal(const std::string& program, Clock::time_point deadline, DetachedRun& run,
                        std::string& error);

}  // namespace e2e
