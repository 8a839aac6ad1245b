#include "joint_input.h"

JointInput makeDefaultInput() {
  JointInput input;
  input.d = 12;
  input.P = 1.75;
  input.sTyp = 0;

  input.FK = 2870;
  input.FAo = 24948;
  input.FAu = 0;
  input.qualitaet = 8;
  input.schlussgerollt = 0;

  input.E = 210000;
  input.anzLiDi = 2;
  input.di[1] = 12;
  input.li[1] = 30;
  input.di[2] = 9.853;
  input.li[2] = 12;

  input.DB = 13.5;
  input.DK = 18;
  input.DF = 14.5;
  input.DA = 80;
  input.n = 0.3;
  input.anzPlatten = 1;
  input.Ep[1] = 210000;
  input.lp[1] = 42;

  input.fZ = 5;
  input.alfaA = 1.6;
  input.yG = 0.12;
  input.yK = 0.12;
  return input;
}
