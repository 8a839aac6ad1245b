#include "compute_command.h"

#include "compute_observer.h"
#include "console/console.h"
#include "result_pages.h"
#include "texts/dialogue.h"

void runCompute(const JointInput& input, JointResults& results) {
  computeCompliances(input, results);
  printResultPage1(results);
  computationShown(input, results, 1);
  if (pauseOrEscape()) return;
  printText(texts::kAfterPause);

  computeForcesAndFatigue(input, results);
  printResultPage2(results);
  computationShown(input, results, 2);
  if (pauseOrEscape()) return;
  printText(texts::kAfterPause);

  computeStrength(input, results);
  printResultPage3(results);
  computationShown(input, results, 3);
  // The last pause only waits: x leaves no earlier than any other key.
  pauseOrEscape();
}
