#include "terminal_grid.h"

#include <algorithm>

#include "console_parts/char_width.h"

namespace {

constexpr char kPromptCell[] = ">";

std::size_t columnsOf(std::string_view character, std::size_t width) {
  const int columns = characterColumns(utf8At(character, 0).code);
  return std::min(static_cast<std::size_t>(columns), width);
}

}  // namespace

TerminalGrid::TerminalGrid(std::size_t width, std::size_t startColumn)
    : width_(width), start_(startColumn) {
  for (std::size_t k = 0; k < startColumn; ++k) put(kPromptCell, 1);
}

bool TerminalGrid::fail(std::string what) {
  if (error_.empty()) error_ = std::move(what);
  return false;
}

// The cell and the other half of a wide character in it become blank.
void TerminalGrid::clearCell(std::size_t row, std::size_t column) {
  std::vector<std::string>& cells = rows_[row];
  if (cells[column].empty() && column > 0) cells[column - 1] = " ";
  if (column + 1 < width_ && cells[column + 1].empty()) cells[column + 1] = " ";
  cells[column] = " ";
}

void TerminalGrid::put(std::string cell, std::size_t columns) {
  if (pending_) {
    pending_ = false;
    column_ = 0;
    ++row_;
  }
  if (row_ == rows_.size()) rows_.emplace_back(width_, " ");
  for (std::size_t k = 0; k < columns; ++k) clearCell(row_, column_ + k);
  rows_[row_][column_] = std::move(cell);
  if (columns == 2) rows_[row_][column_ + 1].clear();
  if (column_ + columns == width_) {
    column_ = width_ - 1;
    pending_ = true;
  } else {
    column_ += columns;
  }
}

std::string& TerminalGrid::cellBeforeCursor() {
  std::size_t column = pending_ ? column_ : column_ - 1;
  if (rows_[row_][column].empty() && column > 0) --column;
  return rows_[row_][column];
}

void TerminalGrid::resize(std::size_t width) {
  for (std::vector<std::string>& cells : rows_) {
    if (width < width_ && !cells[width - 1].empty() &&
        characterColumns(utf8At(cells[width - 1], 0).code) == 2) {
      cells[width - 1] = " ";  // a wide character cut in half goes
    }
    cells.resize(width, " ");
  }
  width_ = width;
  column_ = std::min(column_, width - 1);
  pending_ = false;
}

bool TerminalGrid::play(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (lineEnded_) return fail("output after the line end");
    if (c == '\n') {
      lineEnded_ = true;
      lineEndRow_ = row_;
      ++i;
    } else if (c == '\r') {
      column_ = 0;
      pending_ = false;
      ++i;
    } else if (c == '\b') {
      if (pending_) return fail("backspace while a wrap is pending");
      if (column_ == 0) return fail("backspace in a row's first column");
      --column_;
      ++i;
    } else if (c == 0x1b) {
      if (pending_) return fail("cursor move while a wrap is pending");
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return fail("escape without [");
      std::size_t j = i + 2;
      std::size_t count = 0;
      bool digits = false;
      while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
        count = count * 10 + static_cast<std::size_t>(bytes[j] - '0');
        digits = true;
        ++j;
      }
      if (j == bytes.size()) return fail("unfinished escape sequence");
      if (!digits) count = 1;
      if (count == 0) return fail("a move by 0");
      switch (bytes[j]) {
        case 'A':
          if (count > row_) return fail("cursor up above the prompt");
          row_ -= count;
          break;
        case 'B':
          if (row_ + count >= rows_.size()) return fail("cursor down below the rows written");
          row_ += count;
          break;
        case 'C':
          if (column_ + count >= width_) return fail("cursor right past the row");
          column_ += count;
          break;
        case 'D':
          if (count > column_) return fail("cursor left past the row");
          column_ -= count;
          break;
        case 'J':
          if (digits) return fail("an erase other than to the screen's end");
          for (std::size_t k = column_; k < width_; ++k) rows_[row_][k] = " ";
          rows_.resize(row_ + 1);
          break;
        default:
          return fail("unknown escape sequence");
      }
      i = j + 1;
    } else if (c < 0x20 || c == 0x7f) {
      return fail("control character " + std::to_string(c));
    } else {
      const std::size_t n = utf8Length(c);
      if (i + n > bytes.size()) return fail("a broken UTF-8 character");
      const std::string character(bytes.substr(i, n));
      const std::size_t columns = columnsOf(character, width_);
      const std::size_t at = pending_ ? (row_ + 1) * width_ : row_ * width_ + column_;
      if (columns == 0) {
        if (!pending_ && column_ == 0) return fail("a mark with no cell before it");
        cellBeforeCursor() += character;
      } else if (at < start_ && character != kPromptCell) {
        return fail("writes over the prompt");
      } else if (columns == 2 && !pending_ && column_ + 1 == width_) {
        return fail("a wide character in a row's last column");
      } else {
        put(character, columns);
      }
      i += n;
    }
  }
  return true;
}

std::string TerminalGrid::fromStart() const {
  std::string text;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (std::size_t k = 0; k < width_; ++k) {
      if (r * width_ + k >= start_) text += rows_[r][k];
    }
  }
  return text;
}

std::string TerminalGrid::prompt() const {
  std::string text;
  for (std::size_t k = 0; k < start_; ++k) {
    const std::size_t r = k / width_;
    text += r < rows_.size() ? rows_[r][k % width_] : std::string("?");
  }
  return text;
}

std::size_t TerminalGrid::cursorCell() const {
  return row_ * width_ + column_ + (pending_ ? 1 : 0) - start_;
}

std::string expectedCells(std::string_view line, std::size_t startColumn, std::size_t width) {
  std::string cells;
  std::size_t column = startColumn % width;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t n = utf8Length(static_cast<unsigned char>(line[i]));
    const std::string_view character = line.substr(i, n);
    i += n;
    if (character == "\t") {
      const std::size_t stop = std::min((column / 8 + 1) * 8, width);
      cells.append(stop - column, ' ');
      column = stop;
    } else {
      const std::size_t columns = columnsOf(character, width);
      if (columns == 2 && column + 1 == width) {
        cells += ' ';
        column = 0;
      }
      cells.append(character);
      column += columns;
    }
    if (column == width) column = 0;
  }
  return cells;
}
