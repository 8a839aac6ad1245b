#pragma once

#include <cstddef>
#include <string_view>

// What the bytes at the front of the key channel's input amount to.
struct KeyDecoding {
  enum class Outcome {
    kNeedMore,  // a sequence has begun and is not complete yet
    kKey,       // the first `used` bytes are one key, giving `count` codes
    kSkip,      // the first `used` bytes give no key (unknown sequence, bad UTF-8)
  };
  Outcome outcome = Outcome::kNeedMore;
  std::size_t used = 0;
  int codes[2] = {0, 0};
  int count = 0;
};

// How long to wait after an Escape for the rest of a sequence before taking
// it as the Escape key alone.
inline constexpr int kEscapeTimeoutMs = 50;

// Decodes the first key of `bytes` (not empty) into the codes of readKey:
// a character its code 0..255 (a later one '?'), a key without one, Alt with a
// letter or digit and Shift+Tab the PC keyboard's two codes (pc_key_codes.h).
// `noMoreBytes` says that nothing followed within kEscapeTimeoutMs; the outcome
// is then never kNeedMore. Pure: no state, no I/O.
KeyDecoding decodeKey(std::string_view bytes, bool noMoreBytes);
