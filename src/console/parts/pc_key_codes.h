#pragma once

#include <optional>

// The PC keyboard's codes of the keys that produce no character, as readKey
// hands them out: a first code (0 or 224) and a second code naming the key and
// its modifiers. Shared by every way keys arrive (escape sequences, Windows
// key events); knows nothing about either.

// clang-format off
enum class PcKey : unsigned char {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kRight, kLeft, kHome, kEnd, kInsert, kDelete, kPgUp, kPgDn
};
// clang-format on

// Modifier keys held with a key, as bits. The values are xterm's: its
// modifier parameter m stands for the bits m - 1.
using PcModifiers = unsigned;
inline constexpr PcModifiers kPcNoModifier = 0;
inline constexpr PcModifiers kPcShift = 1;
inline constexpr PcModifiers kPcAlt = 2;
inline constexpr PcModifiers kPcCtrl = 4;

struct PcCodes {
  int first;
  int second;
  friend bool operator==(const PcCodes&, const PcCodes&) = default;
};

// The two codes of `key` with `modifiers`; none when the PC gives no code for
// that combination. A function key takes one modifier at most. The cursor and
// editing block has no Shift codes (Shift is ignored there), and Ctrl wins
// over Alt.
std::optional<PcCodes> pcKeyCodes(PcKey key, PcModifiers modifiers);

// The key, without modifiers, that the two codes name; none for any other
// codes. The cursor and editing block's keys are named by either first code:
// 224 from the separate block, 0 from the keypad.
std::optional<PcKey> plainPcKey(int first, int second);

// Alt with a letter (either case), a digit, '-' or '=': 0 and the key's Alt
// code; none for any other character, which has no Alt code.
std::optional<PcCodes> pcAltCharacterCodes(char c);

// Shift+Tab, the one key with a character whose shifted form has none.
inline constexpr PcCodes kPcShiftTabCodes{0, 15};
