#include "key_stream.h"

#include <cstring>
#include <string_view>

#include "key_decoder.h"

std::span<char> KeyStream::freeRoom() {
  if (gone_) return {};
  if (begin_ > 0) {
    std::memmove(buffer_, buffer_ + begin_, pending());
    end_ -= begin_;
    begin_ = 0;
  }
  return {buffer_ + end_, kRoom - end_};
}

void KeyStream::received(const BytesRead& got) {
  if (got.status == BytesRead::Status::kEnded) gone_ = true;
  end_ += got.count;
}

// False when no byte came; `continued` is set when the source said so.
bool KeyStream::fill(ByteSource& bytes, int timeoutMs, bool& continued) {
  const std::span<char> room = freeRoom();
  // A sequence that outgrows the buffer is decoded as if nothing followed.
  if (room.empty()) return false;
  const BytesRead got = bytes.read(room.data(), room.size(), timeoutMs);
  received(got);
  if (got.status == BytesRead::Status::kContinued) continued = true;
  return got.count > 0;
}

bool KeyStream::holds(unsigned char byte) const {
  return std::memchr(buffer_ + begin_, byte, pending()) != nullptr;
}

KeyStream::Next KeyStream::take(ByteSource& bytes, KeyEvent& event) {
  for (;;) {
    // Only a console that has gone ends the wait for a key. Bytes handed
    // over with a continue were typed before it: they wait for the redraw.
    bool continued = false;
    while (pending() == 0) {
      const bool got = fill(bytes, -1, continued);
      if (continued) return Next::kContinued;
      if (!got && gone_) return Next::kGone;
    }
    KeyDecoding decoding;
    bool noMoreBytes = false;
    for (;;) {
      decoding = decodeKey({buffer_ + begin_, pending()}, noMoreBytes);
      if (decoding.outcome != KeyDecoding::Outcome::kNeedMore) break;
      // Only a sequence begun and not complete waits, and never for long:
      // a lone Escape is the Escape key once nothing follows in time.
      if (!fill(bytes, kEscapeTimeoutMs, continued)) noMoreBytes = true;
      // The sequence begun is decoded again at the next call.
      if (continued) return Next::kContinued;
    }
    const char* taken = buffer_ + begin_;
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
    return Next::kKey;
  }
}

bool KeyStream::next(ByteSource& bytes, KeyEvent& event) {
  for (;;) {
    const Next outcome = take(bytes, event);
    if (outcome != Next::kContinued) return outcome == Next::kKey;
  }
}
