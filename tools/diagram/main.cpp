// Draws the joint diagram of one joint as SVG on standard output: the
// start-up joint, changed by the assignments given as arguments
// ("anzPlatten=2 Ep2=70000 lp2=22"), computed by the program's own stages.
// With "-o FILE" the picture goes to FILE instead.

#include <cstdio>
#include <optional>
#include <string>

#include "checks/checks.h"
#include "diagram/joint_diagram.h"
#include "input_assignments.h"
#include "joint/joint.h"

int main(int argc, char** argv) {
  JointInput input = makeDefaultInput();
  const char* outputPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-o" && i + 1 < argc) {
      outputPath = argv[++i];
      continue;
    }
    const std::string error = applyAssignment(argv[i], input);
    if (!error.empty()) {
      std::fprintf(stderr, "quoval_diagram: %s\n", error.c_str());
      return 2;
    }
  }

  for (const std::string& warning : inputWarnings(input)) {
    std::fprintf(stderr, "quoval_diagram: %s\n", warning.c_str());
  }
  const JointResults results = computeJoint(input);

  const std::optional<std::string> svg = drawJointDiagram(input, results);
  if (!svg) {
    std::fprintf(
        stderr,
        "quoval_diagram: this joint has no diagram (a compliance or preload is not positive)\n");
    return 1;
  }
  std::FILE* out = outputPath ? std::fopen(outputPath, "wb") : stdout;
  if (!out) {
    std::fprintf(stderr, "quoval_diagram: cannot write %s\n", outputPath);
    return 1;
  }
  const bool written = std::fputs(svg->c_str(), out) >= 0;
  const bool closed = outputPath ? std::fclose(out) == 0 : std::fflush(out) == 0;
  return written && closed ? 0 : 1;
}
