#pragma once

#include "joint/joint.h"

// The guide's second worked example: two plates (steel and aluminium), the
// loads raised, class 8.8, rolled after heat treatment, n = 0.5. Statically
// overloaded: FSmax lies above Fp0,2.
inline JointInput platesAndLoadsInput() {
  JointInput in = makeDefaultInput();
  in.FK = 5000;
  in.FAo = 30000;
  in.FAu = 10000;
  in.qualitaet = 6;
  in.schlussgerollt = 1;
  in.n = 0.5;
  in.anzPlatten = 2;
  in.Ep[1] = 210000;
  in.lp[1] = 20;
  in.Ep[2] = 70000;
  in.lp[2] = 22;
  return in;
}
