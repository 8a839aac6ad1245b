#pragma once

#include "joint/joint.h"

// The three result pages; they print what the stages stored, nothing else.
void printResultPage1(const JointResults& results);
void printResultPage2(const JointResults& results);
void printResultPage3(const JointResults& results);
