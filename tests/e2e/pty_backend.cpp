#include "pty_backend.h"

#include <algorithm>

namespace e2e {

bool PtyBackend::start(const std::string& program, std::string& error) {
  support::PtyProcess::Options options;
  options.program = program;
  return process_.start(options, error);
}

std::optional<ProgramEnd> PtyBackend::waitForExit(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (!process_.waitForExit(std::max(left, std::chrono::milliseconds(0)))) return std::nullopt;
  return process_.exitInfo();
}

std::string PtyBackend::lastReceived(std::size_t count) const {
  const std::string& raw = process_.raw();
  return raw.substr(raw.size() - std::min(count, raw.size()));
}

std::string PtyGridBackend::screen() const { return asGrid(PtyBackend::screen()); }

}  // namespace e2e
