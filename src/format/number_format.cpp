#include "number_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The NaN that the processor itself produces for an invalid operation such as
// 0/0; it is printed as "indefinite", every other NaN as a quiet NaN.
#if defined(__aarch64__) || defined(__arm__)
constexpr std::uint64_t kIndefiniteNaN = 0x7FF8000000000000u;
#else
constexpr std::uint64_t kIndefiniteNaN = 0xFFF8000000000000u;
#endif

constexpr std::uint64_t kTenPow16 = 10000000000000000u;
constexpr std::uint64_t kTenPow17 = 100000000000000000u;

// Splits 5^exponent into factors that fit in 32 bits.
template <typename Step>
void forEachFactorOfFivePower(int exponent, Step step) {
  constexpr std::uint32_t kFivePow13 = 1220703125u;
  for (; exponent >= 13; exponent -= 13) step(kFivePow13);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  if (rest != 1) step(rest);
}

// Just enough of an unsigned big integer to scale a double by a power of ten
// exactly: 2^1024 * 5^340 stays well below this capacity.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Floor division; the remainder is dropped.
  void divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
  }

  void multiplyByPowerOfFive(int exponent) {
    forEachFactorOfFivePower(exponent, [this](std::uint32_t factor) { multiply(factor); });
  }

  void divideByPowerOfFive(int exponent) {
    forEachFactorOfFivePower(exponent, [this](std::uint32_t factor) { divide(factor); });
  }

  void shiftLeft(int bits) {
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    if (size_ == 0) return;
    limbs_[size_] = 0;
    for (int i = size_; i >= 0; --i) {
      std::uint32_t value = limbs_[i] << bitShift;
      if (bitShift != 0 && i > 0) value |= limbs_[i - 1] >> (32 - bitShift);
      limbs_[i + limbShift] = value;
    }
    for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
    size_ += limbShift + 1;
    trim();
  }

  // Floor of a division by 2^bits.
  void shiftRight(int bits) {
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    if (limbShift >= size_) {
      size_ = 0;
      return;
    }
    const int newSize = size_ - limbShift;
    for (int i = 0; i < newSize; ++i) {
      std::uint32_t value = limbs_[i + limbShift] >> bitShift;
      if (bitShift != 0 && i + limbShift + 1 < size_) {
        value |= limbs_[i + limbShift + 1] << (32 - bitShift);
      }
      limbs_[i] = value;
    }
    size_ = newSize;
    trim();
  }

  // The value, when it fits in 64 bits; the caller has made sure of that or
  // compares against a bound below 2^64 first with fitsIn64.
  bool fitsIn64() const { return size_ <= 2; }
  std::uint64_t low64() const {
    const std::uint64_t low = size_ > 0 ? limbs_[0] : 0;
    const std::uint64_t high = size_ > 1 ? limbs_[1] : 0;
    return (high << 32) | low;
  }

 private:
  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limbs_[48] = {};
  int size_ = 0;
};

// floor(2 * m * 2^q * 10^s) for m * 2^q = |x|, saturated just above 2 * 10^17
// so that the caller can tell a too small decimal exponent.
std::uint64_t scaledTwice(std::uint64_t m, int q, int s) {
  BigUnsigned value(m);
  int binaryExponent = q + 1;
  if (s >= 0) {
    value.multiplyByPowerOfFive(s);
    binaryExponent += s;
  }
  if (binaryExponent >= 0) {
    value.shiftLeft(binaryExponent);
  } else {
    value.shiftRight(-binaryExponent);
  }
  if (s < 0) {
    // floor(floor(a / 2^k) / 5^t) = floor(a / (2^k 5^t)) for positive integers.
    value.divideByPowerOfFive(-s);
    value.shiftRight(-s);
  }
  if (!value.fitsIn64()) return 2 * kTenPow17;
  const std::uint64_t result = value.low64();
  return result > 2 * kTenPow17 ? 2 * kTenPow17 : result;
}

struct Decimal17 {
  std::uint64_t digits;  // 10^16 <= digits < 10^17
  int exponent;          // |x| = digits * 10^(exponent - 16)
};

// |x| rounded half up to 17 significant digits, from its exact value.
Decimal17 toDecimal17(double magnitude) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q;
  if (biasedExponent == 0) {
    q = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    q = biasedExponent - 1075;
  }

  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  for (;;) {
    const std::uint64_t twice = scaledTwice(m, q, 16 - exponent);
    const std::uint64_t truncated = twice / 2;
    if (truncated < kTenPow16) {
      --exponent;
      continue;
    }
    if (truncated >= kTenPow17) {
      ++exponent;
      continue;
    }
    const std::uint64_t rounded = (twice + 1) / 2;
    if (rounded == kTenPow17) return {kTenPow16, exponent + 1};
    return {rounded, exponent};
  }
}

void appendDigits(std::string& out, std::uint64_t value, int count) {
  char buffer[20];
  for (int i = count - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(count));
}

// Drops trailing zeros of a fraction, and the point when nothing is left of it.
void trimFraction(std::string& out) {
  if (out.find('.') == std::string::npos) return;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
}

std::string nonFiniteText(double x, std::uint64_t bits) {
  if (std::isinf(x)) return x > 0 ? "1.#INF" : "-1.#INF";
  if (bits == kIndefiniteNaN) return "-1.#IND";
  return std::signbit(x) ? "-1.#QNAN" : "1.#QNAN";
}

}  // namespace

std::string formatNumber(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (!std::isfinite(x)) return nonFiniteText(x, bits);

  std::string out;
  if (std::signbit(x)) out.push_back('-');
  if (x == 0) {
    out.push_back('0');
    return out;
  }

  // Six digits by the seventh of the 17-digit decimal alone: 12345.6499999999996
  // is 12345.650000000000 first and so prints 12345.7.
  const Decimal17 decimal = toDecimal17(std::fabs(x));
  std::uint64_t six = decimal.digits / 100000000000u;
  const std::uint64_t seventh = (decimal.digits / 10000000000u) % 10;
  int exponent = decimal.exponent;
  if (seventh >= 5) ++six;
  if (six == 1000000) {
    six = 100000;
    ++exponent;
  }

  // Fixed notation for exponents in [-4, 6), e.g. 0.0001 rather than 1e-004.
  if (exponent >= -4 && exponent < 6) {
    if (exponent >= 0) {
      std::uint64_t fractionScale = 1;
      for (int i = 0; i < 5 - exponent; ++i) fractionScale *= 10;
      appendDigits(out, six / fractionScale, exponent + 1);
      out.push_back('.');
      appendDigits(out, six % fractionScale, 5 - exponent);
    } else {
      out.append("0.");
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      appendDigits(out, six, 6);
    }
    trimFraction(out);
    return out;
  }

  appendDigits(out, six / 100000, 1);
  out.push_back('.');
  appendDigits(out, six % 100000, 5);
  trimFraction(out);
  // Always a sign and three digits: e+006, e-324.
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  appendDigits(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 3);
  return out;
}
