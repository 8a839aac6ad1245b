#pragma once

#include "joint/joint.h"

// Key g: the three stages, each followed by its page and a pause; x at the
// first two pauses leaves at once and the later stages are not computed.
void runCompute(const JointInput& input, JointResults& results);
