#pragma once

#include <cstddef>

#include "key_event.h"

// The console's key presses above the platform: a console of bytes (a
// terminal, the web page's widget) has them decoded here, by one key stream
// that key reads and number lines share; a console of key records (Windows)
// delivers them decoded. The platform is asked, never called back.

// The next key press from the claimed console, waiting as long as it takes.
// False once the console has gone (hung up, closed).
bool nextConsoleKey(KeyEvent& event);

// Redirected standard input: up to `capacity` bytes (at least 1), waiting as
// long as it takes; 0 means the input has ended for good. Keys typed on the
// console meanwhile wait for later key reads, and Ctrl+C among them ends the
// run, as at a number typed on the console.
std::size_t readRedirectedInput(char* buffer, std::size_t capacity);
