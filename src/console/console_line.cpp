#include "console_line.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kCapacity = 512;
constinit char lineText[kCapacity]{};
constinit std::size_t lineSize = 0;
constinit std::size_t column = 0;

}  // namespace

void noteWrittenToConsole(std::string_view written) {
  for (const char c : written) {
    if (c == '\n' || c == '\r') {
      column = 0;
      lineSize = 0;
      continue;
    }
    if (c == '\t') {
      column = (column / 8 + 1) * 8;
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;
    }
    if (lineSize < kCapacity) lineText[lineSize++] = c;
  }
}

std::size_t consoleColumn() { return column; }

std::string_view consoleLineSoFar() { return {lineText, lineSize}; }

std::string lineRedrawn(std::string_view typed) {
  std::string text;
  const std::string_view prompt = consoleLineSoFar();
  if (prompt.empty() && typed.empty()) return text;
  // From the line's start: over the same text where nothing came between.
  text.reserve(1 + prompt.size() + typed.size());
  text += '\r';
  text += prompt;
  text += typed;
  return text;
}
