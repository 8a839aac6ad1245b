#pragma once

#include <cstddef>
#include <span>

#include "byte_source.h"
#include "key_event.h"

// Turns console bytes into key events with the key decoder. Bytes read past a
// key wait here, in order, for the next call: a key read and a number line
// take their keys from one stream, and this is the one place where keys wait.
class KeyStream {
 public:
  // The most bytes that wait: a paste that stands in the terminal's queue
  // when the program is stopped is taken in here, so the shell never gets it.
  static constexpr std::size_t kRoom = std::size_t{1} << 16;

  enum class Next {
    kKey,        // `event` holds the next key
    kContinued,  // the source reported a stop and continue: the owner of the
                 // screen's line draws it again; the bytes stay in order
    kGone,       // the console has gone and no whole key is left
  };

  // The next key, or what the source reported instead.
  Next take(ByteSource& bytes, KeyEvent& event);

  // The next key, passing over a continue; false once the console has gone
  // and no whole key is left.
  bool next(ByteSource& bytes, KeyEvent& event);

  // Bytes received and not yet taken by a key.
  std::size_t pending() const { return end_ - begin_; }

  // Whether a byte not yet taken by a key is `byte`.
  bool holds(unsigned char byte) const;

  // Where bytes go that came while nobody asked for a key (typed while
  // redirected input was read, queued at a stop): the free room after the
  // pending bytes. Empty when no more fit until keys are taken, or once the
  // console has gone.
  std::span<char> freeRoom();

  // What a read into the start of freeRoom() brought.
  void received(const BytesRead& got);

 private:
  bool fill(ByteSource& bytes, int timeoutMs, bool& continued);

  char buffer_[kRoom]{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool gone_ = false;
};
