#pragma once

// Every value the three calculation stages compute; all zero until computed.
struct JointResults {
  // Stage 1: thread, bolt and plates.
  double d2 = 0;    // pitch diameter, mm
  double d3 = 0;    // minor diameter, mm
  double AN = 0;    // nominal cross-section, mm2
  double A3 = 0;    // core cross-section, mm2
  double delS = 0;  // bolt compliance, mm/N
  double lk = 0;    // clamp length, mm
  int abCase = 0;   // which formula gave AB: 1, 2 or 3
  double AB = 0;    // substitute cross-section of the plates, mm2
  double delP = 0;  // plate compliance, mm/N
  double PhiK = 0;  // load factor

  // Stage 2: forces, torque, fatigue.
  double FZ = 0;     // preload loss by embedding, N
  double FSA = 0;    // additional bolt load, N
  double FPA = 0;    // relief of the plates, N
  double FMmax = 0;  // maximum assembly preload, N
  double MA = 0;     // tightening torque, Nm
  double Fa = 0;     // alternating bolt force, N
  double Fm = 0;     // mean bolt force, N
  double ds = 0;     // stress diameter, mm
  double AS = 0;     // stress cross-section, mm2
  double dT = 0;     // waisted-shank diameter, mm
  double AT = 0;     // waisted-shank cross-section, mm2
  double Siga = 0;   // stress amplitude, N/mm2
  double SigA = 0;   // endurance limit, N/mm2

  // Stage 3: static strength.
  double FSmax = 0;      // maximum bolt force, N
  double A0 = 0;         // governing cross-section, mm2
  double Sigsa = 0;      // additional bolt stress, N/mm2
  double Sigmax = 0;     // maximum bolt stress, N/mm2
  double Ap = 0;         // bearing area under the head, mm2
  double pP = 0;         // surface pressure under the head, N/mm2
  double Rp02 = 0;       // 0.2 % proof stress, N/mm2
  double Rm = 0;         // tensile strength, N/mm2
  double Fp02 = 0;       // proof load, N
  double FBruch = 0;     // breaking load, N
  bool sigsaOk = false;  // Sigsa within a tenth of Rp02
};
