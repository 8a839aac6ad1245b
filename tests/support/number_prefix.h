#pragma once

// An independent statement of what a number read takes, for the checks that
// compare the real reader with it (the fuzz target and the soak's model).

#include <cstddef>
#include <string_view>

namespace oracle {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The longest prefix of `s` that could still begin a number: [sign] digits
// [. digits] and, once a digit is there, [e|E [sign] digits]. Taken whether
// it completes a number or not.
inline std::size_t longestNumberPrefix(std::string_view s, bool real, bool& gotDigit) {
  std::size_t i = 0;
  gotDigit = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && isDigit(s[i])) ++i, gotDigit = true;
  if (!real) return i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, gotDigit = true;
  }
  if (gotDigit && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  return i;
}

}  // namespace oracle
