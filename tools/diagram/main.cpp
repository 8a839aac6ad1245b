// Draws the joint diagram of one joint as SVG on standard output: the
// start-up joint, changed by the assignments given as arguments
// ("anzPlatten=2 Ep2=70000 lp2=22"), computed by the program's own stages.

#include <cstdio>
#include <optional>
#include <string>

#include "input_assignments.h"
#include "joint.h"
#include "joint_diagram.h"

int main(int argc, char** argv) {
  JointInput input = makeDefaultInput();
  for (int i = 1; i < argc; ++i) {
    const std::string error = applyAssignment(argv[i], input);
    if (!error.empty()) {
      std::fprintf(stderr, "quoval_diagram: %s\n", error.c_str());
      return 2;
    }
  }

  JointResults results;
  computeBoltCompliance(input, results);
  computePlateCompliance(input, results);
  computeForces(input, results);
  computeFatigue(input, results);
  computeStrength(input, results);

  const std::optional<std::string> svg = drawJointDiagram(input, results);
  if (!svg) {
    std::fprintf(
        stderr,
        "quoval_diagram: this joint has no diagram (a compliance or preload is not positive)\n");
    return 1;
  }
  std::fputs(svg->c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
