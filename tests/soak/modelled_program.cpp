/*
 * Runs a program on a pseudo-terminal beside a model of its dialogue and compares the two outputs.
 * Keys go to both: the model's answer is appended to expected_, the bytes are sent to the program.
 * settle() then waits until the screen has caught up and the program waits for input again, or has
 * ended if the model has. After construction, started() comes first, then rounds of type() and
 * settle(). On failure the reason is left in why.
 */
#include "modelled_program.h"

#include <unistd.h>

#include <algorithm>

#include "text_dump.h"

namespace soak {

namespace {

std::string differenceReport(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Keeps 400 characters of context before the difference: one at 1000 is shown from 600, one at
  // 400 or less from the start.
  const std::size_t from = at > 400 ? at - 400 : 0;
  return "the screen differs from the model at character " + std::to_string(at) +
         (from > 0 ? " (shown from " + std::to_string(from) + ")" : std::string()) +
         "\n--- expected:\n" +
         support::escaped(std::string_view(expected).substr(from), 2000, true) +
         "\n--- on the screen:\n" +
         support::escaped(std::string_view(actual).substr(from), 2000, true);
}

}  // namespace

// With a redirected input the model reads redirectedText, so the descriptor passed as
// standardInput must deliver the same text.
ModelledProgram::ModelledProgram(const Options& options)
    : model_(options.standardInput >= 0 ? DialogueModel(options.redirectedText) : DialogueModel()) {
  support::PtyProcess::Options o;
  o.program = options.binary;
  o.standardInput = options.standardInput;
  o.captureStderr = options.captureStderr;
  o.ignoreHangUp = options.ignoreHangUp;
  o.asShellJob = options.asShellJob;
  o.nonBlockingTerminal = options.nonBlockingTerminal;
  o.standardOutput = options.standardOutput;
  o.ignorePipeSignal = options.ignorePipeSignal;
  // started() recognises a failed start by a non-empty startError_, so a failure without a message
  // gets one here.
  if (!program_.start(o, startError_) && startError_.empty()) startError_ = "cannot start";
  // The object takes over both descriptors and closes its copies even if the start failed; a
  // pipe's write end left open here would keep its reader from seeing the end.
  if (options.standardInput >= 0) ::close(options.standardInput);
  if (options.standardOutput >= 0) ::close(options.standardOutput);
  expected_ = model_.start();
}

bool ModelledProgram::started(std::string& why) {
  if (!startError_.empty()) {
    why = startError_;
    return false;
  }
  written_ = true;  // the start counts as the first write
  return settle(why);
}

bool ModelledProgram::type(const std::vector<KeyPress>& keys, std::string& why) {
  // The wake-up count is taken before the first bytes go out; taken later, it might already
  // include the wake-up that settle() waits for. Further calls before settle() keep the same
  // baseline. An unreadable state gives -1, which a count of 0 already exceeds.
  if (!written_) {
    const auto s = program_.state();
    wakeUpsBefore_ = s ? s->wakeUps : -1;
    written_ = true;
  }
  std::string bytes;
  for (const KeyPress& k : keys) bytes += k.bytes;
  expected_ += model_.type(keys);
  if (!program_.send(bytes)) {
    why = "could not type on the terminal (" + support::describeExit(program_.exitInfo()) + ")";
    return false;
  }
  return true;
}

bool ModelledProgram::screenSoFarRight(std::string& why) {
  // Only what came since the last look is compared: the screen of a long
  // run is megabytes.
  const std::string& screen = program_.screen();
  // Either side may be ahead, so only the shared length is compared. With checked_ at 100, a
  // screen of 130 and 120 expected, characters 100 to 119 are compared; the surplus is left to the
  // length check in settle().
  const std::size_t common = std::min(screen.size(), expected_.size());
  if (common > checked_ &&
      screen.compare(checked_, common - checked_, expected_, checked_, common - checked_) != 0) {
    why = differenceReport(expected_, screen);
    return false;
  }
  checked_ = std::max(checked_, common);
  return true;
}

bool ModelledProgram::settle(std::string& why) {
  bool wrong = false;
  const auto answered = [&] {
    // A mismatch returns true to end the wait at once; wrong then tells it apart from a real
    // answer.
    if (!screenSoFarRight(why)) return wrong = true;
    if (program_.ended()) return true;
    if (program_.screen().size() < expected_.size()) return false;
    const auto s = program_.state();
    // A complete screen is not enough: keys without an echo leave it complete before they are
    // read. The program must have woken since the baseline and be waiting again.
    return s && s->waitsForInput && s->wakeUps > wakeUpsBefore_;
  };
  // Once the model has ended, the exit alone does not suffice: the terminal must be closed too, so
  // that the last output is in.
  const bool done = model_.ended() ? program_.waitFor(
                                         [&] {
                                           if (!screenSoFarRight(why)) return wrong = true;
                                           return program_.ended() && program_.closed();
                                         },
                                         timeout)
                                   : program_.waitFor(answered, timeout);
  written_ = false;
  if (wrong) return false;
  if (!done) {
    why = "watchdog: no answer within " + std::to_string(timeout.count() / 1000) +
          " s (hung or spinning, or the screen stops short)\n" +
          differenceReport(expected_, program_.screen());
    return false;
  }
  if (program_.ended() && !model_.ended()) {
    why = "the program ended: " + support::describeExit(program_.exitInfo()) + "\n" +
          differenceReport(expected_, program_.screen());
    return false;
  }
  if (!screenSoFarRight(why)) return false;
  // The shared part matches by now, so only a missing or surplus tail can remain.
  if (program_.screen().size() != expected_.size()) {
    why = differenceReport(expected_, program_.screen());
    return false;
  }
  return true;
}

bool ModelledProgram::settleAfterEscape(std::string& why) {
  if (!settle(why)) return false;
  // The condition never holds, so the full 60 ms pass, longer than the 50 ms a lone Escape is held
  // back; whatever appears meanwhile is then compared.
  program_.waitFor([] { return false; }, std::chrono::milliseconds(60));
  return screenSoFarRight(why);
}

void ModelledProgram::expectLineShownAgain() {
  // Takes the text after the last line end, or everything if there is none: "a\nx = 1" gains "\rx
  // = 1". After a final line end nothing is added.
  const std::size_t lineEnd = expected_.rfind('\n');
  const std::string last = expected_.substr(lineEnd == std::string::npos ? 0 : lineEnd + 1);
  if (!last.empty()) expected_ += "\r" + last;
}

bool ModelledProgram::modeAsExpected(std::string& why) {
  const auto mode = program_.mode();
  if (!mode) {
    why = "the terminal's mode cannot be read";
    return false;
  }
  const bool running = !program_.ended();
  // The starting mode is the base in both cases: the program's own mode is derived from it, and it
  // must be back once the program has ended.
  const termios wanted =
      running ? support::programMode(program_.startMode()) : program_.startMode();
  if (support::sameMode(*mode, wanted)) return true;
  why = std::string(running ? "while the program runs" : "after the program ended") +
        " the terminal is " + support::describeMode(*mode) + "\n  instead of " +
        support::describeMode(wanted);
  return false;
}

}  // namespace soak
