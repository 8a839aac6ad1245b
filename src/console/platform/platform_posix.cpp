// The console on POSIX systems: the controlling terminal for keys and typed
// lines, file descriptors 0, 1 and 2 for the standard streams.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "key_stream.h"
#include "platform.h"

namespace {

// The signals by which another process (or a hang-up) ends us: each puts the
// terminal's mode back first.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};

// Shared with the signal handlers; all set before any handler is installed.
int terminalFd = -1;
termios foundMode;                        // as the terminal was when we claimed it
termios programMode;                      // ours, for the whole run
volatile std::sig_atomic_t switched = 0;  // programMode is in force
volatile std::sig_atomic_t wanted = 0;    // programMode is to be in force while we run

enum class Claim { kNotTried, kClaimed, kNoConsole };
Claim claim = Claim::kNotTried;

// Only async-signal-safe calls from here to the handlers' end.
void setMode(const termios& mode) {
  while (::tcsetattr(terminalFd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

void switchBack() {
  if (switched) setMode(foundMode);
  switched = 0;
}

void switchToProgramMode() {
  setMode(programMode);
  switched = 1;
}

void setDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
}

void onEndingSignal(int signal) {
  wanted = 0;
  switchBack();
  setDefaultAction(signal);
  // Blocked until the handler returns; then the default action ends the
  // process, so the parent sees it ended by this very signal.
  ::raise(signal);
}

void onStopSignal(int signal);

struct sigaction stopAction() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  return action;
}

// The shell gets its terminal back as it left it while we are stopped.
void onStopSignal(int signal) {
  const int savedErrno = errno;
  switchBack();
  setDefaultAction(signal);
  sigset_t stopOnly;
  sigemptyset(&stopOnly);
  sigaddset(&stopOnly, signal);
  ::raise(signal);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &stopOnly, &before);  // we stop here
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  const struct sigaction again = stopAction();
  ::sigaction(signal, &again, nullptr);
  if (wanted) switchToProgramMode();
  errno = savedErrno;
}

// Continued after any stop, SIGSTOP included: the shell may have set its own mode.
void onContinue(int) {
  const int savedErrno = errno;
  if (wanted) switchToProgramMode();
  errno = savedErrno;
}

// The terminal's size has changed: its width is asked for again at the next key.
volatile std::sig_atomic_t resized = 1;

void onResize(int) { resized = 1; }

void installHandler(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0) return;
  // A signal the user chose to ignore (nohup, no job control) stays ignored.
  if (previous.sa_handler == SIG_IGN) return;
  ::sigaction(signal, &action, nullptr);
}

void installHandlers() {
  struct sigaction ending {};
  ending.sa_handler = onEndingSignal;
  sigemptyset(&ending.sa_mask);
  for (int s : kEndingSignals) sigaddset(&ending.sa_mask, s);
  for (int s : kEndingSignals) installHandler(s, ending);
  installHandler(SIGTSTP, stopAction());
  struct sigaction continuing {};
  continuing.sa_handler = onContinue;
  continuing.sa_flags = SA_RESTART;
  sigemptyset(&continuing.sa_mask);
  ::sigaction(SIGCONT, &continuing, nullptr);
  struct sigaction resizing {};
  resizing.sa_handler = onResize;
  resizing.sa_flags = SA_RESTART;
  sigemptyset(&resizing.sa_mask);
  ::sigaction(SIGWINCH, &resizing, nullptr);
}

void restoreAtExit() {
  wanted = 0;
  switchBack();
}

// The program's mode, from the mode found. Output flags stay as they are, so
// text keeps its line ends.
termios makeProgramMode(const termios& found) {
  termios mode = found;
  mode.c_lflag &= ~tcflag_t{ICANON};  // no line editing: each byte at once, no Enter needed
  mode.c_lflag &= ~tcflag_t{ECHO};    // the program echoes number lines itself, as it takes them
  mode.c_lflag &= ~tcflag_t{ISIG};    // Ctrl+C, Ctrl+\, Ctrl+Z arrive as 3, 28, 26, not as signals
  mode.c_lflag &= ~tcflag_t{IEXTEN};  // Ctrl+V and Ctrl+O arrive as codes too, not as editing
  mode.c_iflag &= ~tcflag_t{IXON};    // Ctrl+S and Ctrl+Q arrive as codes, not as flow control
  mode.c_iflag &= ~tcflag_t{ICRNL};   // Enter stays 13 instead of becoming 10
  mode.c_iflag &= ~tcflag_t{INLCR};   // Ctrl+J stays 10 instead of becoming 13
  mode.c_iflag &= ~tcflag_t{IGNCR};   // 13 is never dropped
  mode.c_iflag &= ~tcflag_t{ISTRIP};  // all eight bits, for UTF-8
  mode.c_cc[VMIN] = 1;                // a read returns after one byte
  mode.c_cc[VTIME] = 0;               // and waits for it without a timer
  return mode;
}

// Waits until fd is ready to read (or write), up to timeoutMs or, when it is
// negative, as long as it takes. select rather than poll: poll cannot wait on
// /dev/tty everywhere (macOS). False on timeout or interruption.
bool waitUntilReady(int fd, bool forWriting, int timeoutMs) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int ready = ::select(fd + 1, forWriting ? nullptr : &set, forWriting ? &set : nullptr,
                             nullptr, timeoutMs < 0 ? nullptr : &timeout);
  return ready > 0;
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A descriptor inherited non-blocking must not make us lose text: on EAGAIN
// we wait until it takes more.
bool writeAll(int fd, std::string_view text) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written > 0) {
      next += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && wouldBlock(errno)) {
      waitUntilReady(fd, true, -1);
    } else {
      return false;
    }
  }
  return true;
}

class TerminalBytes final : public ConsoleBytes {
 public:
  std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int timeoutMs) override {
    if (timeoutMs >= 0 && !waitUntilReady(terminalFd, false, timeoutMs)) return kTimedOut;
    for (;;) {
      const ssize_t count = ::read(terminalFd, buffer, capacity);
      if (count > 0) return count;
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && wouldBlock(errno)) {
        waitUntilReady(terminalFd, false, -1);
        continue;
      }
      return kGone;  // 0 or an error such as EIO: the terminal has hung up
    }
  }
};

constinit TerminalBytes terminalBytes;
constinit KeyStream keys;

}  // namespace

namespace platform {

bool claimConsole() {
  if (claim != Claim::kNotTried) return claim == Claim::kClaimed;
  claim = Claim::kNoConsole;
  // O_NOCTTY: a process without a terminal must not acquire one here.
  do {
    terminalFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (terminalFd < 0 && errno == EINTR);
  if (terminalFd < 0) return false;
  if (::tcgetattr(terminalFd, &foundMode) != 0) return false;
  programMode = makeProgramMode(foundMode);
  std::atexit(restoreAtExit);
  installHandlers();
  wanted = 1;
  // TCSANOW rather than TCSAFLUSH: keys typed ahead must not be dropped.
  switchToProgramMode();
  claim = Claim::kClaimed;
  return true;
}

bool nextKeyEvent(KeyEvent& event) {
  return claim == Claim::kClaimed && keys.next(terminalBytes, event);
}

void echoToConsole(std::string_view text) {
  if (claim == Claim::kClaimed) writeAll(terminalFd, text);
}

// Asked only after a SIGWINCH, so that a key costs no extra system call.
std::size_t consoleWidth() {
  static std::size_t width = 0;
  if (claim != Claim::kClaimed || !resized) return width;
  resized = 0;
  winsize size{};
  if (::ioctl(terminalFd, TIOCGWINSZ, &size) == 0) width = size.ws_col;
  return width;
}

bool standardInputIsConsole() {
  static const bool isTerminal = ::isatty(STDIN_FILENO) == 1;
  return isTerminal;
}

std::size_t readStandardInput(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, capacity);
    if (count > 0) return static_cast<std::size_t>(count);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && wouldBlock(errno)) {
      waitUntilReady(STDIN_FILENO, false, -1);
      continue;
    }
    return 0;
  }
}

bool writeStandardOutput(std::string_view text) { return writeAll(STDOUT_FILENO, text); }

void writeStandardError(std::string_view text) { writeAll(STDERR_FILENO, text); }

void exitProgram(int status) {
  restoreAtExit();
  std::exit(status);
}

void endByInterrupt() {
  restoreAtExit();
  setDefaultAction(SIGINT);
  sigset_t interruptOnly;
  sigemptyset(&interruptOnly);
  sigaddset(&interruptOnly, SIGINT);
  ::sigprocmask(SIG_UNBLOCK, &interruptOnly, nullptr);
  ::raise(SIGINT);
  std::_Exit(128 + SIGINT);  // not reached
}

}  // namespace platform
