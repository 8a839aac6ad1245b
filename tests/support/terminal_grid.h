#pragma once

// The tests' one model of a terminal's screen: a grid of a given width.
//
// For the line editor's echo (kEditorEcho), its rows are counted from the
// row where the line starts, played as xterm plays it (a character in the
// last column leaves the cursor there until the next character wraps it).
// Anything the editor is not to write (a raw Tab, a carriage return, a move
// off the line's rows, a move while a wrap is pending) is an error.
//
// For a whole screen (kWholeScreen, the grid back-ends of the transcripts),
// line ends start new lines, and nothing is an error: a backspace moves back
// one cell within its row, a Tab to the next multiple of eight, the cursor
// moves stay within the current line's rows, and a character written in the
// last column moves the cursor to the next row at once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TerminalGrid {
 public:
  enum class Mode { kEditorEcho, kWholeScreen };

  TerminalGrid(std::size_t width, std::size_t startColumn, Mode mode = Mode::kEditorEcho);

  // Plays the bytes; false with error() set at the first thing amiss.
  bool play(std::string_view bytes);

  // The cells from the start column on, to the end of the last row used,
  // each cell one character; a line end played so far ends the text.
  std::string fromStart() const;

  // The cursor in cells from the start column; a pending wrap counts as
  // standing in the next row.
  std::size_t cursorCell() const;

  bool lineEnded() const { return lineEnded_; }
  const std::string& error() const { return error_; }

  // kWholeScreen: every line, its rows joined, without the blanks at its
  // end, each but the last followed by a line end.
  std::string screenText() const;

 private:
  bool fail(std::string what);
  void put(std::string cell);
  void playOnScreen(std::string_view bytes);
  void putOnScreen(std::string cell);

  std::size_t width_;
  std::size_t start_;
  Mode mode_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::size_t> lineStarts_ = std::vector<std::size_t>(1, 0);  // kWholeScreen
  std::size_t row_ = 0;
  std::size_t column_;
  bool pending_ = false;
  bool lineEnded_ = false;
  std::string error_;
};

// The line as the screen is to show it from `startColumn` on a console
// `width` wide: each character a cell, a Tab blanks to the next multiple of
// 8 of its row or to the row's end.
std::string expectedCells(std::string_view line, std::size_t startColumn, std::size_t width);
