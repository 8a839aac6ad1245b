#pragma once

#include "joint_input.h"
#include "joint_results.h"

struct ThreadDiameters {
  double d2 = 0;  // pitch diameter, mm
  double d3 = 0;  // minor diameter, mm
};

// The pitch and minor diameters of a thread of nominal diameter d and pitch P.
ThreadDiameters threadDiameters(double d, double P);

// Stores threadDiameters(d, P) as d2 and d3.
void computeThread(const JointInput& input, JointResults& results);

// Refreshes d2 and d3, then AN, A3 and the bolt compliance delS.
void computeBoltCompliance(const JointInput& input, JointResults& results);
