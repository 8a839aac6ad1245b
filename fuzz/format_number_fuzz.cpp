// Property: every double prints in one of the forms the pages allow, and a
// finite one reads back within the allowance of the two-step rounding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format/number_format.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNonFiniteText(const std::string& s) {
  return s == "1.#INF" || s == "-1.#INF" || s == "-1.#IND" || s == "1.#QNAN" || s == "-1.#QNAN";
}

// [-]digits[.digits][e(+|-)ddd] with at most six significant digits, no
// trailing zero in a fraction and no bare point.
bool hasNumberShape(const std::string& s) {
  std::size_t i = s[0] == '-' ? 1 : 0;
  int significant = 0;
  bool leading = true;
  bool sawPoint = false;
  std::size_t lastFractionDigit = 0;
  for (; i < s.size() && s[i] != 'e'; ++i) {
    if (s[i] == '.') {
      if (sawPoint) return false;
      sawPoint = true;
      continue;
    }
    if (!isDigit(s[i])) return false;
    if (s[i] != '0') leading = false;
    if (!leading) ++significant;
    if (sawPoint) lastFractionDigit = i;
  }
  if (significant > 6) return false;
  if (sawPoint && (lastFractionDigit == 0 || s[lastFractionDigit] == '0')) return false;
  if (i == s.size()) return true;
  // Exponent: exactly e, a sign and three digits.
  return s.size() - i == 5 && (s[i + 1] == '+' || s[i + 1] == '-') && isDigit(s[i + 2]) &&
         isDigit(s[i + 3]) && isDigit(s[i + 4]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  const std::string text = formatNumber(x);

  if (!std::isfinite(x)) {
    if (!isNonFiniteText(text)) std::abort();
    return 0;
  }
  if (!hasNumberShape(text)) std::abort();

  // Read back in long double, so the text's own decimal value is compared.
  const long double back = std::strtold(text.c_str(), nullptr);
  if (x == 0) {
    if (back != 0 || std::signbit(back) != std::signbit(x)) std::abort();
    return 0;
  }
  // Half a unit in the sixth digit, plus one unit in the seventeenth for the
  // first rounding step, measured in long double to keep the bound itself exact enough.
  const long double magnitude = std::fabs(static_cast<long double>(x));
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  const long double allowance =
      0.5L * std::pow(10.0L, exponent - 5) + std::pow(10.0L, exponent - 16);
  const long double error = std::fabs(back - static_cast<long double>(x));
  if (!(error <= allowance * (1 + 1e-12L))) std::abort();
  return 0;
}
