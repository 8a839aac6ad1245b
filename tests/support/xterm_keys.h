#pragma once

// Keys as an xterm sends them, with the codes the program's key read must
// give for them: one table for every test that types on a terminal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

struct XtermKey {
  std::string name;        // as scenario files write it: "g", "enter", "F10+ctrl"
  std::string bytes;       // what the terminal receives
  std::vector<int> codes;  // the key read's codes: one, or two for a key without a character
};

// Names: a printable ASCII character ("g", "Q", "7"), one UTF-8 character
// ("\xc3\xa4" gives 228; one beyond U+00FF gives 63, '?'), alt+ and a
// letter, digit, '-' or '=' (Escape, then it: 0 and its Alt code), space,
// enter, tab,
// shift+tab, esc, backspace, ctrl+a .. ctrl+z (ctrl+c is the byte 3), up,
// down, left, right, home, end, insert, delete, pgup, pgdn, F1 .. F12
// optionally with +shift, +alt or +ctrl. Nothing for an unknown name.
std::optional<XtermKey> xtermKey(std::string_view name);

// Every key without a character that xterm has: the function keys with and
// without a modifier, the cursor and editing block (also in the other forms
// terminals send, as "up/ss3" for ESC O A), Shift+Tab.
const std::vector<XtermKey>& keysWithoutCharacter();

}  // namespace support
