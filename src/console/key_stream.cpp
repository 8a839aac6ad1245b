#include "key_stream.h"

#include <cstring>
#include <string_view>

#include "key_decoder.h"

std::span<unsigned char> KeyStream::freeRoom() {
  if (gone_) return {};
  if (begin_ > 0) {
    std::memmove(buffer_, buffer_ + begin_, pending());
    end_ -= begin_;
    begin_ = 0;
  }
  return {buffer_ + end_, kBufferSize - end_};
}

void KeyStream::received(std::ptrdiff_t count) {
  if (count == ConsoleBytes::kGone) gone_ = true;
  if (count > 0) end_ += static_cast<std::size_t>(count);
}

bool KeyStream::fill(ConsoleBytes& bytes, int timeoutMs) {
  const std::span<unsigned char> room = freeRoom();
  // A sequence that outgrows the buffer is decoded as if nothing followed.
  if (room.empty()) return false;
  const std::ptrdiff_t count = bytes.read(room.data(), room.size(), timeoutMs);
  received(count);
  return count > 0;
}

bool KeyStream::holds(unsigned char byte) const {
  return std::memchr(buffer_ + begin_, byte, pending()) != nullptr;
}

bool KeyStream::next(ConsoleBytes& bytes, KeyEvent& event) {
  for (;;) {
    // Only a console that has gone ends the wait for a key.
    while (pending() == 0 && !fill(bytes, -1)) {
      if (gone_) return false;
    }
    KeyDecoding decoding;
    bool noMoreBytes = false;
    for (;;) {
      decoding =
          decodeKey({reinterpret_cast<const char*>(buffer_ + begin_), pending()}, noMoreBytes);
      if (decoding.outcome != KeyDecoding::Outcome::kNeedMore) break;
      // Only a sequence begun and not complete waits, and never for long:
      // a lone Escape is the Escape key once nothing follows in time.
      if (!fill(bytes, kEscapeTimeoutMs)) noMoreBytes = true;
    }
    const unsigned char* taken = buffer_ + begin_;
    begin_ += decoding.used;
    if (decoding.outcome != KeyDecoding::Outcome::kKey) continue;
    event = KeyEvent{};
    event.codes[0] = decoding.codes[0];
    event.codes[1] = decoding.codes[1];
    event.count = decoding.count;
    // A character keeps its bytes as typed, for the echo of a number line.
    if (decoding.count == 1 && decoding.used <= sizeof event.text) {
      std::memcpy(event.text, taken, decoding.used);
      event.textSize = decoding.used;
    }
    return true;
  }
}
