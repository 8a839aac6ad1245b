#pragma once

// One key as the soak types it, with what the program must make of it: its
// codes at a key read, and what it does to a number line that the program
// edits itself.

#include <string>
#include <vector>

#include "xterm_keys.h"

namespace soak {

enum class AtLine {
  kAdd,        // the character is added and echoed
  kErase,      // Backspace: the last character goes, echo "\b \b"
  kKill,       // Ctrl+U: the whole line goes, "\b \b" for each character
  kEnter,      // the line is complete, echo "\n"
  kIgnore,     // consumed and ignored: control characters, keys without a character
  kInterrupt,  // Ctrl+C: the program ends by SIGINT
};

struct KeyPress {
  std::string name;
  std::string bytes;
  std::vector<int> codes;  // at a key read; empty when the bytes make no key
  AtLine atLine = AtLine::kIgnore;
  std::string text;  // kAdd: the character as typed

  // Only an Escape alone waits 50 ms for more before it is taken.
  bool loneEscape() const { return bytes == "\x1b"; }
};

// A key from the xterm table.
KeyPress keyPress(const support::XtermKey& key);
// A key by its xterm name ("g", "F10+alt", "ctrl+u"); aborts on a wrong name.
KeyPress keyNamed(const std::string& name);
// Each character of the text typed, and Enter.
std::vector<KeyPress> typedLine(const std::string& text);
// Bytes that make no key at all (an unknown sequence, a stray byte): skipped
// at a key read, ignored in a number line.
KeyPress noKey(const std::string& name, const std::string& bytes);

}  // namespace soak
