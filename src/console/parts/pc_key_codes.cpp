#include "pc_key_codes.h"

#include <string_view>

namespace {

// The first code, then the second code plain and with Shift, Ctrl or Alt.
struct KeyCodes {
  int first;
  int plain, shift, ctrl, alt;
  bool functionKey;
};

// Indexed by PcKey.
constexpr KeyCodes kKeyCodes[] = {
    {0, 59, 84, 94, 104, true},       // F1
    {0, 60, 85, 95, 105, true},       // F2
    {0, 61, 86, 96, 106, true},       // F3
    {0, 62, 87, 97, 107, true},       // F4
    {0, 63, 88, 98, 108, true},       // F5
    {0, 64, 89, 99, 109, true},       // F6
    {0, 65, 90, 100, 110, true},      // F7
    {0, 66, 91, 101, 111, true},      // F8
    {0, 67, 92, 102, 112, true},      // F9
    {0, 68, 93, 103, 113, true},      // F10
    {224, 133, 135, 137, 139, true},  // F11
    {224, 134, 136, 138, 140, true},  // F12
    // The cursor and editing block has no Shift codes of its own.
    {224, 72, 72, 141, 152, false},  // Up
    {224, 80, 80, 145, 160, false},  // Down
    {224, 77, 77, 116, 157, false},  // Right
    {224, 75, 75, 115, 155, false},  // Left
    {224, 71, 71, 119, 151, false},  // Home
    {224, 79, 79, 117, 159, false},  // End
    {224, 82, 82, 146, 162, false},  // Insert
    {224, 83, 83, 147, 163, false},  // Delete
    {224, 73, 73, 132, 153, false},  // PgUp
    {224, 81, 81, 118, 161, false},  // PgDn
};
static_assert(sizeof kKeyCodes / sizeof kKeyCodes[0] == static_cast<int>(PcKey::kPgDn) + 1);

constexpr PcModifiers kAllModifiers = kPcShift | kPcAlt | kPcCtrl;

// The letter keys row by row, each row's first scan code: the Alt code of a
// letter is its key's scan code.
struct LetterRow {
  std::string_view letters;
  int firstCode;
};
constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

// The digit row and the two keys after it: Alt codes 120 to 131.
constexpr std::string_view kDigitRow = "1234567890-=";
constexpr int kDigitRowFirstCode = 120;

}  // namespace

std::optional<PcCodes> pcKeyCodes(PcKey key, PcModifiers modifiers) {
  if ((modifiers & ~kAllModifiers) != 0) return std::nullopt;
  const KeyCodes& k = kKeyCodes[static_cast<int>(key)];
  if (k.functionKey) {
    switch (modifiers) {
      case kPcNoModifier:
        return PcCodes{k.first, k.plain};
      case kPcShift:
        return PcCodes{k.first, k.shift};
      case kPcCtrl:
        return PcCodes{k.first, k.ctrl};
      case kPcAlt:
        return PcCodes{k.first, k.alt};
      default:
        return std::nullopt;
    }
  }
  if ((modifiers & kPcCtrl) != 0) return PcCodes{k.first, k.ctrl};
  if ((modifiers & kPcAlt) != 0) return PcCodes{k.first, k.alt};
  return PcCodes{k.first, (modifiers & kPcShift) != 0 ? k.shift : k.plain};
}

std::optional<PcKey> plainPcKey(int first, int second) {
  for (int key = 0; key <= static_cast<int>(PcKey::kPgDn); ++key) {
    const KeyCodes& k = kKeyCodes[key];
    const bool firstFits = first == k.first || (!k.functionKey && first == 0);
    if (firstFits && second == k.plain) return static_cast<PcKey>(key);
  }
  return std::nullopt;
}

std::optional<PcCodes> pcAltCharacterCodes(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const LetterRow& row : kLetterRows) {
    const auto at = row.letters.find(c);
    if (at != std::string_view::npos) return PcCodes{0, row.firstCode + static_cast<int>(at)};
  }
  const auto at = kDigitRow.find(c);
  if (at != std::string_view::npos) return PcCodes{0, kDigitRowFirstCode + static_cast<int>(at)};
  return std::nullopt;
}
