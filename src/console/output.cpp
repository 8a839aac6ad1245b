#include "output.h"

#include <unistd.h>

#include "write_all.h"

// Straight to the descriptor, never through a stdio buffer, so a prompt stands
// on the screen before the next read waits.
void printText(std::string_view text) { writeAll(STDOUT_FILENO, text); }

void printFormatted(std::string_view format, std::initializer_list<FormatArg> args) {
  printText(formatText(format, args));
}
