#pragma once

// A small model of a terminal's screen for the line editor's echo: a grid of
// a given width whose rows are counted from the prompt's first row, played as
// xterm plays it (a character in the last column leaves the cursor there
// until the next character wraps it; a wide character takes two cells and
// one that would start in the last column is an error, since xterm and the
// others differ in what they leave there; a combining mark joins the cell
// before the cursor; a resize keeps the rows and cuts or pads them). Anything
// the editor is not to write (a raw Tab, a move off the line's rows, a move
// while a wrap is pending, a write over the prompt that changes it) is an
// error.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TerminalGrid {
 public:
  // The prompt takes `startColumn` cells of the first row, each shown as '>'.
  TerminalGrid(std::size_t width, std::size_t startColumn);

  // Plays the bytes; false with error() set at the first thing amiss.
  bool play(std::string_view bytes);

  // The terminal's window takes another width: each row keeps its first
  // cells, the cursor its row, and its column as far as the row reaches.
  void resize(std::size_t width);

  // The start column changes with the width: the prompt's cells are the
  // same, in rows of the new width.
  std::size_t startCell() const { return start_; }

  // The cells from the line's start on, to the end of the last row used,
  // each cell one character with its marks (a wide character's second cell
  // empty); a line end played so far ends the text.
  std::string fromStart() const;

  // The prompt's cells as shown, one character each.
  std::string prompt() const;

  // The cursor in cells from the line's start; a pending wrap counts as
  // standing in the next row.
  std::size_t cursorCell() const;

  bool lineEnded() const { return lineEnded_; }
  // The row the line end was written on, counted from the prompt's first row.
  std::size_t lineEndRow() const { return lineEndRow_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string what);
  void put(std::string cell, std::size_t columns);
  void clearCell(std::size_t row, std::size_t column);
  std::string& cellBeforeCursor();

  std::size_t width_;
  std::size_t start_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  bool pending_ = false;
  bool lineEnded_ = false;
  std::size_t lineEndRow_ = 0;
  std::string error_;
};

// The line as the screen is to show it from `startColumn` on a console
// `width` wide: each character a cell with its marks, a wide character two
// (the second empty) and a blank before it where it would start in a row's
// last column, a Tab blanks to the next multiple of 8 of its row or to the
// row's end.
std::string expectedCells(std::string_view line, std::size_t startColumn, std::size_t width);
