#pragma once

// Printable forms of bytes for failure messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace support {

// Control bytes and bytes above 0x7E as \xNN, \n, \r, \t, \b, \" and \\;
// long runs of one byte are shortened to "<c x 4000>". A line end is
// followed by a real one when breakLines is set. At most `limit` characters,
// then a note of how many bytes were left out.
std::string escaped(std::string_view bytes, std::size_t limit = 4000, bool breakLines = false);

// One quoted, escaped literal per line, each on a line of its own, so that
// blanks and line ends show.
std::string escapedLines(std::string_view text);

// "line 3, column 7" of the first difference between expected and actual,
// with what each has there.
std::string firstDifference(std::string_view expected, std::string_view actual);

}  // namespace support
