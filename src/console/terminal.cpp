#include "terminal.h"

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console_texts.h"
#include "write_all.h"

namespace {

// The signals by which another process ends us; while the terminal is
// switched they must put its mode back first.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// Shared with the signal handler: written before the handler is installed,
// and `switched` tells it whether `savedMode` is to be put back.
int terminalFd = -1;
termios savedMode;
volatile std::sig_atomic_t switched = 0;

struct sigaction previousActions[kSignalCount];
bool handlerInstalled[kSignalCount];

void setMode(const termios& mode) {
  while (::tcsetattr(terminalFd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

// Only async-signal-safe calls: tcsetattr, sigaction, raise.
void onEndingSignal(int signal) {
  if (switched) ::tcsetattr(terminalFd, TCSANOW, &savedMode);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  // Blocked until the handler returns; then the default action ends the
  // process, so the parent sees it ended by this very signal.
  ::raise(signal);
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  for (int i = 0; i < kSignalCount; ++i) {
    handlerInstalled[i] = false;
    if (::sigaction(kEndingSignals[i], nullptr, &previousActions[i]) != 0) continue;
    // A signal the user chose to ignore (nohup) stays ignored.
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    handlerInstalled[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void restoreHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (handlerInstalled[i]) ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    handlerInstalled[i] = false;
  }
}

void restoreTerminal() {
  if (switched) setMode(savedMode);
  switched = 0;
  restoreHandlers();
}

// Without keys the menu could only be printed over and over; end the run.
[[noreturn]] void keyChannelFailed() {
  restoreTerminal();
  writeAll(STDERR_FILENO, kNoKeyConsoleText);
  std::exit(1);
}

void openTerminal() {
  if (terminalFd >= 0) return;
  // O_NOCTTY: a process without a terminal must not acquire one here.
  do {
    terminalFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (terminalFd < 0 && errno == EINTR);
  if (terminalFd < 0) keyChannelFailed();
}

// The key mode, from the saved mode. Output flags stay as they are, so text
// written meanwhile keeps its line ends.
termios keyMode(const termios& normal) {
  termios mode = normal;
  mode.c_lflag &= ~tcflag_t{ICANON};  // no line editing: each byte at once, no Enter needed
  mode.c_lflag &= ~tcflag_t{ECHO};    // keys are not shown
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

}  // namespace

KeyTerminal::KeyTerminal() {
  openTerminal();
  if (::tcgetattr(terminalFd, &savedMode) != 0) keyChannelFailed();
  installHandlers();
  switched = 1;
  const termios mode = keyMode(savedMode);
  // TCSANOW rather than TCSAFLUSH: keys typed ahead must not be dropped.
  if (::tcsetattr(terminalFd, TCSANOW, &mode) != 0) keyChannelFailed();
}

KeyTerminal::~KeyTerminal() { restoreTerminal(); }

int KeyTerminal::next(int timeoutMs) {
  if (timeoutMs >= 0) {
    // select rather than poll: poll cannot wait on /dev/tty everywhere (macOS).
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(terminalFd, &readable);
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int ready = ::select(terminalFd + 1, &readable, nullptr, nullptr, &timeout);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return kNone;
    if (ready < 0) keyChannelFailed();
  }
  for (;;) {
    unsigned char byte = 0;
    const ssize_t count = ::read(terminalFd, &byte, 1);
    if (count == 1) return byte;
    if (count < 0 && errno == EINTR) continue;
    keyChannelFailed();  // 0 or an error such as EIO: the terminal has hung up
  }
}
