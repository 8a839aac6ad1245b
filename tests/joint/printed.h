#pragma once

#include <string>

#include "format/number_format.h"
#include "joint/joint.h"

// Results are compared as the pages print them, the way students check them.
inline std::string printed(double value) { return formatNumber(value); }

// The values of one result page in its order, as "symbol=printed" separated by
// blanks, so that a row of a test reads like the page of a transcript.
inline std::string page1Values(const JointResults& r) {
  return "d2=" + printed(r.d2) + " d3=" + printed(r.d3) + " AN=" + printed(r.AN) +
         " A3=" + printed(r.A3) + " delS=" + printed(r.delS) + " lk=" + printed(r.lk) + " AB" +
         std::to_string(r.abCase) + "=" + printed(r.AB) + " delP=" + printed(r.delP) +
         " PhiK=" + printed(r.PhiK);
}

inline std::string page2Values(const JointResults& r) {
  return "FZ=" + printed(r.FZ) + " FSA=" + printed(r.FSA) + " FPA=" + printed(r.FPA) +
         " FMmax=" + printed(r.FMmax) + " MA=" + printed(r.MA) + " Fm=" + printed(r.Fm) +
         " Fa=" + printed(r.Fa) + " Siga=" + printed(r.Siga) + " SigA=" + printed(r.SigA);
}

inline std::string page3Values(const JointResults& r) {
  return "Sigsa=" + printed(r.Sigsa) + (r.sigsaOk ? " JA" : " NEIN") +
         " FSmax=" + printed(r.FSmax) + " Sigmax=" + printed(r.Sigmax) + " pP=" + printed(r.pP) +
         " Rp02=" + printed(r.Rp02) + " Rm=" + printed(r.Rm) + " Fp02=" + printed(r.Fp02) +
         " FBruch=" + printed(r.FBruch);
}
