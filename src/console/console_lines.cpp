#include "console_lines.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console_line.h"
#include "console_parts/line_editor.h"
#include "console_parts/line_history.h"
#include "platform.h"

namespace {

// Shared by every number line of the run, for Up, Down and F3; made at the
// first line, so that start-up runs no code for it.
LineHistory& history() {
  static LineHistory lines;
  return lines;
}

// The keys that a terminal's line mode turns into signals for the job, beside
// Ctrl+C, which the line editor reports itself.
constexpr int kStopKey = 26;  // Ctrl+Z
constexpr int kQuitKey = 28;  // Ctrl+backslash

BytesRead handOut(std::string_view line, char* buffer, std::size_t capacity) {
  const std::size_t size = std::min(line.size(), capacity);
  std::memcpy(buffer, line.data(), size);
  return size > 0 ? BytesRead::bytes(size) : BytesRead::ended();
}

}  // namespace

BytesRead ConsoleLines::read(char* buffer, std::size_t capacity, int) {
  LineEditor editor;
  editor.begin(consoleColumn(), platform::consoleWidth(), &history());
  std::string echo;
  for (;;) {
    KeyEvent key;
    const platform::KeyRead got = platform::readConsoleKey(key);
    // The console has gone: what was typed still counts, then the input ends.
    if (got == platform::KeyRead::kGone) return handOut(editor.line(), buffer, capacity);
    echo.clear();
    editor.setWidth(platform::consoleWidth());
    if (got == platform::KeyRead::kContinued) {
      editor.reprint(echo);
      platform::echoToConsole(lineRedrawn(echo));
      continue;
    }
    if (key.hasCharacter() && key.codes[0] == kStopKey) platform::stopJob();
    if (key.hasCharacter() && key.codes[0] == kQuitKey) platform::quitJob();
    const LineEditor::Outcome outcome = editor.take(key, echo);
    if (!echo.empty()) platform::echoToConsole(echo);
    if (outcome == LineEditor::Outcome::kInterrupt) platform::endByInterrupt();
    if (outcome == LineEditor::Outcome::kLineDone) {
      noteWrittenToConsole("\n");
      history().add(editor.line());
      std::string line(editor.line().substr(0, capacity - 1));
      line += '\n';
      return handOut(line, buffer, capacity);
    }
  }
}

BytesRead RedirectedInput::read(char* buffer, std::size_t capacity, int) {
  for (;;) {
    const BytesRead got = platform::readStandardInput(buffer, capacity);
    if (got.status != BytesRead::Status::kContinued) return got;
    platform::echoToConsole(lineRedrawn({}));
    if (got.count > 0) return BytesRead::bytes(got.count);
  }
}
