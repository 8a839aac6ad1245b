#pragma once

// The real calculator on a pseudo-terminal, watched through the master side
// and through /proc: whether the terminal is in key mode, whether the program
// sits blocked in a read, what it has written. Linux only (/proc/<pid>/syscall).

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace soak {

using Clock = std::chrono::steady_clock;

// What /proc says the program is doing right now.
struct ProcessState {
  bool blockedInRead = false;  // asleep in read(2)
  // ... and there in the terminal's wait for input, not on a lock on the way
  bool waitsForInput = false;
  int readFd = -1;       // the descriptor of that read
  long syscall = -1;     // the system call it sleeps in, -1 when running
  long wakeUps = -1;     // voluntary context switches so far
  std::string sleepsIn;  // the kernel function it sleeps in (/proc/<pid>/wchan)
};

// Reads /proc/<pid>/status, syscall and wchan; nothing when the process is
// gone or the files cannot be read.
std::optional<ProcessState> processState(pid_t pid);

// Whether this system shows a child that waits for a terminal's input as
// waitsForInput; when not, says what it saw.
bool canWatchSystemCalls(std::string* seen = nullptr);

// Mode bits that matter to the user, for messages: "canonical echo ..." .
std::string describeMode(const termios& mode);
bool sameMode(const termios& a, const termios& b);

// Printable form of bytes for failure messages; long runs of one character
// are shortened ("<1 x 4000>"). A line end shows as \n, followed by a real one
// when breakLines is set.
std::string escaped(std::string_view bytes, std::size_t limit = 2000, bool breakLines = true);

// The program's exit, as waitpid reports it.
struct Exit {
  bool exited = false;
  int status = 0;  // exit status, or the signal that ended it
  bool signaled = false;
};
std::string describeExit(const Exit& e);

class PtyProcess {
 public:
  struct Options {
    std::string binary;
    int standardInput = -1;      // when >= 0: the program's stdin instead of the terminal
    bool captureStderr = false;  // stderr to a pipe, read with stderrText()
    bool ignoreHangUp = false;   // started as by nohup: SIGHUP ignored
  };

  explicit PtyProcess(const Options& options);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The terminal's mode before the program ran.
  const termios& startMode() const { return startMode_; }
  // The terminal's mode now, as the master side sees it.
  std::optional<termios> mode() const;
  bool inKeyMode() const;

  // Everything the program (and the terminal's echo) has written so far, with
  // the terminal's carriage returns taken out.
  const std::string& screen() const { return screen_; }
  std::string stderrText();

  // Writes bytes to the terminal as typed keys, reading its output meanwhile.
  void send(std::string_view bytes);

  // Waits, reading output, until `done` holds or the time is up; false then.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // Waits until the program has woken since `wakeUpsBefore` and sleeps again
  // in a read, or has ended; then takes in all its output. False on timeout.
  bool waitUntilReading(long wakeUpsBefore, std::chrono::milliseconds timeout);

  // Its current state; nothing once it has ended.
  std::optional<ProcessState> state() const { return ended() ? std::nullopt : processState(pid_); }

  // Reaps the program if it has ended.
  bool ended() const;
  const Exit& exitInfo() const { return exit_; }
  bool waitForExit(std::chrono::milliseconds timeout);

  // Closes the master side: the terminal hangs up.
  void hangUp();

 private:
  void readOutput();
  void readStderr();

  pid_t pid_ = -1;
  int master_ = -1;
  int stderrPipe_ = -1;
  termios startMode_{};
  std::string screen_;
  std::string stderr_;
  mutable Exit exit_;
  mutable bool reaped_ = false;
};

// A run without any controlling terminal: stdout and stderr on pipes.
struct DetachedRun {
  bool finished = false;  // false: it was still running at the timeout and was killed
  Exit exit;
  std::string out;
  std::string err;
};

// `standardInput` (when >= 0) becomes the program's stdin, else /dev/null.
DetachedRun runDetached(const std::string& binary, int standardInput,
                        std::chrono::milliseconds timeout);

}  // namespace soak
