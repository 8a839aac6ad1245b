#include "joint.h"

void computeCompliances(const JointInput& input, JointResults& results) {
  computeBoltCompliance(input, results);
  computePlateCompliance(input, results);
}

void computeForcesAndFatigue(const JointInput& input, JointResults& results) {
  computeForces(input, results);
  computeFatigue(input, results);
}

JointResults computeJoint(const JointInput& input) {
  JointResults results;
  computeCompliances(input, results);
  computeForcesAndFatigue(input, results);
  computeStrength(input, results);
  return results;
}
