#pragma once

#include <string>
#include <vector>

#include "backend.h"

namespace e2e {

// A Windows program (quoval.exe) under wine, in a tmux pane of 80x24 of its
// own: wine's console draws the Windows console's screen onto the pane, and
// the pane's grid and scroll-back are the screen. Needs tmux and wine on the
// PATH; the wine prefix is the one in WINEPREFIX (or wine's default).
//
// Traits of wine's console that the back-end accounts for:
// - keys arrive as xterm's bytes, written to the pane raw (send-keys -H), so
//   that Home and End go as ESC [ H and ESC [ F, which wine understands
//   (tmux's own names for them it does not);
// - Ctrl with a function key arrives as a Ctrl key event first, then the
//   key with the Ctrl state; the program skips the first;
// - it puts the pane's terminal into raw input only at the program's first
//   read; the back-end does so before starting wine, so that nothing typed
//   early is echoed by the terminal;
// - a Ctrl+C byte on the pane is a signal to wine, never the key 3, so a
//   scenario that types Ctrl+C at a key read cannot pass here.
// The exit status is the one wine returns (the low byte of the Windows exit
// code).
class WineBackend final : public Backend {
 public:
  WineBackend() = default;
  WineBackend(const WineBackend&) = delete;
  WineBackend& operator=(const WineBackend&) = delete;
  // Ends the tmux server, and with it the program if it still runs.
  ~WineBackend() override;

  bool start(const std::string& program, std::string& error) override;
  bool send(const std::string& bytes) override;
  void pump(std::chrono::milliseconds timeout) override;
  std::string screen() const override { return screen_; }
  bool gridScreen() const override { return true; }
  // wine's console breaks long lines itself: a full row looks wrapped.
  bool fullRowsJoin() const override { return true; }
  bool closed() const override { return closed_; }
  std::optional<ProgramEnd> waitForExit(Clock::time_point deadline) override;
  std::string lastReceived(std::size_t count) const override;

 private:
  // Runs tmux on our server with these arguments; its standard output goes
  // to `out` when given.
  bool tmux(const std::vector<std::string>& arguments, std::string* out = nullptr) const;
  // Takes the pane's text up to the cursor into screen_.
  bool capture();
  bool exited() const;

  std::string folder_;  // our temporary folder: tmux socket, exit status
  std::string socket_;
  std::string statusFile_;
  std::string screen_;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace e2e
