#include "bounded_lines.h"

#include <algorithm>
#include <cstring>

BytesRead BoundedLines::read(char* buffer, std::size_t capacity, int timeoutMs) {
  if (capacity < 2) return BytesRead::ended();
  // At the bound a line end is due: the input's own, or one put in its place.
  const bool lineEndDue = sinceLineEnd_ == kMaxLineBytes;
  char* const text = lineEndDue ? buffer + 1 : buffer;
  const std::size_t room = lineEndDue ? capacity - 1 : capacity;
  // Never more than the rest of the current line's allowance (a whole line's
  // after the line end that is due), so a cut falls between two reads.
  const std::size_t allowance = lineEndDue ? kMaxLineBytes : kMaxLineBytes - sinceLineEnd_;
  BytesRead got = source_->read(text, std::min(room, allowance), timeoutMs);
  if (got.count == 0) return got;
  std::size_t count = got.count;
  if (lineEndDue) {
    sinceLineEnd_ = 0;
    if (text[0] == '\n') {
      std::memmove(buffer, text, count);
    } else {
      buffer[0] = '\n';
      ++count;
    }
  }
  const char* lastLineEnd = nullptr;
  for (const char* c = buffer; c != buffer + count; ++c) {
    if (*c == '\n') lastLineEnd = c;
  }
  sinceLineEnd_ = lastLineEnd == nullptr
                      ? sinceLineEnd_ + count
                      : static_cast<std::size_t>(buffer + count - lastLineEnd - 1);
  got.count = count;
  return got;
}
