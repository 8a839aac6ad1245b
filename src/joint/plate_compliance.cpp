#include "plate_compliance.h"

#include <cmath>

#include "constants.h"

namespace {

constexpr double kOneThird = 1.0 / 3.0;

}  // namespace

void computePlateCompliance(const JointInput& input, JointResults& results) {
  double lk = 0;
  for (int i = 1; i <= input.anzPlatten; ++i) {
    lk = lk + input.lp[i];
  }
  results.lk = lk;

  const double DA = input.DA;
  const double DB = input.DB;
  const double DK = input.DK;

  // The three tests are independent on purpose: the third overrides the first
  // when both hold (lk <= 0), and with a NaN none holds and the previous case
  // stays.
  if (DK >= DA) {
    results.abCase = 1;
    results.AB = (DA * DA - DB * DB) * kPiQuarter;
  }
  if (DA > DK && DK + lk > DA) {
    results.abCase = 2;
    const double x = std::pow(lk * DK / (DA * DA), kOneThird);
    results.AB =
        (std::pow(x + 1, 2) - 1) * (kPiEighth * DK * (DA - DK)) + (DK * DK - DB * DB) * kPiQuarter;
  }
  if (DK + lk <= DA) {
    results.abCase = 3;
    // A real cube root would hide the NaN of a negative clamp length.
    const double x = std::pow(lk * DK / std::pow(lk + DK, 2), kOneThird);
    results.AB =
        (std::pow(x + 1, 2) - 1) * (kPiEighth * DK * lk) + (DK * DK - DB * DB) * kPiQuarter;
  }

  double s = 0;
  for (int i = 1; i <= input.anzPlatten; ++i) {
    s = input.lp[i] / input.Ep[i] + s;
  }
  results.delP = (1 / results.AB) * s;
  results.PhiK = results.delP / (results.delS + results.delP);
}
