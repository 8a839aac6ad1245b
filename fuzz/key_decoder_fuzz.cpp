// Property: over any bytes the key decoder always makes progress (every
// decision uses at least one byte and no more than it was given, and "no more
// bytes came" always brings a decision) and yields only codes 0 to 255; the
// key reader built on it returns for every call, after a bounded number of bytes.
//
// Input: one byte choosing where the reader's short waits find no byte (the
// lone-Escape timeout), then the bytes of the terminal.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console_parts/key_decoder.h"
#include "console_parts/key_stream.h"
#include "scripted_bytes.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

bool isCode(int code) { return code >= 0 && code <= 255; }

void checkDecoding(const KeyDecoding& d, std::size_t given, bool noMoreBytes) {
  switch (d.outcome) {
    case KeyDecoding::Outcome::kNeedMore:
      if (noMoreBytes) fail("decoder wants more bytes after none came");
      return;
    case KeyDecoding::Outcome::kKey:
      if (d.count < 1 || d.count > 2) fail("a key gives one or two codes");
      for (int i = 0; i < d.count; ++i) {
        if (!isCode(d.codes[i])) fail("decoder gave a code outside 0..255");
      }
      break;
    case KeyDecoding::Outcome::kSkip:
      break;
  }
  if (d.used == 0) fail("decoder made no progress");
  if (d.used > given) fail("decoder used more bytes than it was given");
}

// The decoder alone, fed one byte at a time as the reader does; at every step
// it is also asked as if the short wait had run out there.
void decodeAll(std::string_view bytes) {
  // Past this a pending sequence is taken as ended whatever the decoder says,
  // as the reader does with its own smaller buffer.
  constexpr std::size_t kPendingCap = 64;
  std::string pending;
  std::size_t next = 0;
  while (next < bytes.size() || !pending.empty()) {
    if (pending.empty()) pending.push_back(bytes[next++]);
    checkDecoding(decodeKey(pending, true), pending.size(), true);
    KeyDecoding d = decodeKey(pending, false);
    checkDecoding(d, pending.size(), false);
    if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
      if (next < bytes.size() && pending.size() < kPendingCap) {
        pending.push_back(bytes[next++]);
        continue;
      }
      d = decodeKey(pending, true);
    }
    pending.erase(0, d.used);
  }
}

// The terminal's bytes, in chunks of 1 to 8 bytes, a pause before a chunk
// where the gap pattern says so. Past the end the user presses z, so that
// every read can return.
constexpr char kClosingKey = 'z';

support::ScriptedBytes scripted(std::string_view bytes, unsigned gaps) {
  support::ScriptedBytes terminal(support::inPieces(bytes, 1 + (gaps >> 4) % 8, gaps & 0xff));
  terminal.thenForEver(kClosingKey);
  return terminal;
}

void readAll(std::string_view bytes, unsigned gaps) {
  support::ScriptedBytes terminal = scripted(bytes, gaps);
  KeyStream stream;
  // Each key takes at least one byte.
  const std::size_t maxReads = bytes.size() + 1;
  for (std::size_t reads = 0; reads <= maxReads; ++reads) {
    const int closingBefore = terminal.pastEnd;
    KeyEvent key;
    if (!stream.next(terminal, key)) fail("the stream ended while the console was there");
    for (int i = 0; i < key.count; ++i) {
      if (!isCode(key.codes[i])) fail("stream gave a code outside 0..255");
    }
    if (key.count < 1 || key.count > 2) fail("a key gave no code or more than two");
    // Only a key that is pressed after the bytes ran out needs a closing key,
    // and that key is then the one returned.
    if (terminal.askedForNone != 0) fail("asked for no bytes");
    if (terminal.pastEnd - closingBefore > 1)
      fail("stream needed more than one key press for one key");
    if (terminal.pastEnd > closingBefore) {
      if (key.count != 1 || key.codes[0] != kClosingKey || stream.pending() != 0)
        fail("stream lost the key pressed after the bytes");
      return;
    }
  }
  fail("stream made no progress");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  decodeAll(bytes);
  readAll(bytes, data[0]);
  return 0;
}
