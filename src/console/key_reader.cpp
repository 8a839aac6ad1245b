#include "key_reader.h"

#include <cstring>
#include <string_view>

#include "key_decoder.h"

int KeyReader::read(KeyBytes& bytes) {
  if (holdsCode()) return takeHeldBack();
  for (;;) {
    if (pendingCount_ == 0) pending_[pendingCount_++] = static_cast<unsigned char>(bytes.next(-1));
    KeyDecoding decoding;
    bool noMoreBytes = false;
    for (;;) {
      decoding = decodeKey({reinterpret_cast<const char*>(pending_), pendingCount_}, noMoreBytes);
      if (decoding.outcome != KeyDecoding::Outcome::kNeedMore) break;
      const int byte =
          pendingCount_ < kPendingSize ? bytes.next(kEscapeTimeoutMs) : KeyBytes::kNone;
      if (byte == KeyBytes::kNone) {
        noMoreBytes = true;
      } else {
        pending_[pendingCount_++] = static_cast<unsigned char>(byte);
      }
    }
    pendingCount_ -= decoding.used;
    std::memmove(pending_, pending_ + decoding.used, pendingCount_);
    if (decoding.outcome == KeyDecoding::Outcome::kKey) {
      if (decoding.count == 2) heldBack_ = decoding.codes[1];
      return decoding.codes[0];
    }
  }
}
