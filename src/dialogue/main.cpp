#include "banner.h"
#include "joint.h"
#include "menu.h"

// Arguments and environment are ignored on purpose: the joint always starts
// from the built-in example.
int main() {
  JointInput input = makeDefaultInput();
  JointResults results;
  printBanner();
  runMenu(input, results);
  return 0;
}
