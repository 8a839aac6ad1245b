#include "line_sources.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console_keys.h"
#include "console_line.h"
#include "line_editor.h"
#include "line_history.h"
#include "platform.h"

namespace {

// Shared by every number line of the run, for Up, Down and F3; made at the
// first line, so that start-up runs no code for it.
LineHistory& history() {
  static LineHistory lines;
  return lines;
}

// The line being typed, while a refill waits for its keys.
constinit LineEditor* editing = nullptr;

// The prompt and the line drawn anew, in the console's width now, from the
// row where the prompt starts.
std::string redrawn(LineEditor& editor) {
  return editor.redraw(platform::consoleWidth(), consoleColumn(), consoleLineSoFar());
}

// The cursor shows overwrite mode while the editor is in it, and the
// console's own shape otherwise.
void showMode(const LineEditor& editor, bool& overwriting) {
  if (editor.overwriting() == overwriting) return;
  overwriting = editor.overwriting();
  platform::showOverwriteCursor(overwriting);
}

}  // namespace

std::size_t ConsoleLines::refill(char* buffer, std::size_t capacity) {
  LineEditor editor;
  editor.begin(consoleColumn(), platform::consoleWidth(), &history());
  editing = &editor;
  bool overwriting = false;
  std::string echo;
  for (;;) {
    KeyEvent key;
    if (!nextConsoleKey(key)) {
      // The console has gone: what was typed still counts, then the input ends.
      editing = nullptr;
      if (overwriting) platform::showOverwriteCursor(false);
      const std::size_t size = std::min(editor.line().size(), capacity);
      std::memcpy(buffer, editor.line().data(), size);
      return size;
    }
    echo.clear();
    const std::size_t width = platform::consoleWidth();
    if (width != 0 && width != editor.width()) echo = redrawn(editor);
    const LineEditor::Outcome outcome = editor.take(key, echo);
    if (!echo.empty()) platform::echoToConsole(echo);
    showMode(editor, overwriting);
    if (outcome == LineEditor::Outcome::kInterrupt) {
      if (overwriting) platform::showOverwriteCursor(false);
      platform::endByInterrupt();
    }
    if (outcome == LineEditor::Outcome::kLineDone) {
      editing = nullptr;
      if (overwriting) platform::showOverwriteCursor(false);
      noteWrittenToConsole("\n");
      history().add(editor.line());
      const std::size_t size = std::min(editor.line().size(), capacity - 1);
      std::memcpy(buffer, editor.line().data(), size);
      buffer[size] = '\n';
      return size + 1;
    }
  }
}

std::string reprintTypedLine() {
  std::string echo;
  if (editing != nullptr) editing->reprint(echo);
  return echo;
}

void reprintLineInProgress() {
  if (editing != nullptr) {
    // From the line's first row, in the width the console has now.
    platform::echoToConsole(redrawn(*editing));
    return;
  }
  const std::string_view prompt = consoleLineSoFar();
  if (prompt.empty()) return;
  // From the line's start: over the same text where nothing came between.
  std::string text = "\r";
  text += prompt;
  platform::echoToConsole(text);
}

std::size_t RedirectedInput::refill(char* buffer, std::size_t capacity) {
  return readRedirectedInput(buffer, capacity);
}

std::size_t BoundedLines::refill(char* buffer, std::size_t capacity) {
  if (capacity < 2) return 0;
  // At the bound a line end is due: the input's own, or one put in its place.
  const bool lineEndDue = sinceLineEnd_ == kMaxLineBytes;
  char* const text = lineEndDue ? buffer + 1 : buffer;
  const std::size_t room = lineEndDue ? capacity - 1 : capacity;
  // Never more than the rest of the current line's allowance (a whole line's
  // after the line end that is due), so a cut falls between two refills.
  const std::size_t allowance = lineEndDue ? kMaxLineBytes : kMaxLineBytes - sinceLineEnd_;
  std::size_t count = source_->refill(text, std::min(room, allowance));
  if (count == 0) return 0;
  if (lineEndDue) {
    sinceLineEnd_ = 0;
    if (text[0] == '\n') {
      std::memmove(buffer, text, count);
    } else {
      buffer[0] = '\n';
      ++count;
    }
  }
  const char* lastLineEnd = nullptr;
  for (const char* c = buffer; c != buffer + count; ++c) {
    if (*c == '\n') lastLineEnd = c;
  }
  sinceLineEnd_ = lastLineEnd == nullptr
                      ? sinceLineEnd_ + count
                      : static_cast<std::size_t>(buffer + count - lastLineEnd - 1);
  return count;
}
