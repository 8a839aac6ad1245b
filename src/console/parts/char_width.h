#pragma once

#include <cstddef>
#include <string_view>

// The columns a terminal draws a character in: 0 for combining marks and
// other zero-width characters, 2 for East Asian wide and full-width ones, 1
// for every other (a control character included; the line editor lays out
// Tabs itself). From Unicode's tables (char_width_table.h, generated).
int characterColumns(char32_t code);

// The length of the UTF-8 character whose lead byte is `lead` (1 for a
// byte that starts none).
std::size_t utf8Length(unsigned char lead);

// The character at `pos` of well-formed UTF-8 text and its length.
struct Utf8Character {
  char32_t code;
  std::size_t size;
};
Utf8Character utf8At(std::string_view text, std::size_t pos);

// The length of `text` without a character cut off at its end (a lead byte
// without all of its continuation bytes); nothing before the text's start is
// read.
std::size_t withoutCutCharacter(std::string_view text);
