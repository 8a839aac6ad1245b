#include "console.h"
#include "console_line.h"
#include "console_messages.h"
#include "platform.h"

// Straight to the system, never through a stdio buffer, so a prompt stands on
// the screen before the next read waits. The first write claims the console,
// so keys typed from the start wait for their reads instead of being echoed.
void printText(std::string_view text) {
  platform::claimConsole();
  noteWrittenToConsole(text);
  if (platform::writeStandardOutput(text)) return;
  // Going on blind would end with status 0 as if all had been shown.
  platform::writeStandardError(consoleMessages().outputFailed);
  platform::exitProgram(1);
}

void printFormatted(std::string_view format, std::initializer_list<FormatArg> args) {
  printText(formatText(format, args));
}
