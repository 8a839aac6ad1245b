#pragma once

#include "joint_input.h"
#include "joint_results.h"

// FZ, FSA, FPA, FMmax, MA, Fa and Fm from the compliances of stage 1.
void computeForces(const JointInput& input, JointResults& results);

// The tightening torque in Nm for the assembly preload FM (N): thread pitch,
// thread friction and head friction at half the mean bearing diameter.
double tighteningTorque(const JointInput& input, double d2, double FM);

// Stress cross-sections, stress amplitude and endurance limit.
void computeFatigue(const JointInput& input, JointResults& results);

// Endurance limit in N/mm2 by diameter band, strength class and rolling;
// previousSigA when no band covers d (12 < d < 14, or d not a number).
double enduranceLimit(double d, int qualitaet, int schlussgerollt, double previousSigA);
