#include <string>
#include <vector>

#include "checks.h"
#include "format/text_format.h"
#include "texts/checks.h"

std::vector<std::string> inputWarnings(const JointInput& input) {
  std::vector<std::string> warnings;
  for (int i = 1; i <= input.anzLiDi && i <= kMaxSections; ++i) {
    if (input.li[i] == 0) {
      warnings.push_back(formatText(texts::checks::kWarnZeroSection, {i, input.anzLiDi, i}));
    }
  }
  for (int i = 1; i <= input.anzPlatten && i <= kMaxPlates; ++i) {
    if (input.lp[i] == 0) {
      warnings.push_back(formatText(texts::checks::kWarnZeroPlate, {i, input.anzPlatten, i}));
    }
  }
  return warnings;
}
