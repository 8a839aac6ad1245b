#pragma once

// The real program on a pseudo-terminal beside the dialogue model: keys are
// typed to both, and the program's screen must always be what the model
// says. Shared by the soak and the fault tests.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dialogue_model.h"
#include "pty_process.h"

namespace soak {

class ModelledProgram {
 public:
  struct Options {
    std::string binary;
    int standardInput = -1;      // a redirected standard input (taken over and closed) ...
    std::string redirectedText;  // ... holding this text, for the model
    int standardOutput = -1;     // instead of the terminal (taken over and closed)
    bool ignorePipeSignal = false;
    bool captureStderr = false;
    bool ignoreHangUp = false;
    bool asShellJob = false;
    bool nonBlockingTerminal = false;
  };

  // Starts the program; started() then waits for its first screen.
  explicit ModelledProgram(const Options& options);

  support::PtyProcess& program() { return program_; }
  DialogueModel& model() { return model_; }
  const std::string& expected() const { return expected_; }

  // Waits for the banner and the menu and for the first key read.
  bool started(std::string& why);

  // Types the keys in one write; the model takes them too.
  bool type(const std::vector<KeyPress>& keys, std::string& why);

  // Waits until the program has shown all the model expects and waits for
  // input again (or has ended, where the model ends), then compares the
  // whole screen. A lone Escape typed last needs this, and 60 ms more,
  // before anything else is typed: see settleAfterEscape.
  bool settle(std::string& why);
  bool settleAfterEscape(std::string& why);

  // After a stop and continue in the foreground the program shows its
  // current line again (the prompt and what is typed of a line): a carriage
  // return, then the screen's last line, when there is one.
  void expectLineShownAgain();

  // The terminal is in the program's mode (while it runs), or as it was
  // found (after it ended).
  bool modeAsExpected(std::string& why);

  std::chrono::milliseconds timeout = std::chrono::seconds(10);

 private:
  bool screenSoFarRight(std::string& why);

  support::PtyProcess program_;
  DialogueModel model_;
  std::string startError_;
  std::string expected_;
  std::size_t checked_ = 0;  // the screen agrees with expected_ this far
  long wakeUpsBefore_ = -1;  // before the first write since the last settle
  bool written_ = false;
};

}  // namespace soak
