// Reads keys from its terminal in raw mode and writes what the key decoder
// makes of them to a file, for scripts/check-emulators: a terminal emulator
// runs it while the script presses keys with X events.
//
//   key_probe OUT
//
// After switching the terminal it writes "ready"; then, for each group of keys
// ended by Ctrl+] (code 29, which no key of the check gives), one line: the
// codes of the group, "|", and the group's bytes in hex. It ends when the
// terminal goes away.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "console_parts/key_decoder.h"

namespace {

constexpr int kGroupEnd = 29;  // Ctrl+]

// Waits up to timeoutMs (for ever when negative) and appends what came.
// False once the terminal has gone.
bool readMore(int fd, std::string& pending, int timeoutMs, bool& timedOut) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  timedOut = ready == 0;
  if (ready <= 0) return ready == 0;
  char buffer[256];
  ssize_t n;
  do n = read(fd, buffer, sizeof buffer);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(n));
  return true;
}

void appendHex(std::string& line, std::string_view bytes) {
  for (const char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(c));
    line += hex;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: key_probe OUT\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY);
  if (out == nullptr || fd < 0) {
    std::perror("key_probe");
    return 1;
  }
  termios saved{};
  tcgetattr(fd, &saved);
  termios raw = saved;
  // The program's own mode: no line editing, echo or signal keys, no flow
  // control and no translation of input bytes.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSAFLUSH, &raw);
  const char banner[] = "key probe: keys go to the check\r\n";
  (void)!write(fd, banner, sizeof banner - 1);
  std::fputs("ready\n", out);
  std::fflush(out);

  std::string pending;
  std::string codes;
  std::string groupBytes;
  bool timedOut = false;
  for (;;) {
    if (pending.empty() && !readMore(fd, pending, -1, timedOut)) break;
    KeyDecoding d = decodeKey(pending, false);
    if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
      if (!readMore(fd, pending, kEscapeTimeoutMs, timedOut)) break;
      if (!timedOut) continue;
      d = decodeKey(pending, true);
    }
    const std::string_view used(pending.data(), d.used);
    if (d.outcome == KeyDecoding::Outcome::kKey && d.count == 1 && d.codes[0] == kGroupEnd) {
      std::string line = codes.empty() ? std::string() : codes.substr(1);
      line += " |";
      appendHex(line, groupBytes);
      std::fprintf(out, "%s\n", line.c_str());
      std::fflush(out);
      codes.clear();
      groupBytes.clear();
    } else {
      groupBytes += used;
      if (d.outcome == KeyDecoding::Outcome::kKey) {
        for (int i = 0; i < d.count; ++i) codes += " " + std::to_string(d.codes[i]);
      }
    }
    pending.erase(0, d.used);
  }
  tcsetattr(fd, TCSAFLUSH, &saved);
  std::fclose(out);
  return 0;
}
