#pragma once

#include <string>
#include <string_view>

namespace e2e {

// The text as a screen grid `width` cells wide shows it (TerminalGrid's
// whole screen): each backspace moves back one cell and later characters
// overwrite, a tab advances to the next multiple of eight, a character takes
// the cells a terminal gives it, a line longer than the row goes on in the
// next rows, which the cursor moves ESC [ n A, B, C, D reach, and the blanks
// at the end of each line are gone. Rows are joined where the text ran on
// into the next row, as a terminal widget's buffer marks them; with
// `fullRowsJoin` instead where a row ends in a character in its last column,
// wrapped or not, as a capture without such marks shows it (wine's console
// in tmux).
std::string asGrid(std::string_view text, std::size_t width, bool fullRowsJoin = false);

}  // namespace e2e
