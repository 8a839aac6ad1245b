#pragma once

#include <string_view>

// The texts the console layer shows by itself. They belong to the program's
// one table of texts, so the program hands them over before its first output.
struct ConsoleMessages {
  std::string_view pause;         // before the key read of a pause, without a line end
  std::string_view noKeyConsole;  // when no console can deliver key presses
  std::string_view outputFailed;  // when standard output cannot be written
};

void setConsoleMessages(const ConsoleMessages& messages);

// The messages handed over; empty texts until then.
const ConsoleMessages& consoleMessages();
