#pragma once

// Single key presses from the controlling terminal, never from standard input.
// A key with a character gives its code (0..255); a key without one gives two
// codes in the manner of the PC keyboard (0 or 224, then the extended code),
// the second returned by the next call without waiting.
// When no terminal can be read, the program says so on standard error and ends
// with exit status 1.
int readKey();

// Writes the pause text, reads one key and tells whether it was a lower-case x.
bool pauseOrEscape();
