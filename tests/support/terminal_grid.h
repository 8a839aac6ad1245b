#pragma once

// A small model of a terminal's screen for the line editor's echo: a grid of
// a given width whose rows are counted from the row where the line starts,
// played as xterm plays it (a character in the last column leaves the cursor
// there until the next character wraps it). Anything the editor is not to
// write (a raw Tab, a carriage return, a move off the line's rows, a move
// while a wrap is pending) is an error.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TerminalGrid {
 public:
  TerminalGrid(std::size_t width, std::size_t startColumn);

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

 private:
  bool fail(std::string what);
  void put(std::string cell);

  std::size_t width_;
  std::size_t start_;
  std::vector<std::vector<std::string>> rows_;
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
