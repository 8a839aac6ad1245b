#pragma once

#include <optional>
#include <string>

#include "joint/joint.h"
#include "worked_examples.h"

// The joint that a worked example's transcript types in, by the transcript's
// file name; the joint tests check that these joints give the transcripts'
// pages.
inline std::optional<JointInput> exampleJoint(const std::string& transcriptName) {
  if (transcriptName == "beispiel_startwerte.txt") return makeDefaultInput();
  if (transcriptName == "beispiel_platten_lasten.txt") return platesAndLoadsInput();
  return std::nullopt;
}
