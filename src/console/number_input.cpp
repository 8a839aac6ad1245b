#include "console.h"
#include "line_sources.h"
#include "number_reader.h"
#include "platform.h"

namespace {

// Constant-initialised, so start-up runs no code for them.
constinit ConsoleLines consoleLines;
constinit RedirectedInput redirectedInput;
constinit BoundedLines redirectedLines(redirectedInput);
constinit NumberReader fromConsole(consoleLines);
constinit NumberReader fromRedirected(redirectedLines);

NumberReader& numbers() {
  return platform::standardInputIsConsole() ? fromConsole : fromRedirected;
}

}  // namespace

void readDouble(double& field) { numbers().readDouble(field); }

void readInt(int& field) { numbers().readInt(field); }

void readIntInRange(std::string_view prompt, int& field, int lo, int hi) {
  numbers().readIntInRange(prompt, field, lo, hi, printText);
}
