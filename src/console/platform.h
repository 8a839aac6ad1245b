#pragma once

// The console layer's one seam to the operating system. Each system has one
// implementation file (platform_posix.cpp, platform_windows.cpp,
// platform_web.cpp), chosen by the build; everything above it is shared.

#include <cstddef>
#include <string_view>

#include "console_bytes.h"
#include "key_event.h"

namespace platform {

// Claims the console for key and line input and switches it, for the rest of
// the run, to the program's mode: no line editing, no echo, no signal keys.
// Repeated calls return the first call's answer. False when there is no
// console to read keys from. The console goes back to how it was found at
// every end of the run: exit, an ending signal, a stop (and is switched again
// on continuing).
bool claimConsole();

// The claimed console's input, as the system delivers it; the console layer
// above turns it into keys (console_keys.h). Each system implements one of
// the two, and the build picks the matching layer above.

// A console of bytes (a terminal, the web page's widget): puts between 1 and
// `capacity` bytes into `buffer` and returns their number, waiting up to
// timeoutMs, or as long as it takes when timeoutMs is negative.
// ConsoleBytes::kTimedOut when nothing came in time, ConsoleBytes::kGone once
// the console has gone (hung up, closed) or was never claimed.
std::ptrdiff_t readConsoleBytes(unsigned char* buffer, std::size_t capacity, int timeoutMs);

// A console of key records (Windows): the next key press, decoded, waiting as
// long as it takes. False once the console has gone or was never claimed.
bool readConsoleKey(KeyEvent& event);

// Writes echo of typed lines to the console itself (not to standard output,
// which may be redirected). Failures are dropped.
void echoToConsole(std::string_view text);

// The console's width in columns, as it is now; 0 when it cannot be told.
std::size_t consoleWidth();

// The cursor's shape for a number line's overwrite mode (true) or the
// console's own (false, as found), which the console gets back however the
// run ends and while the program is stopped.
void showOverwriteCursor(bool overwrite);

// True when standard input is the console: numbers are then typed on it and
// edited by the program's own line editor.
bool standardInputIsConsole();

// What one wait for redirected standard input brought.
struct RedirectedRead {
  std::size_t inputBytes = 0;       // standard input's, put into the buffer
  std::ptrdiff_t consoleBytes = 0;  // typed on the console meanwhile, put into the key room;
                                    // ConsoleBytes::kGone when the console has gone
};

// Redirected standard input: waits until it gives up to `capacity` bytes (at
// least 1) or, on a console of bytes with a key room given, until bytes are
// typed on the console, which go into the room for later key reads. Neither
// (both 0): the input has ended for good.
RedirectedRead readStandardInput(char* buffer, std::size_t capacity, unsigned char* keyRoom,
                                 std::size_t keyRoomSize);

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
