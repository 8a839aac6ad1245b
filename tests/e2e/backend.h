#pragma once

// Where a scenario is played: the program under test on some kind of
// terminal. One implementation per platform (a pseudo-terminal here; wine in
// tmux, a web page in a headless browser), chosen by the runner's --backend;
// README.md says how one is added.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_exit.h"

namespace e2e {

using Clock = std::chrono::steady_clock;

// How the program ended.
using ProgramEnd = support::Exit;

class Backend {
 public:
  virtual ~Backend() = default;

  // The terminal's width for start(): 80 columns unless a scenario says.
  void setColumns(std::size_t columns) { columns_ = columns; }

  // Starts the program on a fresh terminal, columns() wide and 24 rows high.
  virtual bool start(const std::string& program, std::string& error) = 0;

  // Types the bytes: keys as an xterm sends them ("\r" for Enter, "\x1b[21~"
  // for F10, "\x7f" for Backspace). False when they cannot be delivered.
  virtual bool send(const std::string& bytes) = 0;

  // Takes in what the program has shown, waiting up to `timeout` for more.
  virtual void pump(std::chrono::milliseconds timeout) = 0;

  // Everything shown since the start, as text: lines ended by "\n" (the
  // terminal's "\r\n" shown as "\n"), the line the cursor is on without a
  // line end. A back-end that sees the output stream gives it with only
  // the line ends normalised (a backspace stays a "\b"); a grid back-end
  // gives the lines of its grid and scroll-back, wrapped lines joined.
  virtual std::string screen() const = 0;

  // True for a back-end that can only capture a screen grid (tmux, a
  // terminal widget's buffer): trailing blanks of a line cannot be seen
  // there, and the runner compares the expected text rendered the same
  // way (backspaces applied, each line's trailing blanks trimmed).
  virtual bool gridScreen() const { return false; }
  // The width a grid back-end's rows have.
  virtual std::size_t gridColumns() const { return columns_; }
  // A grid back-end whose capture joins a row filled to its end with the
  // next, wrapped or not.
  virtual bool fullRowsJoin() const { return false; }

  // The program's side of the terminal is gone (it has ended) and all it
  // showed has been taken in.
  virtual bool closed() const = 0;

  // After closed(): how the program ended, or nothing if it has not ended
  // by the deadline.
  virtual std::optional<ProgramEnd> waitForExit(Clock::time_point deadline) = 0;

  // The last bytes received as they came, for failure messages; empty where
  // the back-end sees no byte stream.
  virtual std::string lastReceived(std::size_t count) const {
    (void)count;
    return {};
  }

  // What the program is doing, where the back-end can see it.
  struct Activity {
    bool known = false;          // false: the back-end cannot tell
    bool waitsForInput = false;  // sleeping in a read with no time limit
    long wakeUps = -1;           // times it has gone to sleep so far
  };
  virtual Activity activity() const { return {}; }

 protected:
  std::size_t columns() const { return columns_; }

 private:
  std::size_t columns_ = 80;
};

// The back-end of that name, or nothing.
std::unique_ptr<Backend> makeBackend(std::string_view name);

// The names makeBackend knows, for the usage message.
std::vector<std::string> backendNames();

}  // namespace e2e
