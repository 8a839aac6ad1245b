/*
 * Plays the page through a node child process over two pipes: one command line goes out, one
 * answer line comes back. start() forks the driver and must see "ready" before any command is
 * sent; after that send(), pump() and lastReceived() go through ask(). Typed bytes and screens
 * travel as hex, so a line end or blank in them cannot break the line format. pump() alone
 * refreshes the screen and the end state, which the other queries just hand back.
 */
#include "browser_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#ifndef QUOVAL_PAGE_SESSION_SCRIPT
#error "QUOVAL_PAGE_SESSION_SCRIPT must name web/tests/page_session.mjs"
#endif

namespace e2e {

namespace {

// Starting Chromium and opening the page, on a loaded machine too.
constexpr auto kStartTimeout = std::chrono::seconds(60);
// How much longer than the wait it asks for an answer may take.
constexpr auto kAnswerSlack = std::chrono::seconds(20);

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that a byte from 0x80 up shifts to an index of 0 to 15 and not to a negative one:
  // 0xfc gives "fc".
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Turns "1b5b" into the two bytes Escape and "[". Empty input is valid and gives no bytes; after a
// bad digit `bytes` holds the pairs before it.
bool bytesOfHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // from_chars stops without an error after one good digit, so "1g" is caught only by the check
    // of `end`.
    if (error != std::errc{} || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

// The first blank-separated word of `rest`, which loses it.
std::string_view nextWord(std::string_view& rest) {
  // Without a blank the whole of `rest` is the word and `rest` becomes empty, so a further call
  // gives an empty word.
  const std::size_t blank = rest.find(' ');
  const std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  return word;
}

// A pipe may take only part of the text, so the rest is offered again until none is left.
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

BrowserBackend::~BrowserBackend() {
  if (toDriver_ >= 0) {
    writeAll(toDriver_, "quit\n");
    close(toDriver_);
  }
  if (fromDriver_ >= 0) close(fromDriver_);
  // No child was forked. Going on with -1 would make waitpid wait for any child of the runner.
  if (driver_ <= 0) return;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    int status = 0;
    const pid_t got = waitpid(driver_, &status, WNOHANG);
    // Zero means the driver still runs. An error other than EINTR means there is no child left to
    // wait for.
    if (got == driver_ || (got < 0 && errno != EINTR)) return;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The driver and the browser it started are the driver's process group.
  kill(-driver_, SIGKILL);
  // The killed driver still has to be reaped, or it stays as a zombie while the runner lives.
  int status = 0;
  while (waitpid(driver_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool BrowserBackend::start(const std::string& page, std::string& error) {
  if (columns() != 80) {
    error = "the page's terminal is 80 columns wide";
    return false;
  }
  // A driver that has gone shows as a failed write, not as the runner's end.
  signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  // The child's original pipe ends close at exec, while the dup2 copies stay open. Otherwise the
  // driver would hold the write end of its own input and never see it end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // execvp wants writable char pointers, hence the copies.
  std::string script = QUOVAL_PAGE_SESSION_SCRIPT;
  std::string pageArgument = page;
  char node[] = "node";
  char* argv[] = {node, script.data(), pageArgument.data(), nullptr};
  driver_ = fork();
  if (driver_ < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (driver_ == 0) {
    // A process group of its own lets the destructor kill the driver and its browser without
    // hitting the runner.
    setpgid(0, 0);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    execvp(node, argv);
    // _exit skips the exit handlers and buffered output copied from the runner. The closed pipe
    // then makes the parent's readLine() fail.
    _exit(127);
  }
  // The runner must drop the child's ends: with out[1] still open here, a dead driver would never
  // show as end of file.
  close(in[0]);
  close(out[1]);
  toDriver_ = in[1];
  fromDriver_ = out[0];
  std::string line;
  if (!readLine(line, kStartTimeout)) {
    error = "the browser driver (node " + script + ") did not start: " + failure_;
    return false;
  }
  if (line != "ready") {
    error = "the browser driver could not open the page: " + line;
    return false;
  }
  return true;
}

bool BrowserBackend::send(const std::string& bytes) {
  std::string answer;
  // No wait is asked for, so the answer has just kAnswerSlack to arrive.
  if (!ask("send " + hexOf(bytes), answer, std::chrono::milliseconds(0))) return false;
  if (answer == "ok") return true;
  std::cerr << "browser driver: " << answer << "\n";
  return false;
}

// "screen STATE HEX", STATE being "running", "exit N" or "interrupt".
void BrowserBackend::pump(std::chrono::milliseconds timeout) {
  if (ended_) return;
  std::string answer;
  if (!ask("wait " + std::to_string(timeout.count()), answer, timeout)) {
    // Nothing will come any more; the runner gives up at its deadline.
    std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds(50)));
    return;
  }
  std::string_view rest = answer;
  std::string screen;
  // For "screen exit 3 6f6b" the status becomes 3 and the screen "ok". "running" matches neither
  // branch below and leaves the end state alone.
  if (nextWord(rest) == "screen") {
    const std::string_view state = nextWord(rest);
    if (state == "exit") {
      const std::string_view status = nextWord(rest);
      std::from_chars(status.data(), status.data() + status.size(), end_.status);
      end_.signaled = false;
      ended_ = true;
    } else if (state == "interrupt") {
      end_ = ProgramEnd{true, SIGINT};
      ended_ = true;
    }
    // Decoded into a local first, so a malformed answer leaves the last good screen in place.
    if (bytesOfHex(rest, screen)) {
      screen_ = screen;
      return;
    }
  }
  std::cerr << "browser driver: " << answer << "\n";
}

std::optional<ProgramEnd> BrowserBackend::waitForExit(Clock::time_point) {
  // The deadline is not needed: the end is known as soon as pump() has set ended_.
  if (!ended_) return std::nullopt;
  return end_;
}

std::string BrowserBackend::lastReceived(std::size_t count) const {
  std::string answer;
  std::string bytes;
  if (!ask("tail", answer, std::chrono::milliseconds(0))) return {};
  std::string_view rest = answer;
  if (nextWord(rest) != "tail" || !bytesOfHex(rest, bytes)) return {};
  // The min keeps the start from going below zero: 160 of 200 bytes start at 40, 160 of 100 at 0.
  return bytes.substr(bytes.size() - std::min(count, bytes.size()));
}

bool BrowserBackend::ask(const std::string& command, std::string& answer,
                         std::chrono::milliseconds timeout) const {
  if (gone_) return false;
  // The slack comes on top of the wait the driver was asked for: "wait 50" may take 20.05 s.
  if (writeAll(toDriver_, command + "\n") && readLine(answer, timeout + kAnswerSlack)) return true;
  // A late answer would be taken for the next command's: ask no more.
  gone_ = true;
  std::cerr << "browser driver: " << failure_ << "\n";
  return false;
}

// Looks in unread_ before polling, so a line that came along with an earlier one is returned at
// once. Bytes after the line end stay for the next call.
bool BrowserBackend::readLine(std::string& line, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::size_t end = unread_.find('\n');
    if (end != std::string::npos) {
      line = unread_.substr(0, end);
      unread_.erase(0, end + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      failure_ = "no answer from the browser driver in time";
      return false;
    }
    pollfd ready{fromDriver_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    // Timed out or interrupted; the check of `left` above ends the loop.
    if (polled <= 0) continue;
    char chunk[65536];
    const ssize_t count = read(fromDriver_, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    // Zero is end of file: no process holds the write end any more.
    if (count <= 0) {
      failure_ = "the browser driver has gone";
      return false;
    }
    unread_.append(chunk, static_cast<std::size_t>(count));
  }
}

}  // namespace e2e
