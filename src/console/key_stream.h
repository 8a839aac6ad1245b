#pragma once

#include <cstddef>

#include "key_event.h"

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

// Turns console bytes into key events with the key decoder. Bytes read past a
// key wait here, in order, for the next call: a key read and a number line
// take their keys from one stream.
class KeyStream {
 public:
  // The next key; false once the console has gone and no whole key is left.
  bool next(ConsoleBytes& bytes, KeyEvent& event);

  // Bytes received and not yet taken by a key.
  std::size_t pending() const { return end_ - begin_; }

  // Takes in what the console holds now, without waiting, for later keys.
  void takeWaiting(ConsoleBytes& bytes);

  // Whether a byte not yet taken by a key is `byte`.
  bool holds(unsigned char byte) const;

  // False when no more bytes fit until keys are taken.
  bool hasRoom() const { return begin_ > 0 || end_ < kBufferSize; }

  // True once the console has gone (hung up, closed): no byte will come.
  bool consoleGone() const { return gone_; }

 private:
  static constexpr std::size_t kBufferSize = 4096;

  bool fill(ConsoleBytes& bytes, int timeoutMs);

  unsigned char buffer_[kBufferSize]{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool gone_ = false;
};
