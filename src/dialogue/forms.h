#pragma once

#include "joint/joint.h"

// The five input forms; each stores its entries in the input at once.
void editThread(JointInput& input, JointResults& results);  // key a
void editLoads(JointInput& input);                          // key b
void editBoltCompliance(JointInput& input);                 // key c
void editPlates(JointInput& input);                         // key d
void editAuxiliary(JointInput& input);                      // key e
