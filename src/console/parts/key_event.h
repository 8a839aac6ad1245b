#pragma once

#include <cstddef>

// One key press as the console delivered it: the codes readKey hands out, and
// for a key with a character that character as typed (UTF-8), which a number
// line echoes and keeps.
struct KeyEvent {
  int codes[2] = {0, 0};
  int count = 0;  // 1: a character or control key; 2: a key without a character
  char text[4] = {};
  std::size_t textSize = 0;

  bool hasCharacter() const { return count == 1; }
};
