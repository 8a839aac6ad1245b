#pragma once

#include <string>
#include <string_view>

namespace e2e {

// The text as a screen grid shows it, played on the tests' one screen grid
// (terminal_grid.h, whole screen, 80 columns): each backspace moves back one
// cell and later characters overwrite, a tab advances to the next multiple of
// eight, and the blanks at the end of each line are gone. A line longer than
// 80 cells goes on in the next rows, which the cursor moves ESC [ n A, B, C,
// D reach as an 80-column terminal's do.
std::string asGrid(std::string_view text);

}  // namespace e2e
