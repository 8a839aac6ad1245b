#pragma once

#include "joint/joint.h"

// Told by the compute command after each result page it has shown, with the
// number of stages that have run in this command (1, 2 or 3). The build links
// one implementation: an empty one for a console, the web page's own that
// draws the joint diagram beside the console. Must not write to the console.
void computationShown(const JointInput& input, const JointResults& results, int stagesRun);
