#pragma once

#include "joint/joint.h"

// Key w: the input values on four pages, each followed by a pause; x leaves.
void showCurrentValues(const JointInput& input);
