#pragma once

#include <string>
#include <string_view>

#include "joint/joint.h"

// Sets one field of the joint from "name=value", the names being those of
// JointInput ("d", "FAo", "anzPlatten") and table entries numbered from 1
// ("di2", "lp1"). Returns an empty string, or what was wrong with the text.
std::string applyAssignment(std::string_view assignment, JointInput& input);
