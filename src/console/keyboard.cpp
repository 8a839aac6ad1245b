#include "console.h"
#include "console_keys.h"
#include "console_messages.h"
#include "platform.h"

namespace {

// The second code of a key without a character, for the next key read.
constexpr int kEmpty = -1;
constinit int heldBack = kEmpty;

// Without keys the menu could only be printed over and over; end the run.
[[noreturn]] void noKeyConsole() {
  platform::writeStandardError(consoleMessages().noKeyConsole);
  platform::exitProgram(1);
}

}  // namespace

int readKey() {
  // A held-back code needs no console: it was read with its key.
  if (heldBack != kEmpty) {
    const int code = heldBack;
    heldBack = kEmpty;
    return code;
  }
  KeyEvent key;
  if (!platform::claimConsole() || !nextConsoleKey(key)) noKeyConsole();
  if (key.count == 2) heldBack = key.codes[1];
  return key.codes[0];
}

bool pauseOrEscape() {
  printText(consoleMessages().pause);
  return readKey() == 'x';
}
