/*
 * Runs a program under test in a child process and collects its output and wait status. PtySession
 * works on a terminal: start() forks the program onto it, then pump() gathers bytes in raw_ until
 * closed_ is set, while send() writes input and screen() derives text from raw_.
 * runWithoutTerminal() does a whole run in one call over two pipes. Both build an ExecImage before
 * fork() and reap the child through the same helpers.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace e2e {

namespace {

// The program's argument vector and a fixed environment, prepared before
// fork() because the child may only make async-signal-safe calls until exec.
class ExecImage {
 public:
  // envp_ and argv_ point into this object's own strings, so a copy of it would still point into
  // the original.
  explicit ExecImage(const std::string& program) : program_(program) {
    strings_ = {"TERM=xterm", "LANG=C", "PATH=/usr/bin:/bin"};
    // Sanitizer settings of the CI run must reach the program under test too.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) {
        strings_.push_back(std::string(name) + "=" + value);
      }
    }
    // Pointers are taken only once strings_ is complete, because a later push_back could move the
    // strings.
    for (std::string& s : strings_) envp_.push_back(s.data());
    envp_.push_back(nullptr);
    argv_ = {program_.data(), nullptr};
  }

  // Runs in the child: default signal handling, then the program.
  [[noreturn]] void exec() {
    // A blocked or ignored signal stays so across execve, so whatever the test runner set would
    // otherwise reach the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig :
         {SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD}) {
      sigaction(sig, &dfl, nullptr);
    }
    execve(program_.c_str(), argv_.data(), envp_.data());
    // Reached only if execve failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent; 127 is the status a shell gives for a command it cannot find.
    _exit(127);
  }

 private:
  std::string program_;
  std::vector<std::string> strings_;
  std::vector<char*> envp_;
  std::vector<char*> argv_;
};

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Looks at least once, even when the deadline has passed, then about every millisecond. Nothing
// means either that time ran out or that waitpid failed.
std::optional<int> reapBy(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) return status;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Waits without a deadline, as SIGKILL cannot be caught; the wait keeps the child from staying a
// zombie.
void killAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

int pollMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // poll() takes a negative timeout as no limit, so a past deadline must become 0.
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

std::string describeWaitStatus(int waitStatus) {
  if (WIFEXITED(waitStatus)) {
    return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
  }
  if (WIFSIGNALED(waitStatus)) {
    return "killed by signal " + std::to_string(WTERMSIG(waitStatus));
  }
  return "wait status " + std::to_string(waitStatus);
}

PtySession::~PtySession() {
  // The test also protects against -1, which kill() would take as every process it may signal.
  if (child_ > 0) killAndReap(child_);
  if (master_ >= 0) close(master_);
}

bool PtySession::start(const std::string& program, std::string& error) {
  // O_NOCTTY keeps the terminal from becoming the test runner's own, and O_CLOEXEC keeps the
  // master side out of the program.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) {
    error = errnoText("posix_openpt");
    return false;
  }
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
      ptsname_r(master_, name, sizeof name) != 0) {
    error = errnoText("grantpt/unlockpt/ptsname_r");
    return false;
  }
  int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = errnoText(name);
    return false;
  }

  // The cooked mode of an ordinary login terminal, whatever the defaults:
  // Enter becomes "\n" and is echoed, "\n" is shown as "\r\n".
  termios mode{};
  tcgetattr(slave, &mode);
  mode.c_iflag |= ICRNL;
  mode.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR | IXON);
  mode.c_oflag |= OPOST | ONLCR;
  mode.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  tcsetattr(slave, TCSANOW, &mode);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  // Set before fork(), so the program finds the right size from its first look.
  ioctl(master_, TIOCSWINSZ, &size);

  ExecImage image(program);
  child_ = fork();
  if (child_ < 0) {
    error = errnoText("fork");
    close(slave);
    return false;
  }
  if (child_ == 0) {
    // A session of its own with the terminal as its controlling terminal,
    // so that /dev/tty is this terminal.
    setsid();
    // Only a session leader without a controlling terminal can take one, so setsid() has to come
    // first.
    ioctl(slave, TIOCSCTTY, 0);
    // The copies made by dup2 lack the close-on-exec flag, so 0, 1 and 2 survive exec while slave
    // itself is closed.
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    image.exec();
  }
  // Our copy must go, or the terminal never reports the program's end.
  close(slave);
  // Without O_NONBLOCK the read loop in pump() would block once the output is drained, instead of
  // ending on EAGAIN.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PtySession::pump(std::chrono::milliseconds timeout) {
  if (closed_) return;
  pollfd p{master_, POLLIN, 0};
  // Waits only for the first bytes; the loop below then takes all that is there. A hang-up also
  // counts as ready, which is how the read that sets closed_ is reached.
  int ready = poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      raw_.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    closed_ = true;  // EIO: every descriptor of the program's side is closed
    return;
  }
}

std::string PtySession::screen() const {
  std::string text;
  text.reserve(raw_.size());
  for (std::size_t i = 0; i < raw_.size(); ++i) {
    if (raw_[i] == '\r') {
      // While output may still come, a final "\r" is held back: "a\r" shows as "a", and becomes
      // "a\n" once "\n" arrives. After closing it is kept.
      if (i + 1 == raw_.size() && !closed_) break;
      if (i + 1 < raw_.size() && raw_[i + 1] == '\n') continue;
    }
    text += raw_[i];
  }
  return text;
}

bool PtySession::canonicalMode() const {
  termios mode{};
  // If the mode cannot be read, it is reported as canonical.
  if (tcgetattr(master_, &mode) != 0) return true;
  return (mode.c_lflag & ICANON) != 0;
}

bool PtySession::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so done marks where the next one goes on.
    ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

std::optional<int> PtySession::waitForExit(Clock::time_point deadline) {
  std::optional<int> status = reapBy(child_, deadline);
  // Once reaped, the pid may be given to another process; -1 stops the destructor from killing
  // that one.
  if (status) child_ = -1;
  return status;
}

// False means the run could not be set up. A program that fails or overruns the deadline still
// gives true, with the outcome in run.
bool runWithoutTerminal(const std::string& program, Clock::time_point deadline, DetachedRun& run,
                        std::string& error) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    error = errnoText("pipe2");
    return false;
  }
  int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (devNull < 0) {
    error = errnoText("/dev/null");
    return false;
  }
  ExecImage image(program);
  pid_t child = fork();
  if (child < 0) {
    error = errnoText("fork");
    return false;
  }
  if (child == 0) {
    setsid();  // leaves the controlling terminal behind, if there was one
    dup2(devNull, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    image.exec();
  }
  close(devNull);
  // While the parent holds the write ends, read() would not report the end of output.
  close(out[1]);
  close(err[1]);

  // A program that prints its menu for ever must not fill memory.
  constexpr std::size_t kEnough = 1 << 20;
  pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sink[2] = {&run.out, &run.err};
  int openPipes = 2;
  // The size is checked between rounds, and a round adds at most 4096 bytes per pipe, so the total
  // can pass kEnough slightly.
  while (openPipes > 0 && Clock::now() < deadline && run.out.size() + run.err.size() < kEnough) {
    if (poll(p, 2, pollMs(deadline)) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (p[i].fd < 0 || p[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(p[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sink[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(p[i].fd);
        // poll() skips negative descriptors and clears their revents, so the other pipe can go on
        // alone.
        p[i].fd = -1;
        --openPipes;
      }
    }
  }
  // Pipes are still open here if the time or size limit ended the loop. With the read ends gone, a
  // program that keeps printing gets SIGPIPE, whose default action ends it.
  for (pollfd& q : p) {
    if (q.fd >= 0) close(q.fd);
  }
  run.waitStatus = reapBy(child, deadline);
  // An empty waitStatus stays empty after the kill, which tells the caller that the program did
  // not end by itself.
  if (!run.waitStatus) killAndReap(child);
  return true;
}

}  // namespace e2e
