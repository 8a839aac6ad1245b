#pragma once

#include <cstddef>

// What one read of a byte source brought. Every source in the console layer
// answers this way: a console of bytes (a terminal, the web page's widget),
// the line channel's sources, redirected standard input.
struct BytesRead {
  enum class Status {
    kBytes,      // `count` bytes (at least 1) were put into the buffer
    kTimedOut,   // nothing came within the time given
    kContinued,  // the program was stopped and has been continued in the
                 // foreground: what stood on the screen may be gone, the
                 // console's width may have changed; `count` bytes, typed
                 // before the stop, were put into the buffer (maybe none)
    kEnded,      // the source has ended for good (hung up, closed, end of input)
  };
  std::size_t count = 0;
  Status status = Status::kEnded;

  static constexpr BytesRead bytes(std::size_t n) { return {n, Status::kBytes}; }
  static constexpr BytesRead timedOut() { return {0, Status::kTimedOut}; }
  static constexpr BytesRead continued(std::size_t n = 0) { return {n, Status::kContinued}; }
  static constexpr BytesRead ended() { return {0, Status::kEnded}; }
};

// Where bytes come from.
class ByteSource {
 public:
  // Puts up to `capacity` bytes into `buffer`, waiting up to timeoutMs, or as
  // long as it takes when timeoutMs is negative (never kTimedOut then).
  virtual BytesRead read(char* buffer, std::size_t capacity, int timeoutMs) = 0;

 protected:
  ~ByteSource() = default;
};
