#pragma once

#include "backend.h"
#include "grid_text.h"
#include "pty_process.h"

namespace e2e {

// The program on a Linux pseudo-terminal that is its controlling terminal,
// in the cooked mode of a login terminal, with a fixed environment.
class PtyBackend : public Backend {
 public:
  bool start(const std::string& program, std::string& error) override;
  bool send(const std::string& bytes) override { return process_.send(bytes); }
  void pump(std::chrono::milliseconds timeout) override { process_.pump(timeout); }
  std::string screen() const override { return process_.screen(); }
  bool closed() const override { return process_.closed(); }
  std::optional<ProgramEnd> waitForExit(Clock::time_point deadline) override;
  std::string lastReceived(std::size_t count) const override;
  Activity activity() const override;

 private:
  support::PtyProcess process_;
};

// The same terminal seen as a grid back-end sees it (backspaces applied,
// trailing blanks gone): it runs the runner's grid comparison, which tmux
// and browser back-ends rely on, against the real program.
class PtyGridBackend final : public PtyBackend {
 public:
  std::string screen() const override;
  bool gridScreen() const override { return true; }
};

}  // namespace e2e
