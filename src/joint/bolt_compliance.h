#pragma once

#include "joint_input.h"
#include "joint_results.h"

// d2 and d3 from the nominal diameter and the pitch.
void computeThread(const JointInput& input, JointResults& results);

// Refreshes d2 and d3, then AN, A3 and the bolt compliance delS.
void computeBoltCompliance(const JointInput& input, JointResults& results);
