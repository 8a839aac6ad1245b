#include "grid_text.h"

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

std::string asGrid(std::string_view text) {
  std::string out;
  std::vector<std::string> cells;
  std::size_t column = 0;
  const auto put = [&](std::string cell) {
    if (column < cells.size()) {
      cells[column] = std::move(cell);
    } else {
      cells.push_back(std::move(cell));
    }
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
      if (column > 0) --column;
      ++i;
    } else if (c == '\t') {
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
