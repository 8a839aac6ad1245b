#pragma once

#include "key_reader.h"

// The controlling terminal as the key channel. The one descriptor on /dev/tty
// is opened at the first key read and kept; the terminal is switched to the
// key mode only for the lifetime of a KeyTerminal, and a termination signal in
// that time restores the mode before it ends the program.
// Whenever the terminal cannot be opened, switched or read, the program writes
// that there is no console for key presses to standard error and exits with 1.
class KeyTerminal final : public KeyBytes {
 public:
  KeyTerminal();
  ~KeyTerminal();
  KeyTerminal(const KeyTerminal&) = delete;
  KeyTerminal& operator=(const KeyTerminal&) = delete;

  int next(int timeoutMs) override;
};
