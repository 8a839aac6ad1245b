#include "bolt_compliance.h"

#include <cmath>

#include "constants.h"

void computeThread(const JointInput& input, JointResults& results) {
  results.d2 = input.d - 0.64952 * input.P;
  results.d3 = input.d - 1.22687 * input.P;
}

void computeBoltCompliance(const JointInput& input, JointResults& results) {
  computeThread(input, results);
  const double d = input.d;
  results.AN = kPi * d * d / 4;
  results.A3 = kPi * results.d3 * results.d3 / 4;

  // Each shank section contributes its length over its cross-section.
  double s = 0;
  for (int i = 1; i <= input.anzLiDi; ++i) {
    s = (4 * input.li[i]) / (std::pow(input.di[i], 2) * kPi) + s;
  }

  // Head, shank sections, engaged thread, nut.
  results.delS =
      (1 / input.E) * (0.4 * d / results.AN + s + 0.5 * d / results.A3 + 0.4 * d / results.AN);
}
