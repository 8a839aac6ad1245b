/*
 * Repeats write(2), advancing pointer and remaining count together, until nothing is left.
 */
#include "write_all.h"

#include <unistd.h>

#include <cerrno>

void writeAll(int fd, std::string_view text) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      // Interrupted before any byte was written, so the same range is retried.
      if (errno == EINTR) continue;
      return;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}
