#pragma once

#include <string>

// The printed form of a real: "%g" with six significant digits, but rounded in
// two steps (17 digits half up, then 6 digits by the 7th digit alone), with a
// three-digit exponent ("e+006") and the non-finite forms 1.#INF, -1.#INF,
// -1.#IND and 1.#QNAN. Independent of the locale.
std::string formatNumber(double x);
