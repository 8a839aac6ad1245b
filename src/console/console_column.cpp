#include "console_column.h"

namespace {

constinit std::size_t column = 0;

}  // namespace

void advanceConsoleColumn(std::string_view written) {
  for (const char c : written) {
    if (c == '\n' || c == '\r') {
      column = 0;
    } else if (c == '\t') {
      column = (column / 8 + 1) * 8;
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;
    }
  }
}

std::size_t consoleColumn() { return column; }
