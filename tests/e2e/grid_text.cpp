/*
 * Replays terminal output into the text left visible on the screen. asGrid holds one newline-ended
 * line at a time in a flat vector of cells, rows of kWidth laid end to end, with column as the
 * cursor's index into it. Characters overwrite cells, and control sequences only move the cursor.
 * At a newline or the end of the text, appendTrimmed writes the cells out.
 */
#include "grid_text.h"

#include <algorithm>
#include <vector>

namespace e2e {

namespace {

// The terminal's width: a line's rows are kWidth cells each.
constexpr std::size_t kWidth = 80;

// A stray continuation byte (0x80 to 0xBF) counts as one, so the caller's index still moves on.
std::size_t characterLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

void appendTrimmed(const std::vector<std::string>& cells, std::string& out) {
  std::size_t used = cells.size();
  while (used > 0 && cells[used - 1] == " ") --used;
  for (std::size_t i = 0; i < used; ++i) out += cells[i];
}

}  // namespace

std::string asGrid(std::string_view text) {
  std::string out;
  std::vector<std::string> cells;
  std::size_t column = 0;
  const auto put = [&](std::string cell) {
    // Moves change only column, so the cursor may stand beyond the last cell; the gap is filled
    // with blanks.
    if (column >= cells.size()) cells.resize(column + 1, " ");
    cells[column] = std::move(cell);
    ++column;
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      appendTrimmed(cells, out);
      out += '\n';
      cells.clear();
      column = 0;
      ++i;
    } else if (c == '\b') {
      // A terminal's backspace stays in its row.
      if (column % kWidth != 0) --column;
      ++i;
    } else if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      std::size_t count = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9')
        count = count * 10 + (text[j++] - '0');
      // Intermediate bytes: ESC [ 4 SP q sets the cursor's shape, no move.
      while (j < text.size() && text[j] >= 0x20 && text[j] <= 0x2F) ++j;
      // Leaves the for loop: a sequence cut off by the text's end is dropped.
      if (j == text.size()) break;
      if (count == 0) count = 1;
      const std::size_t rowStart = column - column % kWidth;
      switch (text[j]) {
        case 'A':
          if (column >= count * kWidth) column -= count * kWidth;
          break;
        case 'B':
          column += count * kWidth;
          break;
        case 'C':
          column = std::min(column + count, rowStart + kWidth - 1);
          break;
        case 'D':
          // Clamped twice: unsigned subtraction must not wrap, and the cursor stays in its row.
          // From column 83, five left gives 78, then 80.
          column = std::max(column - std::min(column, count), rowStart);
          break;
        default:
          break;
      }
      i = j + 1;
    } else if (c == '\t') {
      // From column 5 this passes 5, 6 and 7 and stops at 8. Existing cells are stepped over and
      // keep their text.
      do {
        if (column >= cells.size()) {
          put(" ");
        } else {
          ++column;
        }
      } while (column % 8 != 0);
      ++i;
    } else {
      const std::size_t n = characterLength(static_cast<unsigned char>(c));
      put(std::string(text.substr(i, n)));
      i += n;
    }
  }
  appendTrimmed(cells, out);
  return out;
}

}  // namespace e2e
