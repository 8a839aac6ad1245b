#pragma once

#include "joint_input.h"
#include "joint_results.h"

// Maximum bolt force and stresses, surface pressure, class strengths, proof
// and breaking loads. Needs the results of computeForces and computeFatigue.
void computeStrength(const JointInput& input, JointResults& results);

// Rm and Rp02 of the strength class; an index outside 1..8 leaves them as they are.
void strengthValues(int qualitaet, double d, JointResults& results);

// True when the additional bolt stress stays within a tenth of the proof
// stress; false when either is not a number.
bool sigsaOk(const JointResults& results);
