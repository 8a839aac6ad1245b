// Keys of a console of bytes: the platform hands over what was typed, the key
// stream and its decoder make keys of it.
#include <span>

#include "console_keys.h"
#include "key_stream.h"
#include "platform.h"

namespace {

class PlatformBytes final : public ConsoleBytes {
 public:
  std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int timeoutMs) override {
    return platform::readConsoleBytes(buffer, capacity, timeoutMs);
  }
};

constinit PlatformBytes consoleBytes;
constinit KeyStream keys;

constexpr unsigned char kInterruptByte = 3;  // Ctrl+C

}  // namespace

bool nextConsoleKey(KeyEvent& event) { return keys.next(consoleBytes, event); }

std::size_t readRedirectedInput(char* buffer, std::size_t capacity) {
  for (;;) {
    if (keys.holds(kInterruptByte)) platform::endByInterrupt();
    // No room (it is full, or the console has gone): the console is not
    // watched until keys are taken.
    const std::span<unsigned char> room = keys.freeRoom();
    const platform::RedirectedRead got =
        platform::readStandardInput(buffer, capacity, room.data(), room.size());
    if (got.consoleBytes == 0) return got.inputBytes;
    keys.received(got.consoleBytes);
  }
}
