#include "grid_text.h"

#include <algorithm>
#include <vector>

namespace e2e {

namespace {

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

std::string asGrid(std::string_view text, std::size_t width, bool fullRowsJoin) {
  // The rows as a terminal holds them; `wrapped` marks a row that the text
  // before it ran into, which a widget's buffer joins to the row above.
  struct Row {
    std::vector<std::string> cells;
    bool wrapped = false;
  };
  std::vector<Row> rows(1);
  std::size_t row = 0;
  std::size_t column = 0;
  bool pending = false;  // a character stands in the last column; the next one wraps
  const auto toRow = [&](std::size_t r, bool wrapping) {
    if (r == rows.size()) rows.push_back({{}, wrapping});
    if (wrapping) rows[r].wrapped = true;
    row = r;
  };
  const auto put = [&](std::string cell) {
    if (pending) {
      toRow(row + 1, true);
      column = 0;
      pending = false;
    }
    std::vector<std::string>& cells = rows[row].cells;
    if (column >= cells.size()) cells.resize(column + 1, " ");
    cells[column] = std::move(cell);
    if (column + 1 == width) {
      pending = true;
    } else {
      ++column;
    }
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      // A row that a line end goes to starts a line of its own (xterm.js).
      toRow(row + 1, false);
      rows[row].wrapped = false;
      column = 0;
      pending = false;
      ++i;
    } else if (c == '\r') {
      column = 0;
      pending = false;
      ++i;
    } else if (c == '\b') {
      // A terminal's backspace stays in its row.
      if (!pending && column > 0) --column;
      pending = false;
      ++i;
    } else if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      std::size_t count = 0;
      bool digits = false;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        count = count * 10 + static_cast<std::size_t>(text[j++] - '0');
        digits = true;
      }
      // Intermediate bytes: ESC [ 4 SP q sets the cursor's shape, no move.
      while (j < text.size() && text[j] >= 0x20 && text[j] <= 0x2F) ++j;
      if (j == text.size()) break;
      if (count == 0) count = 1;
      pending = false;
      switch (text[j]) {
        case 'A':
          row -= std::min(row, count);
          break;
        case 'B':
          while (count-- > 0) toRow(row + 1, false);
          break;
        case 'C':
          column = std::min(column + count, width - 1);
          break;
        case 'D':
          column -= std::min(column, count);
          break;
        case 'J':
          if (!digits) {
            if (rows[row].cells.size() > column) rows[row].cells.resize(column);
            rows.resize(row + 1);
          }
          break;
        default:
          break;
      }
      i = j + 1;
    } else if (c == '\t') {
      // To the next tab stop, over what the row shows; blanks where it shows nothing.
      if (!pending) {
        column = std::min((column / 8 + 1) * 8, width - 1);
        std::vector<std::string>& cells = rows[row].cells;
        if (cells.size() < column) cells.resize(column, " ");
      }
      ++i;
    } else {
      const std::size_t n = characterLength(static_cast<unsigned char>(c));
      put(std::string(text.substr(i, n)));
      i += n;
    }
  }
  // A capture that keeps no mark of wrapping sees a row full up to a
  // character in its last column (blanks there may be no cells at all).
  const auto endsInLastColumn = [&](const std::vector<std::string>& cells) {
    return cells.size() == width && cells.back() != " ";
  };
  std::string out;
  std::vector<std::string> line;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool joins =
        r > 0 && (rows[r].wrapped || (fullRowsJoin && endsInLastColumn(rows[r - 1].cells)));
    if (r > 0 && !joins) {
      appendTrimmed(line, out);
      out += '\n';
      line.clear();
    }
    line.insert(line.end(), rows[r].cells.begin(), rows[r].cells.end());
    // A row's unwritten end counts as blanks where the next row joins it.
    if (r + 1 < rows.size()) line.resize(line.size() + width - rows[r].cells.size(), " ");
  }
  appendTrimmed(line, out);
  return out;
}

}  // namespace e2e
