#include "checks.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Share of the yield strength used up at assembly, and the least fatigue safety.
constexpr double kUtilisation = 0.9;
constexpr double kLeastFatigueSafety = 1.2;

bool positive(double x) { return std::isfinite(x) && x > 0; }
bool notNegative(double x) { return std::isfinite(x) && x >= 0; }

// A value that came out infinite or undefined counts as not computed.
double finiteOrNone(double x) { return std::isfinite(x) ? x : kNone; }

// Pitch and thread friction in one term, as FMzul and MG both use it.
double threadTerm(const JointInput& in, double d2) { return in.P / (kPi * d2) + 1.155 * in.yG; }

struct Sections {
  double d0, A0;
};

// The governing section as stage 3 chooses it: stress section of a rigid
// bolt, waisted shank of a waisted bolt.
Sections governing(const JointInput& in, const JointResults& r) {
  return in.sTyp == 0 ? Sections{r.ds, r.AS} : Sections{r.dT, r.AT};
}

bool assemblyComputable(const JointInput& in, const JointResults& r) {
  const Sections s = governing(in, r);
  return positive(in.d) && positive(r.d2) && positive(s.d0) && positive(s.A0) && positive(r.Rp02) &&
         notNegative(in.P) && notNegative(in.yG);
}

double permissiblePreload(const JointInput& in, const JointResults& r) {
  if (!assemblyComputable(in, r)) return kNone;
  const Sections s = governing(in, r);
  const double k = 1.5 * (r.d2 / s.d0) * threadTerm(in, r.d2);
  return finiteOrNone(s.A0 * kUtilisation * r.Rp02 / std::sqrt(1 + 3 * (k * k)));
}

EnduranceScope enduranceScopeOf(const JointInput& in, double sigmaA) {
  if (in.qualitaet < 6 || in.qualitaet > 8) return EnduranceScope::LowClass;
  if (in.d > 40) return EnduranceScope::LargeBolt;
  if (sigmaA == 0) return EnduranceScope::NoAlternation;
  return EnduranceScope::Applies;
}

// An upper limit the value must not exceed, or a lower one it must reach.
Check upTo(CheckKind kind, double value, double limit, const char* unit) {
  if (std::isnan(value) || std::isnan(limit))
    return {kind, Verdict::NotComputable, kNone, kNone, unit};
  return {kind, value <= limit ? Verdict::Holds : Verdict::Fails, value, limit, unit};
}

Check atLeast(CheckKind kind, double value, double limit, const char* unit) {
  if (std::isnan(value) || std::isnan(limit))
    return {kind, Verdict::NotComputable, kNone, kNone, unit};
  return {kind, value >= limit ? Verdict::Holds : Verdict::Fails, value, limit, unit};
}

Check shown(CheckKind kind, double value, Verdict verdict, const char* unit) {
  if (std::isnan(value)) return {kind, Verdict::NotComputable, kNone, kNone, unit};
  return {kind, verdict, value, kNone, unit};
}

}  // namespace

JointChecks computeChecks(const JointInput& in, const JointResults& r) {
  JointChecks c{};
  const Sections s = governing(in, r);
  const double FMmax = finiteOrNone(r.FMmax);

  c.FMzul = permissiblePreload(in, r);
  c.MAzul = finiteOrNone(tighteningTorque(in, r.d2, c.FMzul));

  // Working stress: tightened to FMzul, then the whole additional load, with
  // half the assembly torsion left.
  c.FSmax2015 = finiteOrNone(c.FMzul + r.FSA);
  c.sigmaZ = finiteOrNone(c.FSmax2015 / s.A0);
  c.MG = finiteOrNone(c.FMzul * (r.d2 / 2) * threadTerm(in, r.d2));
  const double Wp = kPi * (s.d0 * s.d0 * s.d0) / 16;  // polar section modulus of d0
  c.tau = finiteOrNone(c.MG / Wp);
  const double halfTau = 0.5 * c.tau;
  c.sigmaRedB = finiteOrNone(std::sqrt(c.sigmaZ * c.sigmaZ + 3 * (halfTau * halfTau)));
  c.SF = finiteOrNone(r.Rp02 / c.sigmaRedB);

  // Fatigue: the amplitude in the stress section of the thread for either bolt type.
  const bool amplitudeComputable = positive(in.d) && positive(r.AS);
  c.sigmaA =
      amplitudeComputable ? finiteOrNone(in.n * r.PhiK * (in.FAo - in.FAu) / (2 * r.AS)) : kNone;
  if (c.sigmaA < 0) c.sigmaA = kNone;  // the upper load below the lower one
  c.enduranceScope = enduranceScopeOf(in, c.sigmaA);
  c.rolled = in.schlussgerollt == 1 && in.qualitaet >= 6 && in.qualitaet <= 8;
  c.sigmaASV = kNone;
  c.sigmaASG = kNone;
  c.sigmaAS = kNone;
  c.SD = kNone;
  const bool enduranceFormula = c.enduranceScope == EnduranceScope::Applies ||
                                c.enduranceScope == EnduranceScope::NoAlternation;
  if (enduranceFormula && positive(in.d)) {
    c.sigmaASV = finiteOrNone(0.85 * (150 / in.d + 45));
    c.sigmaAS = c.sigmaASV;
    if (c.rolled) {
      const double FSm = c.FMzul + in.n * r.PhiK * (in.FAo + in.FAu) / 2;
      c.sigmaASG = positive(r.Fp02) ? finiteOrNone((2 - FSm / r.Fp02) * c.sigmaASV) : kNone;
      // Rolling after heat treatment never makes the thread weaker.
      if (c.sigmaASG < c.sigmaASV) c.sigmaASG = c.sigmaASV;
      c.sigmaAS = c.sigmaASG;
    }
    if (c.enduranceScope == EnduranceScope::Applies) c.SD = finiteOrNone(c.sigmaAS / c.sigmaA);
  }

  // Tightened to FMmax: tension and the whole thread torsion.
  const double sigmaM = finiteOrNone(FMmax / s.A0);
  const double tauM = finiteOrNone(FMmax * (r.d2 / 2) * threadTerm(in, r.d2) / Wp);
  c.sigmaRedM = assemblyComputable(in, r)
                    ? finiteOrNone(std::sqrt(sigmaM * sigmaM + 3 * (tauM * tauM)))
                    : kNone;

  c.pmax = positive(r.Ap) ? finiteOrNone(c.FMzul / r.Ap) : kNone;
  c.FKRmin = positive(in.alfaA) ? finiteOrNone(c.FMzul / in.alfaA - r.FPA - r.FZ) : kNone;

  c.checks.push_back(upTo(CheckKind::Assembly, FMmax, c.FMzul, "N"));
  c.checks.push_back(shown(CheckKind::Torque, c.MAzul, Verdict::ForInformation, "Nm"));
  c.checks.push_back(upTo(CheckKind::WorkingStress, c.sigmaRedB, finiteOrNone(r.Rp02), "N/mm2"));
  c.checks.push_back(shown(CheckKind::YieldSafety, c.SF, Verdict::ForInformation, ""));
  c.checks.push_back(shown(CheckKind::StressAmplitude, c.sigmaA, Verdict::ForInformation, "N/mm2"));
  if (enduranceFormula) {
    c.checks.push_back(shown(CheckKind::Endurance, c.sigmaAS, Verdict::ForInformation, "N/mm2"));
  } else {
    c.checks.push_back({CheckKind::Endurance, Verdict::NotApplicable, kNone, kNone, "N/mm2"});
  }
  if (c.enduranceScope == EnduranceScope::Applies) {
    c.checks.push_back(atLeast(CheckKind::FatigueSafety, c.SD, kLeastFatigueSafety, ""));
  } else if (std::isnan(c.sigmaA)) {
    c.checks.push_back({CheckKind::FatigueSafety, Verdict::NotComputable, kNone, kNone, ""});
  } else {
    c.checks.push_back({CheckKind::FatigueSafety, Verdict::NotApplicable, kNone, kNone, ""});
  }
  c.checks.push_back(shown(CheckKind::SurfacePressure, c.pmax, Verdict::CompareWithLimit, "N/mm2"));
  c.checks.push_back(atLeast(CheckKind::ClampForce, c.FKRmin, finiteOrNone(in.FK), "N"));
  return c;
}
