#include "terminal_grid.h"

#include <algorithm>

namespace {

std::size_t characterLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

TerminalGrid::TerminalGrid(std::size_t width, std::size_t startColumn, Mode mode)
    : width_(width),
      start_(startColumn),
      mode_(mode),
      rows_(1, std::vector<std::string>(width, " ")),
      column_(startColumn) {}

bool TerminalGrid::fail(std::string what) {
  if (error_.empty()) error_ = std::move(what);
  return false;
}

void TerminalGrid::put(std::string cell) {
  if (pending_) {
    pending_ = false;
    column_ = 0;
    ++row_;
  }
  if (row_ == rows_.size()) rows_.emplace_back(width_, " ");
  rows_[row_][column_] = std::move(cell);
  if (column_ + 1 == width_) {
    pending_ = true;
  } else {
    ++column_;
  }
}

bool TerminalGrid::play(std::string_view bytes) {
  if (mode_ == Mode::kWholeScreen) {
    playOnScreen(bytes);
    return true;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (lineEnded_) return fail("output after the line end");
    if (c == '\n') {
      lineEnded_ = true;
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
          if (count > row_) return fail("cursor up above the line");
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
        default:
          return fail("unknown escape sequence");
      }
      i = j + 1;
    } else if (c < 0x20 || c == 0x7f) {
      return fail("control character " + std::to_string(c));
    } else {
      const std::size_t n = characterLength(c);
      if (i + n > bytes.size()) return fail("a broken UTF-8 character");
      if (row_ == 0 && column_ < start_ && !pending_) return fail("writes over the prompt");
      put(std::string(bytes.substr(i, n)));
      i += n;
    }
  }
  return true;
}

void TerminalGrid::putOnScreen(std::string cell) {
  while (row_ >= rows_.size()) rows_.emplace_back(width_, " ");
  rows_[row_][column_] = std::move(cell);
  if (++column_ == width_) {
    column_ = 0;
    ++row_;
  }
}

void TerminalGrid::playOnScreen(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (c == '\n') {
      // The next line begins below every row written, whatever the cursor did.
      row_ = rows_.size();
      column_ = 0;
      lineStarts_.push_back(row_);
      ++i;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
      ++i;
    } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t j = i + 2;
      std::size_t count = 0;
      while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
        count = count * 10 + static_cast<std::size_t>(bytes[j++] - '0');
      }
      if (j == bytes.size()) return;
      if (count == 0) count = 1;
      const std::size_t rowOfLine = row_ - lineStarts_.back();
      if (bytes[j] == 'A' && rowOfLine >= count) row_ -= count;
      if (bytes[j] == 'B') row_ += count;
      if (bytes[j] == 'C') column_ = std::min(column_ + count, width_ - 1);
      if (bytes[j] == 'D') column_ -= std::min(column_, count);
      i = j + 1;
    } else if (c == '\t') {
      do {
        if (++column_ == width_) {
          column_ = 0;
          ++row_;
        }
      } while (column_ % 8 != 0);
      ++i;
    } else {
      const std::size_t n = characterLength(static_cast<unsigned char>(c));
      putOnScreen(std::string(bytes.substr(i, n)));
      i += n;
    }
  }
}

std::string TerminalGrid::screenText() const {
  std::string text;
  for (std::size_t line = 0; line < lineStarts_.size(); ++line) {
    if (line > 0) text += '\n';
    const std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : rows_.size();
    std::vector<const std::string*> cells;
    for (std::size_t r = lineStarts_[line]; r < end && r < rows_.size(); ++r) {
      for (const std::string& cell : rows_[r]) cells.push_back(&cell);
    }
    while (!cells.empty() && *cells.back() == " ") cells.pop_back();
    for (const std::string* cell : cells) text += *cell;
  }
  return text;
}

std::string TerminalGrid::fromStart() const {
  std::string text;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (std::size_t k = r == 0 ? start_ : 0; k < width_; ++k) text += rows_[r][k];
  }
  return text;
}

std::size_t TerminalGrid::cursorCell() const {
  return row_ * width_ + column_ + (pending_ ? 1 : 0) - start_;
}

std::string expectedCells(std::string_view line, std::size_t startColumn, std::size_t width) {
  std::string cells;
  std::size_t column = startColumn;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t n = characterLength(static_cast<unsigned char>(line[i]));
    if (line[i] == '\t') {
      const std::size_t stop = std::min((column / 8 + 1) * 8, width);
      cells.append(stop - column, ' ');
      column = stop;
    } else {
      cells.append(line.substr(i, n));
      ++column;
    }
    if (column == width) column = 0;
    i += n;
  }
  return cells;
}
