/*
 * Adapts a pseudo-terminal process to the back-end interface, mostly by turning deadlines and
 * process state into the forms both sides expect.
 */
#include "pty_backend.h"

#include <algorithm>

namespace e2e {

bool PtyBackend::start(const std::string& program, std::string& error) {
  support::PtyProcess::Options options;
  options.program = program;
  options.columns = static_cast<unsigned short>(columns());
  return process_.start(options, error);
}

Backend::Activity PtyBackend::activity() const {
  // Checked once per run; without it or a readable process state, the caller gets a default
  // Activity.
  static const bool watchable = support::canWatchSystemCalls();
  const std::optional<support::ProcessState> state = support::processState(process_.pid());
  if (!watchable || !state) return {};
  return {true, state->waitsForInput, state->wakeUps};
}

std::optional<ProgramEnd> PtyBackend::waitForExit(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A deadline already past becomes a zero wait, not a negative one.
  if (!process_.waitForExit(std::max(left, std::chrono::milliseconds(0)))) return std::nullopt;
  return process_.exitInfo();
}

std::string PtyBackend::lastReceived(std::size_t count) const {
  const std::string& raw = process_.raw();
  return raw.substr(raw.size() - std::min(count, raw.size()));
}

// The qualified call matters: a plain screen() would dispatch back here and recurse for ever.
std::string PtyGridBackend::screen() const { return asGrid(PtyBackend::screen(), columns()); }

}  // namespace e2e
