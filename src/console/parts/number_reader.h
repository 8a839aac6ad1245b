#pragma once

#include <cstddef>
#include <string_view>

#include "byte_source.h"

// What one number read did.
struct ScanResult {
  std::size_t taken = 0;  // characters taken after the skipped white space
  bool gotDigit = false;  // false: the read failed and the field kept its value
  bool ended = false;     // the input has run out, by the end of this read
};

// Numbers read from a stream of characters with the rules of scanf's "%lf" and
// "%d". After a failed read the rest of its line, line end included, is
// discarded, so the character that stopped it cannot stop every later read too.
// Once the source has ended, it is not asked again.
class NumberReader {
 public:
  constexpr explicit NumberReader(ByteSource& source) : source_(&source) {}

  ScanResult readDouble(double& field);

  // Out-of-range entries saturate to the nearest 32-bit limit.
  ScanResult readInt(int& field);

  // Writes the prompt and reads until the field lies within lo..hi. When the
  // input ends first, the field gets back the value it had before.
  template <typename WritePrompt>
  void readIntInRange(std::string_view prompt, int& field, int lo, int hi,
                      WritePrompt&& writePrompt) {
    const int before = field;
    for (;;) {
      writePrompt(prompt);
      const ScanResult result = readInt(field);
      if (field >= lo && field <= hi) return;
      if (result.ended) {
        field = before;
        return;
      }
    }
  }

 private:
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr int kEnd = -1;

  // The next character (0..255) without taking it, or kEnd.
  int peek();
  void take(ScanResult& result) {
    ++pos_;
    ++result.taken;
  }
  void skipWhiteSpace();
  void discardRestOfLine();

  ByteSource* source_;
  char buffer_[kBufferSize]{};
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};
