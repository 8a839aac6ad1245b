#include "banner.h"
#include "console/console.h"
#include "joint/joint.h"
#include "menu.h"
#include "texts/dialogue.h"

// Arguments and environment are ignored on purpose: the joint always starts
// from the built-in example.
int main() {
  setConsoleMessages({texts::kPause, texts::kNoKeyConsole, texts::kOutputFailed});
  JointInput input = makeDefaultInput();
  JointResults results;
  printBanner();
  runMenu(input, results);
  return 0;
}
