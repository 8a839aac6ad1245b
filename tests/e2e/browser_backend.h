#pragma once

#include <sys/types.h>

#include "backend.h"

namespace e2e {

// The program's web page (build/web/quoval.html, given as the program) in
// headless Chromium, through the node script web/tests/page_session.mjs:
// keys go in through the terminal widget's input as its keyboard would put
// them, the screen comes back from the widget's buffer (a grid). The page
// tells how the program ended: its exit status, or Ctrl+C at a number read,
// reported as the interrupt signal, as a terminal program ends by it. Bytes
// sent while the program waits out its 50 ms after a lone Escape go in when
// that wait is over: the runner sends each key whole, so they are a key of
// their own however slowly the browser ran.
class BrowserBackend final : public Backend {
 public:
  BrowserBackend() = default;
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;
  // Closes the browser; a driver that does not go is killed with the browser
  // it started, so no test leaves one behind.
  ~BrowserBackend() override;

  bool start(const std::string& page, std::string& error) override;
  bool send(const std::string& bytes) override;
  void pump(std::chrono::milliseconds timeout) override;
  std::string screen() const override { return screen_; }
  bool gridScreen() const override { return true; }
  bool closed() const override { return ended_; }
  std::optional<ProgramEnd> waitForExit(Clock::time_point deadline) override;
  std::string lastReceived(std::size_t count) const override;

 private:
  // Writes one command line and reads its answer; false (and the driver
  // taken as gone) when it fails or the answer takes longer than `timeout`
  // and some slack.
  bool ask(const std::string& command, std::string& answer,
           std::chrono::milliseconds timeout) const;
  bool readLine(std::string& line, std::chrono::milliseconds timeout) const;

  pid_t driver_ = -1;
  int toDriver_ = -1;
  int fromDriver_ = -1;
  mutable std::string unread_;   // from the driver, not yet a whole line
  mutable std::string failure_;  // why the driver did not answer
  mutable bool gone_ = false;    // it failed to answer: ask it no more
  bool ended_ = false;
  ProgramEnd end_;
  std::string screen_;
};

}  // namespace e2e
