#pragma once

#include "joint/joint.h"

// Shows the menu and carries out one command per key until q.
void runMenu(JointInput& input, JointResults& results);
