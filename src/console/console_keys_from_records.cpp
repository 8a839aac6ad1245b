// Keys of a console of key records: the platform decodes them itself
// (key_events_windows.h) and keeps what is typed ahead in the console's own
// input buffer, Ctrl+C during a redirected read included.
#include "console_keys.h"
#include "platform.h"

bool nextConsoleKey(KeyEvent& event) { return platform::readConsoleKey(event); }

std::size_t readRedirectedInput(char* buffer, std::size_t capacity) {
  return platform::readStandardInput(buffer, capacity, nullptr, 0).inputBytes;
}
