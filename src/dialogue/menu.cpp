#include "menu.h"

#include "banner.h"
#include "compute_command.h"
#include "console/console.h"
#include "current_values.h"
#include "forms.h"

namespace {

constexpr int kQuitKey = 'q';

struct MenuCommand {
  int key;
  void (*run)(JointInput& input, JointResults& results);
};

// Lower-case letters only; every other code, upper case and each code of a
// two-code key included, selects nothing and shows the menu again.
constexpr MenuCommand kCommands[] = {
    {'i', [](JointInput&, JointResults&) { showInfo(); }},
    {'a', [](JointInput& input, JointResults& results) { editThread(input, results); }},
    {'b', [](JointInput& input, JointResults&) { editLoads(input); }},
    {'c', [](JointInput& input, JointResults&) { editBoltCompliance(input); }},
    {'d', [](JointInput& input, JointResults&) { editPlates(input); }},
    {'e', [](JointInput& input, JointResults&) { editAuxiliary(input); }},
    {'w', [](JointInput& input, JointResults&) { showCurrentValues(input); }},
    {'g', [](JointInput& input, JointResults& results) { runCompute(input, results); }},
};

}  // namespace

void runMenu(JointInput& input, JointResults& results) {
  for (;;) {
    printMenu();
    const int key = readKey();
    if (key == kQuitKey) return;
    for (const MenuCommand& command : kCommands) {
      if (command.key == key) command.run(input, results);
    }
  }
}
