#include "char_width.h"

#include <algorithm>
#include <iterator>

#include "char_width_table.h"

namespace {

template <std::size_t N>
bool contains(const char_width_table::CodeRange (&ranges)[N], char32_t code) {
  const auto* after = std::upper_bound(
      std::begin(ranges), std::end(ranges), code,
      [](char32_t c, const char_width_table::CodeRange& r) { return c < r.first; });
  return after != std::begin(ranges) && code <= std::prev(after)->last;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

int characterColumns(char32_t code) {
  if (code < 0x300) return 1;  // ASCII and Latin-1: the common case, at once
  if (contains(char_width_table::kZeroWidth, code)) return 0;
  if (contains(char_width_table::kWide, code)) return 2;
  return 1;
}

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

Utf8Character utf8At(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t size = std::min(utf8Length(lead), text.size() - pos);
  if (size == 1) return {lead, 1};
  char32_t code = lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  }
  return {code, size};
}

std::size_t withoutCutCharacter(std::string_view text) {
  std::size_t lead = text.size();
  while (lead > 0 && isContinuation(static_cast<unsigned char>(text[lead - 1]))) --lead;
  if (lead == 0) return text.size();
  --lead;
  const std::size_t need = utf8Length(static_cast<unsigned char>(text[lead]));
  return text.size() - lead < need ? lead : text.size();
}
