#pragma once

#include <cstddef>

// Where the bytes of a terminal-like console come from (a POSIX terminal, the
// web page's terminal widget).
class ConsoleBytes {
 public:
  static constexpr std::ptrdiff_t kTimedOut = 0;
  static constexpr std::ptrdiff_t kGone = -1;

  // Puts between 1 and `capacity` bytes into `buffer` and returns their number.
  // Waits up to timeoutMs, or as long as it takes when timeoutMs is negative;
  // kTimedOut when nothing came in time, kGone once the console has gone.
  virtual std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int timeoutMs) = 0;

 protected:
  ~ConsoleBytes() = default;
};
