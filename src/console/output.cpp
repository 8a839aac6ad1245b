#include "output.h"

#include <unistd.h>

#include <cerrno>

#include "write_all.h"

void writeAll(int fd, std::string_view text) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Straight to the descriptor, never through a stdio buffer, so a prompt stands
// on the screen before the next read waits.
void printText(std::string_view text) { writeAll(STDOUT_FILENO, text); }

void printFormatted(std::string_view format, std::initializer_list<FormatArg> args) {
  printText(formatText(format, args));
}
