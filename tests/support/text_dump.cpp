/*
 * Turns raw bytes into readable text for failure messages and locates the first mismatch between
 * two byte strings. Both escapedLines and firstDifference pass their pieces through escaped, which
 * walks the bytes and hands each one to appendOne. Escaping happens only there, so dumps and
 * mismatch reports look alike.
 */
#include "text_dump.h"

#include <algorithm>
#include <cstdio>

namespace support {

namespace {

void appendOne(unsigned char c, std::string& out) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\b':
      out += "\\b";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      if (c < 0x20 || c >= 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
  }
}

}  // namespace

std::string escaped(std::string_view bytes, std::size_t limit, bool breakLines) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size() && out.size() < limit) {
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    // Twenty letters a become <a x 20>, while fifteen are written out. A shortened run of line
    // ends gets no real line breaks, even with breakLines set.
    if (run >= 16) {
      std::string one;
      appendOne(static_cast<unsigned char>(bytes[i]), one);
      out += "<" + one + " x " + std::to_string(run) + ">";
      i += run;
      continue;
    }
    appendOne(static_cast<unsigned char>(bytes[i]), out);
    if (breakLines && bytes[i] == '\n') out += '\n';
    ++i;
  }
  // The limit counts output characters and is tested before each piece, so the last piece may run
  // past it; the note counts input bytes.
  if (i < bytes.size()) out += "...(" + std::to_string(bytes.size() - i) + " more bytes)";
  return out;
}

std::string escapedLines(std::string_view text) {
  if (text.empty()) return "  (nothing)\n";
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t take = end == std::string_view::npos ? text.size() : end + 1;
    out += "  \"" + escaped(text.substr(0, take), 100000) + "\"\n";
    text.remove_prefix(take);
  }
  return out;
}

std::string firstDifference(std::string_view expected, std::string_view actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n'));
  const std::size_t lastBreak = at == 0 ? std::string_view::npos : expected.rfind('\n', at - 1);
  const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  std::string out = "first difference at screen line " + std::to_string(line) + ", column " +
                    std::to_string(at - lineStart + 1) + ": expected \"" +
                    escaped(expected.substr(at, 20)) + "\", got \"" +
                    escaped(actual.substr(at, 20)) + "\"";
  if (at == actual.size()) out += " (the screen stops there)";
  if (at == expected.size()) out += " (the program wrote more)";
  return out;
}

}  // namespace support
