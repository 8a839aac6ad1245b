#include "wine_backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr int kRows = 24;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// wine's console may still be drawing the program's last text when the
// program has ended: the screen is final once it stays the same this long.
constexpr auto kSettle = std::chrono::milliseconds(100);

// Runs the program with these arguments and waits for it; its standard output
// is collected when `out` is given, standard error is dropped.
bool run(const std::vector<std::string>& arguments, std::string* out) {
  int pipeFds[2] = {-1, -1};
  if (out != nullptr && ::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (out != nullptr) {
    ::close(pipeFds[1]);
    if (spawned == 0) {
      out->clear();
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
          out->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          break;
        }
      }
    }
    ::close(pipeFds[0]);
  }
  if (spawned != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cells a row of UTF-8 text takes, one per character.
int cells(const std::string& row) {
  int count = 0;
  for (const char c : row) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string hexByte(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

}  // namespace

WineBackend::~WineBackend() {
  if (started_) tmux({"kill-server"});
  if (!folder_.empty()) {
    ::unlink(statusFile_.c_str());
    ::unlink(socket_.c_str());
    ::rmdir(folder_.c_str());
  }
}

bool WineBackend::start(const std::string& program, std::string& error) {
  char folder[] = "/tmp/quoval-wine-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    error = "cannot make a temporary folder";
    return false;
  }
  folder_ = folder;
  socket_ = folder_ + "/tmux";
  statusFile_ = folder_ + "/status";
  // wine's console switches the pane's terminal to raw input only at the
  // program's first read, so keys typed before would be echoed by the
  // terminal: the shell switches it first, as wine would. It keeps the pane
  // open after the program has ended, so its last screen can still be
  // captured, and leaves wine's exit status in a file.
  const std::string script =
      "stty -icanon -echo -iexten -icrnl -ixon min 1 time 0; "
      "wine \"$1\"; echo $? > \"$2\"; exec sleep 100000";
  started_ = tmux({"start-server", ";",
                   // no status line: the pane is the whole 80x24 window
                   "set-option", "-g", "status", "off", ";",
                   // room for every line a scenario shows
                   "set-option", "-g", "history-limit", "100000", ";", "new-session", "-d", "-x",
                   std::to_string(columns()), "-y", std::to_string(kRows), "-e", "WINEDEBUG=-all",
                   "-e", "LANG=C.UTF-8", "-e", "LC_ALL=C.UTF-8", "--", "sh", "-c", script, "sh",
                   program, statusFile_});
  if (!started_) error = "tmux could not start wine (are tmux and wine installed?)";
  return started_;
}

bool WineBackend::send(const std::string& bytes) {
  if (bytes.empty()) return true;
  // Byte by byte as given: tmux's key names would send its own sequences.
  std::vector<std::string> arguments = {"send-keys", "-H"};
  for (const char c : bytes) arguments.push_back(hexByte(static_cast<unsigned char>(c)));
  return tmux(arguments);
}

bool WineBackend::exited() const { return ::access(statusFile_.c_str(), F_OK) == 0; }

void WineBackend::pump(std::chrono::milliseconds timeout) {
  if (closed_) {
    // wine's console may draw the last text later still: look again.
    std::this_thread::sleep_for(std::min(timeout, kPollInterval));
    capture();
    return;
  }
  const auto deadline = Clock::now() + timeout;
  const std::string before = screen_;
  for (;;) {
    if (exited()) {
      // Capture until the screen has stayed the same for kSettle; a capture
      // that failed (tmux busy) says nothing about the screen.
      std::string last;
      bool captured = false;
      for (int tries = 0; tries < 50 && (!captured || screen_ != last); ++tries) {
        last = screen_;
        std::this_thread::sleep_for(kSettle);
        captured = capture();
      }
      closed_ = true;
      return;
    }
    capture();
    if (screen_ != before || Clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::min<Clock::duration>(kPollInterval, deadline - Clock::now()));
  }
}

bool WineBackend::capture() {
  std::string out;
  // One tmux call for both, so that the cursor belongs to that very text.
  // Rows as they are, trailing blanks kept: wine's console breaks a long line
  // itself, so tmux never marks a row as wrapped; a full row tells instead.
  if (!tmux({"capture-pane", "-p", "-N", "-S", "-", "-E", "-", ";", "display-message", "-p",
             "#{cursor_y}"},
            &out)) {
    return false;
  }
  std::vector<std::string> rows;
  std::istringstream in(out);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  if (rows.empty()) return false;
  const int cursorRow = std::atoi(rows.back().c_str());
  rows.pop_back();
  // The rows below the cursor hold nothing the program wrote yet.
  const int below = kRows - 1 - cursorRow;
  if (below < 0 || static_cast<std::size_t>(below) > rows.size()) return false;
  rows.resize(rows.size() - static_cast<std::size_t>(below));
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += rows[i];
    // A row filled to the last column goes on in the next one.
    if (i + 1 < rows.size() && static_cast<std::size_t>(cells(rows[i])) < columns()) text += '\n';
  }
  screen_ = std::move(text);
  return true;
}

std::optional<ProgramEnd> WineBackend::waitForExit(Clock::time_point deadline) {
  for (;;) {
    std::ifstream in(statusFile_);
    int status = 0;
    if (in >> status) return ProgramEnd{false, status};
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string WineBackend::lastReceived(std::size_t count) const {
  // No byte stream here: the end of the captured text stands in for it.
  return screen_.substr(screen_.size() - std::min(count, screen_.size()));
}

bool WineBackend::tmux(const std::vector<std::string>& arguments, std::string* out) const {
  std::vector<std::string> command = {"tmux", "-u", "-f", "/dev/null", "-S", socket_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run(command, out);
}

}  // namespace e2e
