#include "key_events_windows.h"

#include <optional>

#include "pc_key_codes.h"

namespace windows_keys {
namespace {

constexpr unsigned long kAnyCtrl = kLeftCtrl | kRightCtrl;
constexpr unsigned long kAnyAlt = kLeftAlt | kRightAlt;

// The keys without a character, by virtual-key code.
std::optional<PcKey> pcKeyOf(unsigned virtualKey) {
  if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
    return static_cast<PcKey>(static_cast<unsigned>(PcKey::kF1) + (virtualKey - kVkF1));
  }
  switch (virtualKey) {
    case kVkUp:
      return PcKey::kUp;
    case kVkDown:
      return PcKey::kDown;
    case kVkRight:
      return PcKey::kRight;
    case kVkLeft:
      return PcKey::kLeft;
    case kVkHome:
      return PcKey::kHome;
    case kVkEnd:
      return PcKey::kEnd;
    case kVkInsert:
      return PcKey::kInsert;
    case kVkDelete:
      return PcKey::kDelete;
    case kVkPrior:
      return PcKey::kPgUp;
    case kVkNext:
      return PcKey::kPgDn;
    default:
      return std::nullopt;
  }
}

bool isCursorBlockKey(PcKey key) { return key >= PcKey::kUp; }

PcModifiers modifiersOf(unsigned long state) {
  PcModifiers modifiers = kPcNoModifier;
  if ((state & kShift) != 0) modifiers |= kPcShift;
  if ((state & kAnyCtrl) != 0) modifiers |= kPcCtrl;
  if ((state & kAnyAlt) != 0) modifiers |= kPcAlt;
  return modifiers;
}

bool twoCodes(int first, int second, KeyEvent& event) {
  event.codes[0] = first;
  event.codes[1] = second;
  event.count = 2;
  return true;
}

bool isLetterOrDigitKey(unsigned virtualKey) {
  return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
}

// The character of keys that some consoles report without one (wine gives
// Escape none), and of Ctrl with a letter where the layout gave none.
char32_t characterOfKey(unsigned virtualKey, unsigned long state) {
  switch (virtualKey) {
    case kVkEscape:
      return 27;
    case kVkReturn:
      return 13;
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    default:
      break;
  }
  const bool ctrlAlone = (state & kAnyCtrl) != 0 && (state & kAnyAlt) == 0;
  if (ctrlAlone && virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
  return 0;
}

}  // namespace

bool keyEventOf(const KeyRecord& record, int characterCode, KeyEvent& event) {
  event = KeyEvent{};
  const unsigned long state = record.controlKeyState;
  char32_t character = record.character;
  int code = characterCode;
  if (!record.keyDown) {
    // A character typed as Alt and digits on the keypad comes with the
    // release of Alt; every other release is no key.
    if (record.virtualKey != kVkMenu || character == 0) return false;
  } else if (const std::optional<PcKey> key = pcKeyOf(record.virtualKey)) {
    const std::optional<PcCodes> codes = pcKeyCodes(*key, modifiersOf(state));
    if (!codes) return false;
    // Without the enhanced flag a cursor key is the numeric keypad's (Num
    // Lock off), which the PC gives 0 first rather than 224.
    const bool keypad = isCursorBlockKey(*key) && (state & kEnhancedKey) == 0;
    return twoCodes(keypad ? 0 : codes->first, codes->second, event);
  } else if (record.virtualKey == kVkTab && modifiersOf(state) == kPcShift) {
    return twoCodes(kPcShiftTabCodes.first, kPcShiftTabCodes.second, event);
  } else if ((state & kAnyAlt) != 0 && (state & kAnyCtrl) == 0) {
    // Alt with a letter or digit; Ctrl and Alt together are AltGr, which
    // types characters.
    char32_t typed = character;
    if (typed == 0 && isLetterOrDigitKey(record.virtualKey)) typed = record.virtualKey;
    if (typed > 0 && typed < 0x80) {
      if (const std::optional<PcCodes> alt = pcAltCharacterCodes(static_cast<char>(typed))) {
        return twoCodes(alt->first, alt->second, event);
      }
    }
  }
  if (character == 0) {
    character = characterOfKey(record.virtualKey, state);
    if (character == 0) return false;  // a modifier alone, Caps Lock, F13 and the like
    code = static_cast<int>(character);
  }
  event.codes[0] = code;
  event.count = 1;
  event.textSize = encodeUtf8(character, event.text);
  return true;
}

std::size_t encodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c >= 0xD800 && c <= 0xDFFF) return 0;
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  if (c > 0x10FFFF) return 0;
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace windows_keys
