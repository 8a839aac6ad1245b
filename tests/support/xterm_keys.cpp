#include "xterm_keys.h"

namespace support {

namespace {

// The PC keyboard's codes for a key without a character: first 0 (function
// keys F1..F10) or 224 (F11, F12, the cursor and editing block).
struct FunctionKey {
  std::string_view name;
  std::string_view plain;   // xterm's bytes without a modifier
  std::string_view prefix;  // with a modifier m: prefix, m, final
  char final;
  int first;
  int plainCode, shiftCode, ctrlCode, altCode;
};

// xterm: F1..F4 are ESC O P..S alone and ESC [ 1 ; m P..S with a modifier;
// F5..F12 are ESC [ n ~ and ESC [ n ; m ~.
constexpr FunctionKey kFunctionKeys[] = {
    {"F1", "\x1bOP", "\x1b[1;", 'P', 0, 59, 84, 94, 104},
    {"F2", "\x1bOQ", "\x1b[1;", 'Q', 0, 60, 85, 95, 105},
    {"F3", "\x1bOR", "\x1b[1;", 'R', 0, 61, 86, 96, 106},
    {"F4", "\x1bOS", "\x1b[1;", 'S', 0, 62, 87, 97, 107},
    {"F5", "\x1b[15~", "\x1b[15;", '~', 0, 63, 88, 98, 108},
    {"F6", "\x1b[17~", "\x1b[17;", '~', 0, 64, 89, 99, 109},
    {"F7", "\x1b[18~", "\x1b[18;", '~', 0, 65, 90, 100, 110},
    {"F8", "\x1b[19~", "\x1b[19;", '~', 0, 66, 91, 101, 111},
    {"F9", "\x1b[20~", "\x1b[20;", '~', 0, 67, 92, 102, 112},
    {"F10", "\x1b[21~", "\x1b[21;", '~', 0, 68, 93, 103, 113},
    {"F11", "\x1b[23~", "\x1b[23;", '~', 224, 133, 135, 137, 139},
    {"F12", "\x1b[24~", "\x1b[24;", '~', 224, 134, 136, 138, 140},
};

// xterm's modifier parameter.
struct Modifier {
  std::string_view suffix;
  char parameter;
};
constexpr Modifier kShift{"+shift", '2'};
constexpr Modifier kAlt{"+alt", '3'};
constexpr Modifier kCtrl{"+ctrl", '5'};

// A key, the bytes xterm sends for it, and its code (the second code in the
// cursor and editing block).
struct NamedKey {
  std::string_view name;
  std::string_view bytes;
  int code;
};

// The cursor and editing block, first code 224. The names after a slash are
// the forms of other terminals and of xterm's application cursor mode.
constexpr NamedKey kBlockKeys[] = {
    {"up", "\x1b[A", 72},        {"down", "\x1b[B", 80},        {"right", "\x1b[C", 77},
    {"left", "\x1b[D", 75},      {"home", "\x1b[H", 71},        {"end", "\x1b[F", 79},
    {"insert", "\x1b[2~", 82},   {"delete", "\x1b[3~", 83},     {"pgup", "\x1b[5~", 73},
    {"pgdn", "\x1b[6~", 81},     {"up/ss3", "\x1bOA", 72},      {"down/ss3", "\x1bOB", 80},
    {"right/ss3", "\x1bOC", 77}, {"left/ss3", "\x1bOD", 75},    {"home/ss3", "\x1bOH", 71},
    {"end/ss3", "\x1bOF", 79},   {"home/vt220", "\x1b[1~", 71}, {"end/vt220", "\x1b[4~", 79},
};

constexpr NamedKey kNamedKeys[] = {
    {"space", " ", 32},  {"enter", "\r", 13},      {"tab", "\t", 9},
    {"esc", "\x1b", 27}, {"backspace", "\x7f", 8},  // xterm sends DEL; a PC console gives 8
};

XtermKey functionKey(const FunctionKey& k, const Modifier* m) {
  XtermKey key;
  key.name = std::string(k.name) + (m ? std::string(m->suffix) : "");
  if (!m) {
    key.bytes = std::string(k.plain);
    key.codes = {k.first, k.plainCode};
    return key;
  }
  key.bytes = std::string(k.prefix) + m->parameter + k.final;
  const int code = m == &kShift ? k.shiftCode : m == &kCtrl ? k.ctrlCode : k.altCode;
  key.codes = {k.first, code};
  return key;
}

std::vector<XtermKey> makeKeysWithoutCharacter() {
  std::vector<XtermKey> keys;
  for (const FunctionKey& k : kFunctionKeys) {
    for (const Modifier* m : {static_cast<const Modifier*>(nullptr), &kShift, &kCtrl, &kAlt}) {
      keys.push_back(functionKey(k, m));
    }
  }
  for (const NamedKey& k : kBlockKeys) {
    keys.push_back({std::string(k.name), std::string(k.bytes), {224, k.code}});
  }
  keys.push_back({"shift+tab", "\x1b[Z", {0, 15}});
  return keys;
}

// The PC keyboard's Alt codes: the key's scan code for a letter (either
// case), 120..131 for the digits 1..9, 0, '-' and '='.
std::optional<int> altCode(char c) {
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kRowStarts[] = {16, 30, 44};
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kRows[row].find(lower);
    if (at != std::string_view::npos) return kRowStarts[row] + static_cast<int>(at);
  }
  constexpr std::string_view kTopRow = "1234567890-=";
  const std::size_t at = kTopRow.find(c);
  if (at != std::string_view::npos) return 120 + static_cast<int>(at);
  return std::nullopt;
}

// One UTF-8 character beyond ASCII: its code on a PC console's code page,
// U+0080..U+00FF themselves, any other '?'.
std::optional<int> characterCode(std::string_view name) {
  const auto lead = name.empty() ? 0u : static_cast<unsigned char>(name[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || name.size() != length) return std::nullopt;
  unsigned value = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (c & 0x3Fu);
  }
  return value <= 0xFF ? static_cast<int>(value) : '?';
}

}  // namespace

const std::vector<XtermKey>& keysWithoutCharacter() {
  static const std::vector<XtermKey> keys = makeKeysWithoutCharacter();
  return keys;
}

std::optional<XtermKey> xtermKey(std::string_view name) {
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
    return XtermKey{std::string(name), std::string(name), {static_cast<unsigned char>(name[0])}};
  }
  if (const std::optional<int> code = characterCode(name)) {
    return XtermKey{std::string(name), std::string(name), {*code}};
  }
  // Alt with a character that has an Alt code: Escape, then the character.
  if (name.size() == 5 && name.substr(0, 4) == "alt+") {
    if (const std::optional<int> code = altCode(name[4])) {
      return XtermKey{std::string(name), "\x1b" + std::string(1, name[4]), {0, *code}};
    }
  }
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return XtermKey{std::string(name), std::string(k.bytes), {k.code}};
  }
  // ctrl+a .. ctrl+z give the control codes 1..26.
  if (name.size() == 6 && name.substr(0, 5) == "ctrl+" && name[5] >= 'a' && name[5] <= 'z') {
    const char code = static_cast<char>(name[5] - 'a' + 1);
    return XtermKey{std::string(name), std::string(1, code), {code}};
  }
  for (const XtermKey& k : keysWithoutCharacter()) {
    if (k.name == name) return k;
  }
  return std::nullopt;
}

}  // namespace support
