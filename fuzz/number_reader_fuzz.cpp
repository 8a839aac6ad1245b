// Property: over any bytes, every number read takes exactly the characters
// that still fit a number (never more), stores the value of just those, and
// never asks its source for a character past the one that ended it: past the
// stopping character after a good read, past the line end after a failed one.
// A bounded read always ends with its field inside the bounds.
//
// Input: one flags byte, then the characters. Flags bits 0-2 choose real or
// integer reads in turn, bits 3-5 the piece size in which the source hands
// the characters out; bit 6 asks for one bounded integer read instead, with
// the bounds of one of the program's counts or flags chosen by bits 0-1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "console_parts/number_reader.h"
#include "number_prefix.h"
#include "scripted_bytes.h"

namespace {

// The characters in pieces; mostBeforeAsking notes the furthest character
// the reader asked for.
using PieceSource = support::ScriptedBytes;

using oracle::isWhiteSpace;
using oracle::longestNumberPrefix;

// The C library's reading of the same characters (the program selects no
// locale, and the prefix holds no hex or inf that strtod would take).
double referenceReal(std::string_view taken) {
  const std::string text(taken);
  return std::strtod(text.c_str(), nullptr);
}

int referenceInt(std::string_view taken) {
  const std::string text(taken);
  const long long wide = std::strtoll(text.c_str(), nullptr, 10);  // saturates itself
  if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(wide);
}

[[noreturn]] void fail(const char* what) {
  // libFuzzer keeps the input; the message says which property broke.
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

constexpr double kUntouchedReal = -777.25;
constexpr int kUntouchedInt = -777;

struct Bounds {
  int lo, hi;
};
// The program's bounded fields: flags, strength class, sections, plates.
constexpr Bounds kBounds[] = {{0, 1}, {1, 8}, {0, 9}, {0, 4}};
constexpr std::size_t kPieces[] = {1, 2, 3, 5, 16, 64, 4095, 4096};

void checkBoundedRead(std::string_view text, PieceSource& source, unsigned flags) {
  NumberReader channel(source);
  const Bounds bounds = kBounds[flags & 3];
  int field = bounds.hi;
  std::size_t prompts = 0;
  channel.readIntInRange("?", field, bounds.lo, bounds.hi, [&](std::string_view) { ++prompts; });
  if (field < bounds.lo || field > bounds.hi) fail("bounded read left its field out of bounds");
  // Every prompt but the last is answered by at least one character.
  if (prompts > text.size() + 1) fail("bounded read asked more often than there were characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  PieceSource source(support::inPieces(text, kPieces[(flags >> 3) & 7]));
  if ((flags & 0x40) != 0) {
    checkBoundedRead(text, source, flags);
    return 0;
  }

  NumberReader channel(source);
  std::size_t pos = 0;  // where the reference stands in `text`
  for (unsigned readIndex = 0;; ++readIndex) {
    const bool real = ((flags >> (readIndex % 3)) & 1) == 0;
    std::size_t start = pos;
    while (start < text.size() && isWhiteSpace(text[start])) ++start;

    bool gotDigit = false;
    const std::size_t longest = longestNumberPrefix(text.substr(start), real, gotDigit);
    const std::string_view taken = text.substr(start, longest);
    // Furthest character the read may look at: the one that stopped the number,
    // or, after a failed read, the line end that closes the discarded rest.
    std::size_t allowed = start + longest;
    std::size_t next = start + longest;
    if (!gotDigit) {
      const std::size_t lineEnd = text.find('\n', start + longest);
      allowed = lineEnd == std::string_view::npos ? text.size() : lineEnd;
      next = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    }

    double realField = kUntouchedReal;
    int intField = kUntouchedInt;
    const ScanResult result = real ? channel.readDouble(realField) : channel.readInt(intField);

    if (result.taken > longest) fail("read took more than the longest number prefix");
    if (result.taken != longest) fail("read took fewer characters than still fit a number");
    if (result.gotDigit != gotDigit) fail("read disagrees on whether it got a digit");
    if (source.mostBeforeAsking > allowed) fail("read looked past the character that ended it");
    if (gotDigit && real) {
      const double expected = referenceReal(taken);
      if (std::memcmp(&expected, &realField, sizeof expected) != 0)
        fail("real read stored another value");
    }
    if (gotDigit && !real && intField != referenceInt(taken))
      fail("integer read stored another value");
    if (!gotDigit && (std::memcmp(&realField, &kUntouchedReal, sizeof realField) != 0 ||
                      intField != kUntouchedInt)) {
      fail("failed read changed its field");
    }

    if (start == text.size()) {
      // Nothing but white space was left: the read met the end of the input.
      if (!result.ended) fail("read at the end of the input did not report the end");
      return 0;
    }
    pos = next;
    if (result.ended) {
      if (pos < text.size()) fail("read reported the end with characters left");
      return 0;
    }
  }
}
