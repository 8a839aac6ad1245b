#pragma once

// Runs the web page of the program under test in headless Chromium, through a
// node script (web/tests/page_session.mjs) that drives the browser and answers
// one line per command: keys go in through the terminal widget's input, the
// screen comes back as the widget's text.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace e2e {

// What the page reports about the program.
enum class PageState {
  kBusy,       // running, or keys are there that it has not read yet
  kIdle,       // waiting for keys, none left to read
  kExited,     // ended by itself with an exit status
  kInterrupt,  // ended by Ctrl+C at a number read
};

class BrowserSession {
 public:
  BrowserSession() = default;
  BrowserSession(const BrowserSession&) = delete;
  BrowserSession& operator=(const BrowserSession&) = delete;
  // Closes the browser; a driver that does not go is killed, so no test
  // leaves one behind.
  ~BrowserSession();

  // Starts the driver and opens the page; false with a reason when either
  // fails within the time allowed.
  bool start(const std::string& pageFile, std::string& error);

  // Types the bytes into the terminal widget.
  bool send(const std::string& bytes);

  // Waits up to timeout for the program to be idle or ended, then takes its
  // screen and state. False when the driver fails (see error()).
  bool pump(std::chrono::milliseconds timeout);

  PageState state() const { return state_; }
  int exitStatus() const { return exitStatus_; }
  const std::string& screen() const { return screen_; }
  const std::string& error() const { return error_; }

 private:
  bool command(const std::string& line, std::string& answer, std::chrono::milliseconds timeout);
  bool readLine(std::string& line, std::chrono::milliseconds timeout);

  pid_t child_ = -1;
  int toDriver_ = -1;
  int fromDriver_ = -1;
  std::string pending_;  // read from the driver, not yet a whole line
  PageState state_ = PageState::kBusy;
  int exitStatus_ = 0;
  std::string screen_;
  std::string error_;
};

}  // namespace e2e
