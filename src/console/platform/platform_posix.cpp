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
#include <cstring>

#include "line_sources.h"
#include "platform.h"

namespace {

// The signals whose default action ends the process, beside the real-time
// ones: each puts the terminal's mode back first.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ, SIGXCPU,
    SIGVTALRM, SIGPROF, SIGABRT,   SIGSYS,  SIGTRAP, SIGBUS,  SIGSEGV, SIGFPE,  SIGILL,
#ifdef __linux__
    SIGPOLL,   SIGPWR,  SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

template <typename Action>
void forEachEndingSignal(Action&& action) {
  for (int s : kEndingSignals) action(s);
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) action(s);
#endif
}

// A fault the hardware raised: returning from the handler runs the
// instruction again, which then meets the action from before us.
bool isFault(int signal, const siginfo_t* info) {
  const bool faultSignal =
      signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
  return faultSignal && info != nullptr && info->si_code > 0;
}

// Shared with the signal handlers; all set before any handler is installed.
int terminalFd = -1;
termios foundMode;                         // to be put back: as the terminal was found
termios programMode;                       // ours, for the whole run
volatile std::sig_atomic_t switched = 0;   // programMode is (being) put in force
volatile std::sig_atomic_t wanted = 0;     // programMode is to be in force while we run
volatile std::sig_atomic_t continued = 0;  // continued since the last key wait looked
sigset_t guardedSignals;                   // the ending ones and the stop and continue signals
struct sigaction previousActions[NSIG];    // for the faults

// Bytes taken from the terminal's queue at a stop, so that the shell does not
// get them. Only the stop handler adds; only a read with the job signals
// blocked takes.
constexpr std::size_t kStashSize = 1 << 16;
unsigned char stash[kStashSize];
volatile std::size_t stashBegin = 0;
volatile std::size_t stashEnd = 0;

enum class Claim { kNotTried, kClaimed, kNoConsole };
Claim claim = Claim::kNotTried;

// The ending, stop and continue signals wait while this lives, so that none
// lands between a change of the mode and its note, or between a look at the
// stash and the wait that follows it.
class Guard {
 public:
  Guard() { ::sigprocmask(SIG_BLOCK, &guardedSignals, &before_); }
  ~Guard() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

// Only async-signal-safe calls from here to the handlers' end.
void setMode(const termios& mode) {
  while (::tcsetattr(terminalFd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

// Where it cannot be told (the terminal has hung up), there is no shell to
// wait for either.
bool inForeground() {
  const pid_t group = ::tcgetpgrp(terminalFd);
  return group < 0 || group == ::getpgrp();
}

// A number line in overwrite mode shows an underline cursor (DECSCUSR 4);
// the terminal's own shape (0) comes back with the terminal's mode.
volatile std::sig_atomic_t overwriteCursor = 0;

void writeCursorShape(bool overwrite) {
  static constexpr char kUnderline[] = "\x1b[4 q";
  static constexpr char kOwnShape[] = "\x1b[0 q";
  const char* shape = overwrite ? kUnderline : kOwnShape;
  [[maybe_unused]] const ssize_t written = ::write(terminalFd, shape, sizeof kUnderline - 1);
}

void switchBack() {
  if (switched && overwriteCursor) writeCursorShape(false);
  if (switched) setMode(foundMode);
  switched = 0;
}

// Noted before it is done: a signal inside the switch then puts it back.
void switchToProgramMode() {
  switched = 1;
  setMode(programMode);
  if (overwriteCursor) writeCursorShape(true);
}

void setDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
}

void onEndingSignal(int signal, siginfo_t* info, void*) {
  wanted = 0;
  switchBack();
  if (isFault(signal, info)) {
    ::sigaction(signal, &previousActions[signal], nullptr);
    return;
  }
  setDefaultAction(signal);
  // Blocked until the handler returns; then the default action ends the
  // process, so the parent sees it ended by this very signal.
  ::raise(signal);
}

// What is typed ahead stays ours: the shell would take it as commands.
void stashWaitingInput() {
  std::size_t begin = stashBegin;
  std::size_t end = stashEnd;
  if (begin > 0) {
    std::memmove(stash, stash + begin, end - begin);
    end -= begin;
    begin = 0;
  }
  while (end < kStashSize) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(terminalFd, &set);
    timeval now{0, 0};
    if (::select(terminalFd + 1, &set, nullptr, nullptr, &now) <= 0) break;
    const ssize_t count = ::read(terminalFd, stash + end, kStashSize - end);
    if (count <= 0) break;
    end += static_cast<std::size_t>(count);
  }
  stashBegin = begin;
  stashEnd = end;
}

void onStopSignal(int signal);

struct sigaction stopAction() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  // No SA_RESTART: an interrupted wait for keys looks at the stash first.
  action.sa_mask = guardedSignals;
  return action;
}

// The shell gets its terminal back as it left it while we are stopped.
void onStopSignal(int signal) {
  const int savedErrno = errno;
  if (switched) stashWaitingInput();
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
  // The continue handler runs next and takes the terminal again.
  errno = savedErrno;
}

// Continued after any stop, SIGSTOP included: the shell may have set its own
// mode. Only in the foreground is the terminal ours to set; in the background
// the next wait for keys stops until the shell brings us back.
void onContinue(int) {
  const int savedErrno = errno;
  continued = 1;
  if (wanted) {
    if (inForeground()) {
      switchToProgramMode();
    } else {
      switched = 0;
    }
  }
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
  previousActions[signal] = previous;
  ::sigaction(signal, &action, nullptr);
}

// A crash by stack overflow needs a stack of its own for the handler.
void ensureSignalStack() {
  static char signalStack[1 << 16];
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours{};
  ours.ss_sp = signalStack;
  ours.ss_size = sizeof signalStack;
  ::sigaltstack(&ours, nullptr);
}

void installHandlers() {
  sigemptyset(&guardedSignals);
  forEachEndingSignal([](int s) { sigaddset(&guardedSignals, s); });
  sigaddset(&guardedSignals, SIGTSTP);
  sigaddset(&guardedSignals, SIGCONT);
  ensureSignalStack();
  struct sigaction ending {};
  ending.sa_sigaction = onEndingSignal;
  ending.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ending.sa_mask = guardedSignals;
  forEachEndingSignal([&](int s) { installHandler(s, ending); });
  installHandler(SIGTSTP, stopAction());
  struct sigaction continuing {};
  continuing.sa_handler = onContinue;
  continuing.sa_mask = guardedSignals;
  ::sigaction(SIGCONT, &continuing, nullptr);
  struct sigaction resizing {};
  resizing.sa_handler = onResize;
  resizing.sa_flags = SA_RESTART;
  sigemptyset(&resizing.sa_mask);
  ::sigaction(SIGWINCH, &resizing, nullptr);
}

void restoreAtExit() {
  const Guard guard;
  wanted = 0;
  switchBack();
}

// In the background the terminal is the shell's: we stop, as SIGTTOU would
// make us (even where the user ignores it), until we are in the foreground.
// False when nobody can bring us back (an orphaned process group).
bool stopUntilContinued() {
  struct sigaction previous {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(SIGTTOU, &byDefault, &previous);
  sigset_t outputStop;
  sigemptyset(&outputStop);
  sigaddset(&outputStop, SIGTTOU);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &outputStop, &before);
  ::raise(SIGTTOU);  // stops here, unless the group is orphaned
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTTOU, &previous, nullptr);
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  if (!sigismember(&pending, SIGCONT)) return false;
  // Let the continue handler run now rather than in the next wait.
  sigset_t continueOnly;
  sigemptyset(&continueOnly);
  sigaddset(&continueOnly, SIGCONT);
  ::sigprocmask(SIG_UNBLOCK, &continueOnly, nullptr);
  ::sigprocmask(SIG_BLOCK, &continueOnly, nullptr);
  return true;
}

// With the guard held: the program's mode in force, if it can be.
void takeTheTerminal() {
  while (wanted && !switched) {
    if (inForeground()) {
      switchToProgramMode();
    } else if (!stopUntilContinued()) {
      return;
    }
  }
}

// With the guard held, before every wait for the terminal.
void afterAnyContinue() {
  takeTheTerminal();
  if (continued) {
    continued = 0;
    if (switched) reprintLineInProgress();
  }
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

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Found in our own mode, the terminal belongs to another instance of us that
// will not put it back after us: leave it in a usable line mode instead.
termios modeToPutBack(const termios& found) {
  if (!sameMode(makeProgramMode(found), found)) return found;
  termios mode = found;
  mode.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  mode.c_iflag |= ICRNL;
  mode.c_iflag &= ~tcflag_t{INLCR | IGNCR};
  mode.c_oflag |= OPOST | ONLCR;
  return mode;
}

enum class Ready { kFirst, kSecond, kTimedOut, kInterrupted };

// Waits until `first` (or `second`, when >= 0) is ready to read, up to
// timeoutMs or, when it is negative, as long as it takes, with the signal
// mask `during`. When both are ready, `second` is told. pselect rather than poll: poll cannot wait
// on /dev/tty everywhere (macOS).
Ready waitForInput(int first, int second, int timeoutMs, const sigset_t& during) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(first, &set);
  if (second >= 0) FD_SET(second, &set);
  const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
  const int ready = ::pselect((first > second ? first : second) + 1, &set, nullptr, nullptr,
                              timeoutMs < 0 ? nullptr : &timeout, &during);
  if (ready < 0 && errno == EINTR) return Ready::kInterrupted;
  // Any other failure (a closed descriptor) is for the read to tell.
  if (ready < 0) return Ready::kFirst;
  if (ready == 0) return Ready::kTimedOut;
  return second >= 0 && FD_ISSET(second, &set) ? Ready::kSecond : Ready::kFirst;
}

void waitUntilWritable(int fd) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  ::select(fd + 1, nullptr, &set, nullptr, nullptr);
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
      waitUntilWritable(fd);
    } else {
      return false;
    }
  }
  return true;
}

// The bytes stashed at a stop, before any new ones: they were typed first.
std::ptrdiff_t fromStash(unsigned char* buffer, std::size_t capacity) {
  const std::size_t begin = stashBegin;
  std::size_t count = stashEnd - begin;
  if (count > capacity) count = capacity;
  std::memcpy(buffer, stash + begin, count);
  stashBegin = begin + count;
  return static_cast<std::ptrdiff_t>(count);
}

// With the guard held and the terminal ready, or nearly: it is opened
// non-blocking, so a byte another reader of the terminal takes between the
// wait and the read must not leave us blocked in the read. kTimedOut when
// that happened.
std::ptrdiff_t readTerminal(unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(terminalFd, buffer, capacity);
    if (count > 0) return count;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && wouldBlock(errno)) return ConsoleBytes::kTimedOut;
    return ConsoleBytes::kGone;  // 0 or an error such as EIO: the terminal has hung up
  }
}

// Opens the terminal above the standard descriptors: a closed standard
// stream must stay closed, not become the terminal.
int openTerminal() {
  int fd;
  do {
    // O_NOCTTY: a process without a terminal must not acquire one here.
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return above;
}

}  // namespace

namespace platform {

bool claimConsole() {
  if (claim != Claim::kNotTried) return claim == Claim::kClaimed;
  claim = Claim::kNoConsole;
  terminalFd = openTerminal();
  if (terminalFd < 0) return false;
  termios found;
  if (::tcgetattr(terminalFd, &found) != 0) return false;
  foundMode = modeToPutBack(found);
  programMode = makeProgramMode(found);
  std::atexit(restoreAtExit);
  installHandlers();
  wanted = 1;
  {
    // TCSANOW rather than TCSAFLUSH: keys typed ahead must not be dropped.
    const Guard guard;
    takeTheTerminal();
  }
  claim = Claim::kClaimed;
  return true;
}

std::ptrdiff_t readConsoleBytes(unsigned char* buffer, std::size_t capacity, int timeoutMs) {
  if (claim != Claim::kClaimed) return ConsoleBytes::kGone;
  const Guard guard;
  for (;;) {
    afterAnyContinue();
    if (stashEnd > stashBegin) return fromStash(buffer, capacity);
    const Ready ready = waitForInput(terminalFd, -1, timeoutMs, guard.before());
    if (ready == Ready::kInterrupted) continue;
    if (ready == Ready::kTimedOut) return ConsoleBytes::kTimedOut;
    const std::ptrdiff_t count = readTerminal(buffer, capacity);
    if (count != ConsoleBytes::kTimedOut) return count;
  }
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

void showOverwriteCursor(bool overwrite) {
  if (claim != Claim::kClaimed) return;
  Guard guard;
  overwriteCursor = overwrite ? 1 : 0;
  if (switched) writeCursorShape(overwrite);
}

bool standardInputIsConsole() {
  static const bool isTerminal = ::isatty(STDIN_FILENO) == 1;
  return isTerminal;
}

RedirectedRead readStandardInput(char* buffer, std::size_t capacity, unsigned char* keyRoom,
                                 std::size_t keyRoomSize) {
  const bool console = claim == Claim::kClaimed;
  // The terminal is watched too, while its keys have room to wait. (The
  // caller gives none once it has hung up: a hung-up terminal is always
  // "ready".)
  const bool watched = console && keyRoomSize > 0;
  for (;;) {
    {
      const Guard guard;
      if (console) afterAnyContinue();
      if (watched && stashEnd > stashBegin) return {0, fromStash(keyRoom, keyRoomSize)};
      const Ready ready = waitForInput(STDIN_FILENO, watched ? terminalFd : -1, -1, guard.before());
      if (ready == Ready::kSecond) {
        const std::ptrdiff_t count = readTerminal(keyRoom, keyRoomSize);
        if (count != ConsoleBytes::kTimedOut) return {0, count};
        continue;
      }
      if (ready != Ready::kFirst) continue;
    }
    const ssize_t count = ::read(STDIN_FILENO, buffer, capacity);
    if (count > 0) return {static_cast<std::size_t>(count), 0};
    if (count < 0 && (errno == EINTR || wouldBlock(errno))) continue;
    return {};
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
