#include "keyboard.h"

#include "console_texts.h"
#include "key_reader.h"
#include "output.h"
#include "terminal.h"

namespace {

constinit KeyReader keys;

}  // namespace

int readKey() {
  // A held-back code needs no terminal: it was read with its key.
  if (keys.holdsCode()) return keys.takeHeldBack();
  KeyTerminal terminal;
  return keys.read(terminal);
}

bool pauseOrEscape() {
  printText(kPauseText);
  return readKey() == 'x';
}
