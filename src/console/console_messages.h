#pragma once

#include "console.h"

// The messages the program handed over (setConsoleMessages); empty texts
// until then.
const ConsoleMessages& consoleMessages();
