/*
 * Runs the page in a node driver and keeps what it last reported. start() launches the driver and
 * waits for "ready"; send() and pump() then each write one line through command() and read one
 * answer through readLine(). The answers are matched to commands by order alone, so each must be
 * read before the next command goes out. pump() turns the answer into state, exit status and
 * screen, and failures after the start leave their reason in error_.
 */
#include "browser_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <thread>

#ifndef QUOVAL_PAGE_SESSION_SCRIPT
#error "QUOVAL_PAGE_SESSION_SCRIPT must name web/tests/page_session.mjs"
#endif

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Starting Chromium and loading the page; generous for a loaded CI machine.
constexpr auto kStartTimeout = std::chrono::seconds(60);
// An answer to a command beyond the wait it asks for.
constexpr auto kAnswerSlack = std::chrono::seconds(20);

std::string hexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type keeps both indexes within 0 to 15 for bytes above 0x7f too; "\r" becomes
  // "0d".
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Two digits make one byte, so an odd length is refused before `bytes` is touched. The text "410a"
// gives "A" and a line end.
bool bytesOfHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // Both digits must be used up: for "4 " from_chars reports success but stops one short.
    if (error != std::errc{} || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

// Returns true only when all of the text is written; a signal in between just repeats the write.
bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

BrowserSession::~BrowserSession() {
  if (toDriver_ >= 0) {
    // The result does not matter here: if the driver has gone, the wait below finds that out.
    writeAll(toDriver_, "quit\n");
    close(toDriver_);
  }
  if (fromDriver_ >= 0) close(fromDriver_);
  // Without a forked child there is nothing to reap, and -1 would stand for any child in waitpid.
  if (child_ <= 0) return;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    int status = 0;
    const pid_t got = waitpid(child_, &status, WNOHANG);
    // Returns once the driver is reaped, or when waitpid says there is no such child. While it
    // still runs, `got` is 0 and the loop polls every 5 ms, for up to 10 s.
    if (got == child_ || (got < 0 && errno != EINTR)) return;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The driver and the browser it started share its process group.
  kill(-child_, SIGKILL);
  // SIGKILL does not reap: this wait collects the driver's exit and is repeated if a signal
  // interrupts it.
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool BrowserSession::start(const std::string& pageFile, std::string& error) {
  // A driver that has gone must show as a failed write, not end the runner.
  signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  // Close-on-exec keeps the spare pipe ends out of the driver. dup2 clears the flag on its copies,
  // so standard input and output survive the exec.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  std::string script = QUOVAL_PAGE_SESSION_SCRIPT;
  std::string page = pageFile;
  char node[] = "node";
  char* argv[] = {node, script.data(), page.data(), nullptr};
  child_ = fork();
  if (child_ < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (child_ == 0) {
    // Makes the child the leader of a new group, which the destructor's kill(-child_) relies on.
    setpgid(0, 0);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    execvp(node, argv);
    // Reached only when node could not be run. The exit closes the pipe, so the parent reads end
    // of file instead of waiting out the full start time.
    _exit(127);
  }
  // Keeping out[1] open here would hide the driver's end, as the pipe would still have a writer.
  close(in[0]);
  close(out[1]);
  toDriver_ = in[1];
  fromDriver_ = out[0];
  std::string line;
  if (!readLine(line, kStartTimeout)) {
    error = "the browser driver did not start: " + error_;
    return false;
  }
  // Any other first line is taken as the driver's own account of what failed.
  if (line != "ready") {
    error = "the browser driver did not open the page: " + line;
    return false;
  }
  return true;
}

bool BrowserSession::send(const std::string& bytes) {
  std::string answer;
  // With a wait of 0 the driver still has the 20 s of slack to answer.
  if (!command("send " + hexOf(bytes), answer, std::chrono::milliseconds(0))) return false;
  if (answer == "ok") return true;
  error_ = answer;
  return false;
}

bool BrowserSession::pump(std::chrono::milliseconds timeout) {
  std::string answer;
  if (!command("wait " + std::to_string(timeout.count()), answer, timeout)) return false;
  // "screen STATE HEX", STATE being "idle", "busy", "interrupt" or "exit N".
  std::string_view rest = answer;
  // Each call takes one word off `rest`, so the calls must follow the order of the answer. "screen
  // exit 2 41" gives kExited, status 2 and the screen "A".
  auto word = [&rest]() {
    const std::size_t blank = rest.find(' ');
    std::string_view w = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return w;
  };
  if (word() != "screen") {
    error_ = answer;
    return false;
  }
  const std::string_view state = word();
  if (state == "idle") {
    state_ = PageState::kIdle;
  } else if (state == "busy") {
    state_ = PageState::kBusy;
  } else if (state == "interrupt") {
    state_ = PageState::kInterrupt;
  } else if (state == "exit") {
    // Only "exit" carries a second word; it must be taken off here, or it would be decoded as part
    // of the screen.
    const std::string_view status = word();
    std::from_chars(status.data(), status.data() + status.size(), exitStatus_);
    state_ = PageState::kExited;
  } else {
    // Cut to 80 characters because the hex of a whole screen may follow.
    error_ = "unknown page state in: " + answer.substr(0, 80);
    return false;
  }
  if (!bytesOfHex(rest, screen_)) {
    error_ = "malformed screen from the browser driver";
    return false;
  }
  return true;
}

bool BrowserSession::command(const std::string& line, std::string& answer,
                             std::chrono::milliseconds timeout) {
  if (!writeAll(toDriver_, line + "\n")) {
    error_ = "the browser driver has gone";
    return false;
  }
  // The slack covers a slow machine: a pump of 10 s waits up to 30 s for its line.
  return readLine(answer, timeout + kAnswerSlack);
}

// Gathers chunks in pending_ until a line end is there and returns the line without it. What
// follows stays for the next call, and a whole line already there is returned even with no time
// left.
bool BrowserSession::readLine(std::string& line, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so less than one millisecond left already counts as timed out.
    if (left.count() <= 0) {
      error_ = "no answer from the browser driver in time";
      return false;
    }
    pollfd ready{fromDriver_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    // Nothing came in time; the next round finds the deadline passed.
    if (polled <= 0) continue;
    char chunk[65536];
    const ssize_t count = read(fromDriver_, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 means the driver has closed its output, so no further line can come.
    if (count <= 0) {
      error_ = "the browser driver has gone";
      return false;
    }
    pending_.append(chunk, static_cast<std::size_t>(count));
  }
}

}  // namespace e2e
