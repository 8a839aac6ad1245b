#pragma once

// The joint calculation: records, constants and the three stages.
// Stage 1: computeBoltCompliance, computePlateCompliance.
// Stage 2: computeForces, computeFatigue.
// Stage 3: computeStrength.

#include "bolt_compliance.h"
#include "constants.h"
#include "forces.h"
#include "joint_input.h"
#include "joint_results.h"
#include "plate_compliance.h"
#include "strength.h"
