#include "number_reader.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool isWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The taken characters of a real, in a bounded form for strtod: digits past the
// first kKeptDigits significant ones only move the exponent (before the point)
// and tell whether anything nonzero followed. The result is the same as strtod
// on the whole text, since the rounding of a double is settled within its first
// 768 significant digits, but an endless line of digits needs no endless buffer.
class RealText {
 public:
  void setNegative() { negative_ = true; }

  void addMantissaDigit(char digit, bool afterPoint) {
    if (count_ == 0 && digit == '0') {
      if (afterPoint) --shift_;
      return;
    }
    if (count_ < kKeptDigits) {
      digits_[count_++] = digit;
      if (afterPoint) --shift_;
      return;
    }
    if (!afterPoint) ++shift_;
    if (digit != '0') sticky_ = true;
  }

  void setExponentNegative() { exponentNegative_ = true; }

  // Beyond kExponentCap every value is infinite or zero anyway.
  void addExponentDigit(char digit) {
    exponent_ = exponent_ * 10 + (digit - '0');
    if (exponent_ > kExponentCap) exponent_ = kExponentCap;
  }

  double value() {
    char text[kKeptDigits + 32];
    char* out = text;
    if (negative_) *out++ = '-';
    if (count_ == 0) {
      *out++ = '0';  // keeps the sign of -0
    } else {
      for (int i = 0; i < count_; ++i) *out++ = digits_[i];
      if (sticky_) {
        *out++ = '1';
        --shift_;
      }
    }
    *out++ = 'e';
    const std::int64_t exponent = shift_ + (exponentNegative_ ? -exponent_ : exponent_);
    out = std::to_chars(out, text + sizeof text - 1, exponent).ptr;
    *out = '\0';
    // No locale is ever selected, so strtod's decimal point is ".".
    return std::strtod(text, nullptr);
  }

 private:
  static constexpr int kKeptDigits = 800;
  static constexpr std::int64_t kExponentCap = 1000000000000000;

  char digits_[kKeptDigits];
  int count_ = 0;
  bool negative_ = false;
  bool sticky_ = false;
  std::int64_t shift_ = 0;  // decimal exponent of the kept digits' last place
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;
};

}  // namespace

int NumberReader::peek() {
  if (pos_ == end_) {
    if (ended_) return kEnd;
    pos_ = 0;
    end_ = 0;
    // A source reports a stop and continue to whoever owns the screen, and
    // may hand over bytes with it; only its end ends the reads.
    while (end_ == 0) {
      const BytesRead got = source_->read(buffer_, kBufferSize, -1);
      if (got.status == BytesRead::Status::kEnded) {
        ended_ = true;
        return kEnd;
      }
      end_ = got.count;
    }
  }
  return static_cast<unsigned char>(buffer_[pos_]);
}

void NumberReader::skipWhiteSpace() {
  while (isWhiteSpace(peek())) ++pos_;
}

void NumberReader::discardRestOfLine() {
  for (int c = peek(); c != kEnd; c = peek()) {
    ++pos_;
    if (c == '\n') return;
  }
}

ScanResult NumberReader::readDouble(double& field) {
  ScanResult result;
  RealText text;
  skipWhiteSpace();
  int c = peek();
  if (c == '+' || c == '-') {
    if (c == '-') text.setNegative();
    take(result);
    c = peek();
  }
  for (; isDigit(c); c = peek()) {
    text.addMantissaDigit(static_cast<char>(c), false);
    result.gotDigit = true;
    take(result);
  }
  if (c == '.') {
    take(result);
    for (c = peek(); isDigit(c); c = peek()) {
      text.addMantissaDigit(static_cast<char>(c), true);
      result.gotDigit = true;
      take(result);
    }
  }
  // An exponent only after a digit; an "e" without digits is taken all the same.
  if (result.gotDigit && (c == 'e' || c == 'E')) {
    take(result);
    c = peek();
    if (c == '+' || c == '-') {
      if (c == '-') text.setExponentNegative();
      take(result);
      c = peek();
    }
    for (; isDigit(c); c = peek()) {
      text.addExponentDigit(static_cast<char>(c));
      take(result);
    }
  }
  if (result.gotDigit) {
    field = text.value();
  } else {
    discardRestOfLine();
  }
  result.ended = ended_;
  return result;
}

ScanResult NumberReader::readInt(int& field) {
  ScanResult result;
  skipWhiteSpace();
  int c = peek();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    take(result);
    c = peek();
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; isDigit(c); c = peek()) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) magnitude = limit;
    result.gotDigit = true;
    take(result);
  }
  if (result.gotDigit) {
    const auto value = static_cast<std::int64_t>(magnitude);
    field = static_cast<int>(negative ? -value : value);
  } else {
    discardRestOfLine();
  }
  result.ended = ended_;
  return result;
}
