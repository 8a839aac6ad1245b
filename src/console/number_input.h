#pragma once

#include <string_view>

// Number entry on standard input, in the terminal's own line mode (its editing
// and echo). The reads behave like scanf's "%lf" and "%d": leading white space
// is skipped across lines, characters are taken while they fit, the first one
// that does not fit stays for the next read. A read that takes no digit leaves
// the field unchanged and discards the rest of its line.

void readDouble(double& field);
void readInt(int& field);

// Prints the prompt and reads the field until it lies within lo..hi. When the
// input has ended, the field gets back the value it held before.
void readIntInRange(std::string_view prompt, int& field, int lo, int hi);
