#include "format/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Case {
  double value;
  const char* text;
};

void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.value);
    EXPECT_EQ(formatNumber(c.value), c.text);
  }
}

TEST(FormatNumber, SixSignificantDigits) {
  expectAll({
      {12, "12"},
      {1.75, "1.75"},
      {42, "42"},
      {0, "0"},
      {9.8529775, "9.85298"},
      {0.111809, "0.111809"},
      {102805.3, "102805"},
      {569.1462, "569.146"},
      {-569.1462, "-569.146"},
      {0.5, "0.5"},
      {-3, "-3"},
  });
}

TEST(FormatNumber, TwoStepRounding) {
  expectAll({
      // Held as 12345.6499999999996...: 17 digits give 12345.650000000000,
      // whose seventh digit then rounds up. A plain %g prints 12345.6.
      {12345.65, "12345.7"},
      // Exactly halfway at the seventh digit: half up, where %g would round to even.
      {100000.5, "100001"},
      {0.1234565, "0.123457"},
      // Far below half at the 18th digit: no carry into the 17th.
      {2.0000004999999998, "2"},
  });
}

TEST(FormatNumber, ExponentFormHasThreeDigits) {
  expectAll({
      {0.00000279149, "2.79149e-006"},
      {3.514040e-07, "3.51404e-007"},
      {1.5e6, "1.5e+006"},
      {1234567, "1.23457e+006"},
      {1e6, "1e+006"},
      {1e100, "1e+100"},
      {-2.5e-300, "-2.5e-300"},
  });
}

TEST(FormatNumber, FixedOrExponentByTheRoundedExponent) {
  expectAll({
      {0.0001, "0.0001"},          // exponent -4: still fixed
      {0.00001, "1e-005"},         // exponent -5: exponent form
      {0.000099999995, "0.0001"},  // rounds up into the fixed range
      {999999, "999999"},
      {999999.4, "999999"},
      {999999.5, "1e+006"},  // rounds up out of the fixed range
      {99999.96, "100000"},
      {99999.95, "99999.9"},  // held as 99999.9499999999970...: the 17 digits keep it below half
  });
}

// From the largest double to the smallest: powers of ten and the values just
// below them, where the sixth digit carries into a new exponent.
TEST(FormatNumber, BoundariesAcrossTheExponentRange) {
  expectAll({
      {DBL_MAX, "1.79769e+308"},
      {-DBL_MAX, "-1.79769e+308"},
      {9.999995e307, "1e+308"},
      {9.99999e307, "9.99999e+307"},
      {1.2345678901234568e29, "1.23457e+029"},
      {1e23, "1e+023"},  // held as 9.9999999999999992e+22
      // The 17 digits hold every digit of these: the seventh alone decides.
      {99999950000000000, "1e+017"},
      {99999949999000000, "9.99999e+016"},
      {1e17, "1e+017"},
      {1e16, "1e+016"},
      {9999995000000000, "1e+016"},  // 16 digits: the 17th is a zero
      {9999994000000000, "9.99999e+015"},
      {1e-303, "1e-303"},  // held as 9.9999999999999993e-304
      // Just below a power of ten the first guess of the exponent, from the
      // logarithm, is one too high and must be corrected downwards.
      {9.9999999999999944e-303, "1e-302"},
      {9.999995e-303, "9.99999e-303"},  // held as 9.9999949999999999e-303
      {DBL_MIN, "2.22507e-308"},
      {1e-310, "1e-310"},
      {9.99999e-310, "9.99999e-310"},
      {1e-320, "9.99989e-321"},  // a subnormal keeps few bits
      {DBL_TRUE_MIN, "4.94066e-324"},
  });
}

TEST(FormatNumber, NegativeZero) { EXPECT_EQ(formatNumber(-0.0), "-0"); }

// Operands the compiler cannot fold: a constant 0.0/0.0 is folded into a NaN
// other than the one the processor produces.
volatile double runtimeZero = 0.0;
volatile double runtimeOne = 1.0;
volatile double runtimeMinusTwo = -2.0;

// The NaN the processor makes for an invalid operation has its sign bit set on
// x86-64 and clear on ARM; either way it prints -1.#IND, and its negation, a
// NaN the processor never makes by itself, prints as a quiet NaN of that sign.
#if defined(__aarch64__) || defined(__arm__)
constexpr std::uint64_t kProcessorNaN = 0x7FF8000000000000u;
constexpr const char* kNegatedProcessorNaN = "-1.#QNAN";
#else
constexpr std::uint64_t kProcessorNaN = 0xFFF8000000000000u;
constexpr const char* kNegatedProcessorNaN = "1.#QNAN";
#endif

std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(FormatNumber, NonFiniteFromRealArithmetic) {
  const double zero = runtimeZero;
  const double one = runtimeOne;
  const double invalid = zero / zero;
  EXPECT_EQ(bitsOf(invalid), kProcessorNaN) << std::hex << bitsOf(invalid);
  expectAll({
      {one / zero, "1.#INF"},
      {-one / zero, "-1.#INF"},
      {invalid, "-1.#IND"},
      {std::pow(runtimeMinusTwo, 1.0 / 3.0), "-1.#IND"},
      {-invalid, kNegatedProcessorNaN},
  });
}

TEST(FormatNumber, OtherNaNsByTheirSign) {
  const auto fromBits = [](std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  };
  expectAll({
      {fromBits(0x7FF8000000000001u), "1.#QNAN"},
      {fromBits(0xFFF0000000000001u), "-1.#QNAN"},  // signalling, negative
      {fromBits(0x7FF4000000000000u), "1.#QNAN"},
  });
}

}  // namespace
