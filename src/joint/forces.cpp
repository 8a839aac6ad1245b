#include "forces.h"

#include <cmath>

#include "constants.h"

void computeForces(const JointInput& input, JointResults& results) {
  // The embedding amount is entered in micrometres.
  results.FZ = (input.fZ * 0.001) / (results.delS + results.delP);
  const double FA = input.FAo;
  results.FSA = input.n * results.PhiK * FA;
  results.FPA = FA - results.FSA;
  results.FMmax = (input.FK + results.FPA + results.FZ) * input.alfaA;
  results.MA = tighteningTorque(input, results.d2, results.FMmax);
  results.Fa = input.n * results.PhiK * 0.5 * (input.FAo - input.FAu);
  results.Fm = ((results.FMmax - results.FZ) + results.FSA) - results.Fa;
}

double tighteningTorque(const JointInput& input, double d2, double FM) {
  // N mm to N m at the end.
  return (0.16 * input.P + 0.58 * input.yG * d2 + input.yK * ((input.DK + input.DB) * 0.25)) * FM *
         0.001;
}

void computeFatigue(const JointInput& input, JointResults& results) {
  results.ds = (results.d2 + results.d3) * 0.5;
  results.AS = kPiQuarter * results.ds * results.ds;
  results.dT = 0.9 * results.d3;
  results.AT = std::pow(results.dT, 2) * kPiQuarter;
  results.Siga = results.Fa / results.AS;
  results.SigA = enduranceLimit(input.d, input.qualitaet, input.schlussgerollt, results.SigA);
}

namespace {

struct EnduranceBand {
  double lowerClasses;   // index 1 to 5
  double higherClasses;  // index 6 to 8
  double rolled;         // index 7 or 8, rolled after heat treatment
};

double pickFromBand(const EnduranceBand& band, int qualitaet, int schlussgerollt, double previous) {
  if (schlussgerollt == 1 && (qualitaet == 7 || qualitaet == 8)) return band.rolled;
  if (qualitaet >= 6 && qualitaet <= 8) return band.higherClasses;
  if (qualitaet >= 1 && qualitaet <= 5) return band.lowerClasses;
  return previous;
}

}  // namespace

double enduranceLimit(double d, int qualitaet, int schlussgerollt, double previousSigA) {
  double limit = previousSigA;
  if (d < 8) limit = pickFromBand({50, 60, 100}, qualitaet, schlussgerollt, limit);
  if (d >= 8 && d <= 12) limit = pickFromBand({40, 50, 90}, qualitaet, schlussgerollt, limit);
  if (d >= 14 && d <= 20) limit = pickFromBand({35, 40, 70}, qualitaet, schlussgerollt, limit);
  if (d > 20) limit = pickFromBand({35, 35, 60}, qualitaet, schlussgerollt, limit);
  return limit;
}
