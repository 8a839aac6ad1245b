#pragma once

#include <cstddef>
#include <string_view>

// The column the console's cursor is at after all that was written, counted
// from the last line end: a number line starts there, and its Tabs reach the
// tab stops counted from the console's first column.

// Takes note of text written to the console.
void advanceConsoleColumn(std::string_view written);

// Columns written since the last line end (a UTF-8 character is one, a Tab
// reaches the next multiple of 8).
std::size_t consoleColumn();
