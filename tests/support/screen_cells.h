#pragma once

#include <cstddef>

// How the screen grids of the tests count a character: the bytes of the
// UTF-8 character that `lead` begins (a stray continuation byte alone), each
// character one cell. The one place for both grids (terminal_grid.h,
// grid_text.h).
inline std::size_t characterLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}
