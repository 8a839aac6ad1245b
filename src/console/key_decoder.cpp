#include "key_decoder.h"

namespace {

constexpr unsigned char kEscape = 0x1B;

// clang-format off
enum class Key : unsigned char {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kRight, kLeft, kHome, kEnd, kInsert, kDelete, kPgUp, kPgDn
};
// clang-format on

// The PC keyboard's codes of a key without a character: the first code, then
// the second code plain and with Shift, Ctrl or Alt.
struct KeyCodes {
  int first;
  int plain, shift, ctrl, alt;
  bool functionKey;  // other modifier combinations: skip (function keys) or as Ctrl
};

// Indexed by Key.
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
static_assert(sizeof kKeyCodes / sizeof kKeyCodes[0] == static_cast<int>(Key::kPgDn) + 1);

enum class Intro : unsigned char {
  kCsi,            // ESC [
  kSs3,            // ESC O
  kLinuxFunction,  // ESC [ [, the Linux console's F1..F5
};

// One escape sequence of a key: ESC, the introducer, the first parameter
// (1 when the sequence has none) and the final byte. A second parameter, when
// present, is the xterm modifier (2 Shift, 3 Alt, 5 Ctrl).
struct Sequence {
  Intro intro;
  int number;
  char final;
  Key key;
};

constexpr Sequence kSequences[] = {
    // Cursor keys, Home and End, ESC [ A, with a modifier ESC [ 1 ; m A.
    {Intro::kCsi, 1, 'A', Key::kUp},
    {Intro::kCsi, 1, 'B', Key::kDown},
    {Intro::kCsi, 1, 'C', Key::kRight},
    {Intro::kCsi, 1, 'D', Key::kLeft},
    {Intro::kCsi, 1, 'H', Key::kHome},
    {Intro::kCsi, 1, 'F', Key::kEnd},
    // The same keys in application cursor mode, ESC O A.
    {Intro::kSs3, 1, 'A', Key::kUp},
    {Intro::kSs3, 1, 'B', Key::kDown},
    {Intro::kSs3, 1, 'C', Key::kRight},
    {Intro::kSs3, 1, 'D', Key::kLeft},
    {Intro::kSs3, 1, 'H', Key::kHome},
    {Intro::kSs3, 1, 'F', Key::kEnd},
    // VT100 F1..F4, ESC O P; xterm sends ESC [ 1 ; m P with a modifier.
    {Intro::kSs3, 1, 'P', Key::kF1},
    {Intro::kSs3, 1, 'Q', Key::kF2},
    {Intro::kSs3, 1, 'R', Key::kF3},
    {Intro::kSs3, 1, 'S', Key::kF4},
    {Intro::kCsi, 1, 'P', Key::kF1},
    {Intro::kCsi, 1, 'Q', Key::kF2},
    {Intro::kCsi, 1, 'R', Key::kF3},
    {Intro::kCsi, 1, 'S', Key::kF4},
    // VT220 editing keys, ESC [ n ~ (7 and 8 are rxvt's Home and End).
    {Intro::kCsi, 1, '~', Key::kHome},
    {Intro::kCsi, 2, '~', Key::kInsert},
    {Intro::kCsi, 3, '~', Key::kDelete},
    {Intro::kCsi, 4, '~', Key::kEnd},
    {Intro::kCsi, 5, '~', Key::kPgUp},
    {Intro::kCsi, 6, '~', Key::kPgDn},
    {Intro::kCsi, 7, '~', Key::kHome},
    {Intro::kCsi, 8, '~', Key::kEnd},
    // Function keys, ESC [ n ~; 11..14 are rxvt's F1..F4.
    {Intro::kCsi, 11, '~', Key::kF1},
    {Intro::kCsi, 12, '~', Key::kF2},
    {Intro::kCsi, 13, '~', Key::kF3},
    {Intro::kCsi, 14, '~', Key::kF4},
    {Intro::kCsi, 15, '~', Key::kF5},
    {Intro::kCsi, 17, '~', Key::kF6},
    {Intro::kCsi, 18, '~', Key::kF7},
    {Intro::kCsi, 19, '~', Key::kF8},
    {Intro::kCsi, 20, '~', Key::kF9},
    {Intro::kCsi, 21, '~', Key::kF10},
    {Intro::kCsi, 23, '~', Key::kF11},
    {Intro::kCsi, 24, '~', Key::kF12},
    // Linux console F1..F5, ESC [ [ A..E.
    {Intro::kLinuxFunction, 1, 'A', Key::kF1},
    {Intro::kLinuxFunction, 1, 'B', Key::kF2},
    {Intro::kLinuxFunction, 1, 'C', Key::kF3},
    {Intro::kLinuxFunction, 1, 'D', Key::kF4},
    {Intro::kLinuxFunction, 1, 'E', Key::kF5},
};

constexpr int kNoParameter = -1;
constexpr int kParameterCap = 9999;  // larger numbers name no key either

KeyDecoding oneCode(std::size_t used, int code) {
  KeyDecoding d;
  d.outcome = KeyDecoding::Outcome::kKey;
  d.used = used;
  d.codes[0] = code;
  d.count = 1;
  return d;
}

KeyDecoding twoCodes(std::size_t used, int first, int second) {
  KeyDecoding d = oneCode(used, first);
  d.codes[1] = second;
  d.count = 2;
  return d;
}

KeyDecoding skip(std::size_t used) {
  KeyDecoding d;
  d.outcome = KeyDecoding::Outcome::kSkip;
  d.used = used;
  return d;
}

KeyDecoding needMore() { return KeyDecoding{}; }

// A complete sequence of `used` bytes: the key it names, or nothing.
KeyDecoding lookUp(Intro intro, int number, int modifier, char final, std::size_t used) {
  if (number == kNoParameter) number = 1;
  if (modifier == kNoParameter) modifier = 1;
  for (const Sequence& s : kSequences) {
    if (s.intro != intro || s.number != number || s.final != final) continue;
    const KeyCodes& k = kKeyCodes[static_cast<int>(s.key)];
    switch (modifier) {
      case 1:
        return twoCodes(used, k.first, k.plain);
      case 2:
        return twoCodes(used, k.first, k.shift);
      case 3:
        return twoCodes(used, k.first, k.alt);
      case 5:
        return twoCodes(used, k.first, k.ctrl);
      default:
        return k.functionKey ? skip(used) : twoCodes(used, k.first, k.ctrl);
    }
  }
  return skip(used);
}

bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// ESC [ or ESC O and what follows: parameter bytes 0x30..0x3F, intermediate
// bytes 0x20..0x2F, a final byte 0x40..0x7E. Only plain decimal parameters
// (at most two) can name a key; anything else is read to its end and skipped.
KeyDecoding decodeSequence(std::string_view bytes, bool noMoreBytes) {
  Intro intro = bytes[1] == '[' ? Intro::kCsi : Intro::kSs3;
  std::size_t i = 2;
  if (i == bytes.size()) {
    // Alt+[ or Alt+O: the Escape alone, the letter is the next key.
    return noMoreBytes ? oneCode(1, kEscape) : needMore();
  }
  if (intro == Intro::kCsi && bytes[i] == '[') {
    if (bytes.size() < 4) return noMoreBytes ? skip(bytes.size()) : needMore();
    const auto final = static_cast<unsigned char>(bytes[3]);
    if (!isFinalByte(final)) return skip(3);
    return lookUp(Intro::kLinuxFunction, 1, 1, static_cast<char>(final), 4);
  }
  int parameters[2] = {kNoParameter, kNoParameter};
  int count = 0;  // parameters finished by ';'
  bool usable = true;
  for (; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= '0' && c <= '9') {
      if (count < 2) {
        int& p = parameters[count];
        p = (p == kNoParameter ? 0 : p) * 10 + (c - '0');
        if (p > kParameterCap) p = kParameterCap;
      }
    } else if (c == ';') {
      if (++count >= 2) usable = false;
    } else if (c >= 0x20 && c <= 0x3F) {
      usable = false;  // private markers, sub-parameters, intermediates
    } else if (isFinalByte(c)) {
      if (!usable) return skip(i + 1);
      int number = parameters[0];
      int modifier = parameters[1];
      // ESC O m P: some terminals put the modifier of F1..F4 there.
      if (intro == Intro::kSs3 && count == 0) {
        modifier = number;
        number = kNoParameter;
      }
      return lookUp(intro, number, modifier, static_cast<char>(c), i + 1);
    } else {
      return skip(i);  // a control byte breaks the sequence off; decode it afresh
    }
  }
  return noMoreBytes ? skip(bytes.size()) : needMore();
}

// A UTF-8 character; only U+0080..U+00FF have a code of their own.
KeyDecoding decodeUtf8(std::string_view bytes, bool noMoreBytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0xC2 || lead > 0xF4) return skip(1);  // stray continuation, overlong or invalid
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return noMoreBytes ? skip(i) : needMore();
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return skip(i);
  }
  // Beyond U+00FF: shown as a console's code page shows what it cannot hold.
  if (length > 2 || lead > 0xC3) return oneCode(length, '?');
  return oneCode(2, ((lead & 0x1F) << 6) | (static_cast<unsigned char>(bytes[1]) & 0x3F));
}

}  // namespace

KeyDecoding decodeKey(std::string_view bytes, bool noMoreBytes) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscape) {
    if (bytes.size() == 1) return noMoreBytes ? oneCode(1, kEscape) : needMore();
    if (bytes[1] == '[' || bytes[1] == 'O') return decodeSequence(bytes, noMoreBytes);
    return oneCode(1, kEscape);  // Alt+letter and the like: the letter is the next key
  }
  if (first == 0x7F) return oneCode(1, 8);  // Backspace, as on a PC console
  if (first < 0x80) return oneCode(1, first);
  return decodeUtf8(bytes, noMoreBytes);
}
