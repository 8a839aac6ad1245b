#pragma once

#include <cstddef>
#include <span>

#include "console_bytes.h"
#include "key_event.h"

// Turns console bytes into key events with the key decoder. Bytes read past a
// key wait here, in order, for the next call: a key read and a number line
// take their keys from one stream.
class KeyStream {
 public:
  // The next key; false once the console has gone and no whole key is left.
  bool next(ConsoleBytes& bytes, KeyEvent& event);

  // Bytes received and not yet taken by a key.
  std::size_t pending() const { return end_ - begin_; }

  // Whether a byte not yet taken by a key is `byte`.
  bool holds(unsigned char byte) const;

  // Where bytes go that came while nobody asked for a key (typed while
  // redirected input was read): the free room after the pending bytes. Empty
  // when no more fit until keys are taken, or once the console has gone.
  std::span<unsigned char> freeRoom();

  // `count` bytes have been put at the start of freeRoom(); or
  // ConsoleBytes::kGone: the console has gone and no byte will come.
  void received(std::ptrdiff_t count);

 private:
  static constexpr std::size_t kBufferSize = 4096;

  bool fill(ConsoleBytes& bytes, int timeoutMs);

  unsigned char buffer_[kBufferSize]{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool gone_ = false;
};
