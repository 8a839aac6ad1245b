#pragma once

#include <string_view>

// Writes the whole text to the file descriptor with write(2), past partial
// writes and interruptions. A descriptor that refuses the text (closed, broken
// pipe) drops the rest silently: there is nobody left to tell.
void writeAll(int fd, std::string_view text);
