#pragma once

#include <cstddef>

#include "key_event.h"

// A Windows console's key event turned into the codes of readKey. Pure, with
// the console's documented numbers of its own, so it is tested on every
// system; platform_windows.cpp feeds it what ReadConsoleInputW reports.

namespace windows_keys {

// The control-key state bits of a console key event (dwControlKeyState).
inline constexpr unsigned long kRightAlt = 0x0001;
inline constexpr unsigned long kLeftAlt = 0x0002;
inline constexpr unsigned long kRightCtrl = 0x0004;
inline constexpr unsigned long kLeftCtrl = 0x0008;
inline constexpr unsigned long kShift = 0x0010;
inline constexpr unsigned long kEnhancedKey = 0x0100;

// The virtual-key codes that decide a code.
inline constexpr unsigned kVkBack = 0x08;
inline constexpr unsigned kVkTab = 0x09;
inline constexpr unsigned kVkReturn = 0x0D;
inline constexpr unsigned kVkMenu = 0x12;  // Alt
inline constexpr unsigned kVkEscape = 0x1B;
inline constexpr unsigned kVkPrior = 0x21;  // PgUp
inline constexpr unsigned kVkNext = 0x22;   // PgDn
inline constexpr unsigned kVkEnd = 0x23;
inline constexpr unsigned kVkHome = 0x24;
inline constexpr unsigned kVkLeft = 0x25;
inline constexpr unsigned kVkUp = 0x26;
inline constexpr unsigned kVkRight = 0x27;
inline constexpr unsigned kVkDown = 0x28;
inline constexpr unsigned kVkInsert = 0x2D;
inline constexpr unsigned kVkDelete = 0x2E;
inline constexpr unsigned kVkF1 = 0x70;
inline constexpr unsigned kVkF12 = 0x7B;

// One key event record, as far as it matters here.
struct KeyRecord {
  bool keyDown = true;
  unsigned virtualKey = 0;
  unsigned long controlKeyState = 0;
  char32_t character = 0;  // the whole character (surrogates joined), 0 for none
};

// The key event of a record, or false for a record that gives no key (a key
// release, a modifier alone, a key the PC has no code for). `characterCode`
// is the record's character in the console's input code page (0..255); it
// counts only when the record has a character.
bool keyEventOf(const KeyRecord& record, int characterCode, KeyEvent& event);

// Writes the UTF-8 form of `c` (at most 4 bytes) and returns its length; 0 for
// a value that is no character (a lone surrogate, beyond U+10FFFF).
std::size_t encodeUtf8(char32_t c, char* out);

}  // namespace windows_keys
