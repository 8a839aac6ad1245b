#pragma once

#include "joint_input.h"
#include "joint_results.h"

// Clamp length, substitute cross-section (abCase, AB), plate compliance delP
// and load factor PhiK. Needs delS from computeBoltCompliance.
void computePlateCompliance(const JointInput& input, JointResults& results);
