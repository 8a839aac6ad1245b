#pragma once

#include <cstddef>

// The key channel's bytes, one at a time.
class KeyBytes {
 public:
  static constexpr int kNone = -1;

  // Waits up to timeoutMs, or as long as it takes when timeoutMs is negative,
  // for one byte and returns it (0..255); kNone when none came in time.
  virtual int next(int timeoutMs) = 0;

 protected:
  ~KeyBytes() = default;
};

// Turns key bytes into the codes of readKey and owns the hold-back cell for the
// second code of a key without a character. Bytes read past a key (the letter
// after an Escape) wait here for the next call.
class KeyReader {
 public:
  bool holdsCode() const { return heldBack_ != kEmpty; }

  // Empties the hold-back cell and returns its code. Needs holdsCode().
  int takeHeldBack() {
    const int code = heldBack_;
    heldBack_ = kEmpty;
    return code;
  }

  // The held-back code if there is one; otherwise reads bytes until they make
  // a key, skipping what makes none.
  int read(KeyBytes& bytes);

 private:
  static constexpr int kEmpty = -1;
  // Longer than any key's sequence; an unknown sequence that outgrows it is
  // skipped as if it had stopped.
  static constexpr std::size_t kPendingSize = 32;

  int heldBack_ = kEmpty;
  unsigned char pending_[kPendingSize]{};
  std::size_t pendingCount_ = 0;
};
