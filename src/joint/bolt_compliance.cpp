#include "bolt_compliance.h"

#include <cmath>

#include "constants.h"

ThreadDiameters threadDiameters(double d, double P) { return {d - 0.64952 * P, d - 1.22687 * P}; }

void computeThread(const JointInput& input, JointResults& results) {
  const ThreadDiameters thread = threadDiameters(input.d, input.P);
  results.d2 = thread.d2;
  results.d3 = thread.d3;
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
