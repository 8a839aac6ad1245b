#include "input_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the UTF-8 sequence at the start of text, or 0 when it is none.
std::size_t sequenceLength(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view withoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

int columnsOf(std::string_view text) {
  int columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::optional<InputError> checkUtf8(std::string_view line, const SourcePlace& place) {
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = sequenceLength(line.substr(i));
    if (length == 0) {
      SourcePlace at = place;
      at.column = 1 + columnsOf(line.substr(0, i));
      return InputError{at, "kein UTF-8", ""};
    }
    i += length;
  }
  return std::nullopt;
}

std::vector<Token> splitTokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    tokens.push_back({line.substr(i, end - i), 1 + columnsOf(line.substr(0, i))});
    i = end;
  }
  return tokens;
}
