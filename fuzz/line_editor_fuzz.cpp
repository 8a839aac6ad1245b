// Properties of the line editor over any typed bytes (through the key stream,
// as on a terminal):
// - its echo, played on a grid of the console's width from the start column,
//   shows exactly the line after every key, with the cursor where the editor
//   has it, and the line end only at the end;
// - no completed line is longer than 4095 bytes;
// - nothing after the first line end is taken: the keys consumed end with it.
//
// Input: one byte choosing the chunk sizes and where short waits find nothing
// (the lone-Escape timeout), one choosing the width (8 to 80) and the start
// column, then the typed bytes (cursor keys, Insert, Up, Down, F3 among them).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console_parts/key_stream.h"
#include "console_parts/line_editor.h"
#include "console_parts/line_history.h"
#include "scripted_bytes.h"
#include "terminal_grid.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

// The typed bytes in chunks of 1 to 16 bytes, a pause before a chunk where
// the pattern says so; then the console has gone.
support::ScriptedBytes scripted(std::string_view bytes, unsigned pattern) {
  return support::ScriptedBytes(support::inPieces(bytes, 1 + (pattern >> 4) % 16, pattern & 0xf));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view typed(reinterpret_cast<const char*>(data + 2), size - 2);
  support::ScriptedBytes bytes = scripted(typed, data[0]);
  const std::size_t width = 8 + data[1] % 73;
  const std::size_t start = (data[1] / 73u * 29u) % width;
  KeyStream stream;
  LineHistory history;
  history.add("16");
  history.add("2\t\xc3\xa4" + std::string(90, '5'));
  LineEditor editor;
  editor.begin(start, width, &history);
  TerminalGrid grid(width, start);
  std::string echo;
  KeyEvent key;
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  while (outcome == LineEditor::Outcome::kEditing && stream.next(bytes, key)) {
    std::string part;
    outcome = editor.take(key, part);
    echo += part;
    if (!grid.play(part)) fail(grid.error().c_str());
    std::string shown = grid.fromStart();
    std::string line = expectedCells(editor.line(), start, width);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (shown != line) fail("the echo does not show the line");
    if (outcome == LineEditor::Outcome::kEditing && grid.cursorCell() != editor.cursorCell()) {
      fail("the cursor is not where the editor has it");
    }
    if (editor.cursorCell() > editor.cellsOfLine()) fail("the cursor is past the line's end");
  }
  if (editor.line().size() > kMaxLineBytes) fail("line longer than 4095 bytes");
  const bool done = outcome == LineEditor::Outcome::kLineDone;
  if (done != grid.lineEnded()) fail("line end echoed without a line end");
  if (outcome != LineEditor::Outcome::kEditing) {
    const std::size_t taken = bytes.handedOut() - stream.pending();
    if (taken == 0) fail("a line ended without taking a key");
    const char last = typed[taken - 1];
    if (done && last != '\r' && last != '\n') fail("took keys beyond the line end");
    if (!done && last != '\x03') fail("took keys beyond the interrupt");
  }
  return 0;
}
