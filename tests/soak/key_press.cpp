/*
 * Turns keys from the xterm table into KeyPress records, which pair the bytes to send with the
 * effect a number line should show. Lookup by name and whole typed lines both end in keyPress(),
 * so the choice of effect is made in one place. Only noKey() bypasses it, for bytes that have no
 * table entry.
 */
#include "key_press.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace soak {

KeyPress keyPress(const support::XtermKey& key) {
  KeyPress k{key.name, key.bytes, key.codes, AtLine::kIgnore, {}};
  if (key.codes.size() != 1) return k;  // no character: ignored whole in a line
  const int code = key.codes[0];
  if (code == 13 || code == 10) {
    k.atLine = AtLine::kEnter;
  } else if (code == 8) {
    k.atLine = AtLine::kErase;
  } else if (code == 21) {
    k.atLine = AtLine::kKill;
  } else if (code == 3) {
    k.atLine = AtLine::kInterrupt;
  } else if (code == 9 || code >= 32) {
    // Tab is the one code below 32 that adds a character; other control codes without a case above
    // stay kIgnore.
    k.atLine = AtLine::kAdd;
    k.text = key.bytes;  // as typed, UTF-8 included
  }
  return k;
}

KeyPress keyNamed(const std::string& name) {
  const auto key = support::xtermKey(name);
  if (!key) {
    std::fprintf(stderr, "soak: no key named \"%s\"\n", name.c_str());
    std::abort();
  }
  return keyPress(*key);
}

namespace {

// A line of thousands of characters repeats a few keys: each is looked up once.
const KeyPress& keyOfCharacter(const std::string& character) {
  static std::map<std::string, KeyPress> known;
  const auto found = known.find(character);
  if (found != known.end()) return found->second;
  KeyPress key = character == "\t"  ? keyNamed("tab")
                 : character == " " ? keyNamed("space")
                                    : keyNamed(character);
  // References into a std::map survive later insertions, so the returned one stays valid as the
  // cache grows.
  return known.emplace(character, std::move(key)).first->second;
}

}  // namespace

std::vector<KeyPress> typedLine(const std::string& text) {
  std::vector<KeyPress> keys;
  keys.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length: "é" is C3 A9, and C3 lies below 0xE0, so both bytes go
    // as one key.
    const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    keys.push_back(keyOfCharacter(text.substr(i, n)));
    i += n;
  }
  keys.push_back(keyNamed("enter"));
  return keys;
}

KeyPress noKey(const std::string& name, const std::string& bytes) {
  return KeyPress{name, bytes, {}, AtLine::kIgnore, {}};
}

}  // namespace soak
