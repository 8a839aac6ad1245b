#pragma once

// The console layer's one seam to the operating system. Each system has one
// implementation file (platform_posix.cpp, platform_windows.cpp,
// platform_web.cpp), chosen by the build; everything above it is shared.

#include <cstddef>
#include <string_view>

#include "key_event.h"

namespace platform {

// Claims the console for key and line input and switches it, for the rest of
// the run, to the program's mode: no line editing, no echo, no signal keys.
// Repeated calls return the first call's answer. False when there is no
// console to read keys from. The console goes back to how it was found at
// every end of the run: exit, an ending signal, a stop (and is switched again
// on continuing).
bool claimConsole();

// The next key press from the claimed console, waiting as long as it takes.
// False once the console has gone (hung up, closed).
bool nextKeyEvent(KeyEvent& event);

// Writes echo of typed lines to the console itself (not to standard output,
// which may be redirected). Failures are dropped.
void echoToConsole(std::string_view text);

// The console's width in columns, as it is now; 0 when it cannot be told.
std::size_t consoleWidth();

// True when standard input is the console: numbers are then typed on it and
// edited by the program's own line editor.
bool standardInputIsConsole();

// Redirected standard input: up to `capacity` bytes (at least 1), waiting as
// long as it takes. 0 means the input has ended for good.
std::size_t readStandardInput(char* buffer, std::size_t capacity);

// Writes all of the text to standard output, visible when the call returns.
// False when it cannot be written (the reader or the device is gone).
bool writeStandardOutput(std::string_view text);

// Writes to standard error; failures are dropped, there is nobody left to tell.
void writeStandardError(std::string_view text);

// Puts the console back as it was found and ends the run with `status`.
[[noreturn]] void exitProgram(int status);

// Puts the console back and ends the run the way Ctrl+C ends a console program.
[[noreturn]] void endByInterrupt();

}  // namespace platform
