/*
 * Starts a program on a new pseudo-terminal, types into it, collects what it writes and reads
 * /proc to tell when it sleeps waiting for input. One thread serves both directions, so the wait
 * loops also drain output; otherwise a full buffer could stall the program. An exchange takes the
 * wake-up count first, then calls send, then waitUntilReading, which accepts a sleep only if the
 * count has risen. The child is reaped once and its exit kept for later calls. runDetached is a
 * separate path on pipes that shares the drain and exit helpers.
 */
#include "pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace soak {

namespace {

// Nothing is returned only when the open fails; a read error later on ends the text at what was
// read so far.
std::optional<std::string> readSmallFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(fd);
  return text;
}

std::optional<long> voluntarySwitches(pid_t pid) {
  const auto status = readSmallFile("/proc/" + std::to_string(pid) + "/status");
  if (!status) return std::nullopt;
  // The search includes the line end before the key, because "nonvoluntary_ctxt_switches:"
  // contains the same words and must not match. The 1 added below skips that line end, and strtol
  // skips the tab before the number.
  const std::string key = "voluntary_ctxt_switches:";
  const std::size_t at = status->find("\n" + key);
  if (at == std::string::npos) return std::nullopt;
  return std::strtol(status->c_str() + at + 1 + key.size(), nullptr, 10);
}

// drain relies on EAGAIN to know that nothing more is there, so a descriptor left blocking would
// hang it. Close-on-exec keeps the descriptor out of programs started later.
void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Appends what the descriptor holds now; false once it is closed on the far side.
bool drain(int fd, std::string& into, bool dropCarriageReturns) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      for (ssize_t i = 0; i < n; ++i) {
        // The terminal turns "\n" into "\r\n" on output, and dropping '\r' restores the plain line
        // end. A carriage return the program writes itself is lost in the same way.
        if (!dropCarriageReturns || buffer[i] != '\r') into.push_back(buffer[i]);
      }
      continue;
    }
    // A pipe reports its end as a read of 0, which gives false below just as EIO does; only EAGAIN
    // means still open.
    if (n < 0 && errno == EINTR) continue;
    // EIO: the terminal's slave side is closed by everyone.
    return n < 0 && errno == EAGAIN;
  }
}

// Returns early when a descriptor becomes ready or a signal arrives, so callers check their
// condition again in a loop. Entries with descriptor -1 are ignored by ppoll, which lets callers
// pass a closed side unchanged.
void sleepBriefly(const pollfd* fds, nfds_t count) {
  // Half a millisecond: the program's state is read from /proc in between.
  const timespec pause{0, 500000};
  ::ppoll(const_cast<pollfd*>(fds), count, &pause, nullptr);
}

// An exit with 3 gives status 3; a death by SIGINT gives signaled and status 2. exited is set in
// both cases and means that the process is over.
Exit toExit(int status) {
  Exit e;
  e.exited = true;
  if (WIFEXITED(status)) {
    e.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    e.signaled = true;
    e.status = WTERMSIG(status);
  }
  return e;
}

}  // namespace

std::optional<ProcessState> processState(pid_t pid) {
  // The count before and after must agree, or the program moved in between
  // and the reading says nothing.
  const std::string dir = "/proc/" + std::to_string(pid);
  const auto before = voluntarySwitches(pid);
  const auto call = readSmallFile(dir + "/syscall");
  const auto wchan = readSmallFile(dir + "/wchan");
  const auto after = voluntarySwitches(pid);
  // wchan may be missing: sleepsIn is then empty and waitsForInput stays false.
  if (!before || !call || !after) return std::nullopt;
  ProcessState s;
  s.wakeUps = *after;
  // Here only wakeUps is filled in, so the caller sees a program that is not waiting and asks
  // again.
  if (*before != *after || call->rfind("running", 0) == 0) return s;
  char* end = nullptr;
  // The file holds the call number in decimal, then its arguments in hex. On x86-64 "0 0x3 ..." is
  // a read (0) of descriptor 3, parsed from where the first strtol stopped.
  s.syscall = std::strtol(call->c_str(), &end, 10);
  if (s.syscall == SYS_read) {
    s.blockedInRead = true;
    s.readFd = static_cast<int>(std::strtol(end, nullptr, 16));
  }
  s.sleepsIn = wchan.value_or("");
  // A terminal read also sleeps on its way in (flushing the terminal's input
  // queue, taking its locks); only this sleep waits for the next byte.
  s.waitsForInput = s.blockedInRead && s.sleepsIn == "wait_woken";
  return s;
}

// Tries the detection on a forked child known to sit in a terminal read, since kernels and
// permissions differ in what /proc shows. The child is killed and reaped before the result is
// returned.
bool canWatchSystemCalls(std::string* seen) {
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    char byte;
    (void)::read(slave, &byte, 1);  // nobody types: waits for ever
    ::_exit(0);
  }
  ::close(slave);
  if (child < 0) {
    ::close(master);
    return false;
  }
  bool waits = false;
  std::optional<ProcessState> s;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!waits && Clock::now() < deadline) {
    s = processState(child);
    // An unreadable /proc will not improve by waiting, so the probe gives up before its five
    // seconds are over.
    if (!s) break;
    waits = s->waitsForInput;
    if (!waits) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (seen && s)
    *seen = "system call " + std::to_string(s->syscall) + ", sleeping in \"" + s->sleepsIn + "\"";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(master);
  return waits;
}

std::string describeMode(const termios& m) {
  std::string text;
  // Writes flags in the style of stty, with a minus for those that are off: "-icanon -echo isig
  // ...".
  const auto flag = [&](bool on, const char* name) {
    if (!text.empty()) text += ' ';
    if (!on) text += '-';
    text += name;
  };
  flag((m.c_lflag & ICANON) != 0, "icanon");
  flag((m.c_lflag & ECHO) != 0, "echo");
  flag((m.c_lflag & ISIG) != 0, "isig");
  flag((m.c_lflag & IEXTEN) != 0, "iexten");
  flag((m.c_iflag & IXON) != 0, "ixon");
  flag((m.c_iflag & ICRNL) != 0, "icrnl");
  flag((m.c_oflag & OPOST) != 0, "opost");
  flag((m.c_oflag & ONLCR) != 0, "onlcr");
  text += " vmin=" + std::to_string(m.c_cc[VMIN]) + " vtime=" + std::to_string(m.c_cc[VTIME]);
  return text;
}

// Compares field by field, so padding and the line discipline byte c_line play no part.
bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string escaped(std::string_view bytes, std::size_t limit, bool breakLines) {
  std::string out;
  std::size_t i = 0;
  // The limit applies to the printed text and is checked before each piece, so the last piece may
  // go past it. The closing note counts input bytes instead.
  while (i < bytes.size() && out.size() < limit) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    // Runs of 16 or more are shortened: 4000 times '1' becomes "<1 x 4000>", while 15 are written
    // out. The inner call gets a single byte, so it cannot come back to this branch.
    if (run >= 16) {
      char note[64];
      std::snprintf(note, sizeof note, "<%s x %zu>", escaped(bytes.substr(i, 1), 8, false).c_str(),
                    run);
      out += note;
      i += run;
      continue;
    }
    if (c == '\n') {
      out += breakLines ? "\\n\n" : "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
    ++i;
  }
  if (i < bytes.size()) out += "...(" + std::to_string(bytes.size() - i) + " more bytes)";
  return out;
}

std::string describeExit(const Exit& e) {
  if (!e.exited) return "still running";
  if (e.signaled)
    return std::string("ended by signal ") + std::to_string(e.status) + " (" +
           ::strsignal(e.status) + ")";
  return "exit status " + std::to_string(e.status);
}

PtyProcess::PtyProcess(const Options& options) {
  int slave = -1;
  // 25 rows by 80 columns.
  winsize size{25, 80, 0, 0};
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    std::abort();
  }
  // Taken before the program exists, so it cannot have switched anything yet.
  ::tcgetattr(master_, &startMode_);
  int errPipe[2] = {-1, -1};
  if (options.captureStderr && ::pipe(errPipe) != 0) std::abort();

  pid_ = ::fork();
  if (pid_ < 0) std::abort();
  // setsid comes first because only a session leader without a terminal can take the slave as its
  // controlling one. close_range follows the dup2 calls, which still need the higher descriptors.
  // An ignored SIGHUP stays ignored across exec.
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(options.standardInput >= 0 ? options.standardInput : slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(options.captureStderr ? errPipe[1] : slave, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::signal(SIGHUP, options.ignoreHangUp ? SIG_IGN : SIG_DFL);
    ::execl(options.binary.c_str(), options.binary.c_str(), static_cast<char*>(nullptr));
    // Standard error is already redirected, so this message arrives on the screen or in the
    // captured stderr.
    std::perror("exec");
    ::_exit(127);
  }
  ::close(slave);
  setNonBlocking(master_);
  if (options.captureStderr) {
    ::close(errPipe[1]);
    // The parent has closed its write end; otherwise reading this pipe would never report an end.
    stderrPipe_ = errPipe[0];
    setNonBlocking(stderrPipe_);
  }
}

PtyProcess::~PtyProcess() {
  // After a reap the pid may belong to another process, so the kill is sent only while the child
  // is still unreaped.
  if (!ended()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (stderrPipe_ >= 0) ::close(stderrPipe_);
}

std::optional<termios> PtyProcess::mode() const {
  termios m{};
  if (master_ < 0 || ::tcgetattr(master_, &m) != 0) return std::nullopt;
  return m;
}

// Key mode means that line-wise input (ICANON) is off. False also when the mode cannot be read, as
// after hangUp.
bool PtyProcess::inKeyMode() const {
  const auto m = mode();
  return m && (m->c_lflag & ICANON) == 0;
}

void PtyProcess::readOutput() {
  if (master_ >= 0) drain(master_, screen_, true);
}

void PtyProcess::readStderr() {
  if (stderrPipe_ >= 0) drain(stderrPipe_, stderr_, false);
}

std::string PtyProcess::stderrText() {
  readStderr();
  return stderr_;
}

// A write may take only part of the bytes, so the rest is offered again. After 20 seconds or on
// another error it returns without a report, and unsent keys are dropped.
void PtyProcess::send(std::string_view bytes) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!bytes.empty() && master_ >= 0 && Clock::now() < deadline) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    // The terminal's input is full: let the program read, and read its echo.
    readOutput();
    pollfd fd{master_, POLLOUT, 0};
    sleepBriefly(&fd, 1);
  }
}

bool PtyProcess::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    readOutput();
    readStderr();
    // Tested before the deadline, so even a zero timeout checks the condition once, on freshly
    // read output.
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    pollfd fds[2] = {{master_, POLLIN, 0}, {stderrPipe_, POLLIN, 0}};
    sleepBriefly(fds, 2);
  }
}

bool PtyProcess::waitUntilReading(long wakeUpsBefore, std::chrono::milliseconds timeout) {
  const bool reached = waitFor(
      [&] {
        if (ended()) return true;
        const auto s = processState(pid_);
        // Without the count, the sleep from before the keys were typed would pass for the answer.
        // With wakeUpsBefore 41, a sleep at 41 is the old one and a sleep at 42 is accepted; -1
        // accepts any.
        return s && s->waitsForInput && s->wakeUps > wakeUpsBefore;
      },
      timeout);
  // A read of the master that finds nothing first flushes what the terminal
  // still carries, so after this the screen holds all the program wrote.
  readOutput();
  readStderr();
  return reached;
}

// Const for callers, yet it reaps: the exit is stored in mutable members because waitpid delivers
// it only once.
bool PtyProcess::ended() const {
  if (reaped_) return true;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  exit_ = toExit(status);
  reaped_ = true;
  return true;
}

bool PtyProcess::waitForExit(std::chrono::milliseconds timeout) {
  return waitFor([&] { return ended(); }, timeout);
}

void PtyProcess::hangUp() {
  // Output still held by the terminal can no longer be read after the close. With master_ at -1,
  // send, mode and readOutput do nothing more, while screen_ keeps its text.
  readOutput();
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

DetachedRun runDetached(const std::string& binary, int standardInput,
                        std::chrono::milliseconds timeout) {
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::setsid();  // a new session without any terminal
    // /dev/null gives end of file at once, so a program that reads its input does not wait.
    const int in = standardInput >= 0 ? standardInput : ::open("/dev/null", O_RDONLY);
    ::dup2(in, STDIN_FILENO);
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  setNonBlocking(outPipe[0]);
  setNonBlocking(errPipe[0]);

  DetachedRun run;
  bool outOpen = true, errOpen = true;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (outOpen) outOpen = drain(outPipe[0], run.out, false);
    if (errOpen) errOpen = drain(errPipe[0], run.err, false);
    int status = 0;
    if (!run.finished && ::waitpid(pid, &status, WNOHANG) == pid) {
      run.finished = true;
      run.exit = toExit(status);
    }
    // The exit alone is not enough, as the pipes may still hold output. A descendant that keeps a
    // pipe open holds the loop until the deadline, with finished already true.
    if (run.finished && !outOpen && !errOpen) break;
    if (Clock::now() >= deadline) {
      // exit keeps its defaults for a killed run, so describeExit calls it "still running".
      if (!run.finished) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
      break;
    }
    // A pipe at its end would make ppoll return at once each time; -1 takes it out of the wait.
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                     {errOpen ? errPipe[0] : -1, POLLIN, 0}};
    sleepBriefly(fds, 2);
  }
  ::close(outPipe[0]);
  ::close(errPipe[0]);
  return run;
}

}  // namespace soak
