// Properties of the line editor over any typed bytes (through the key stream,
// as on a terminal):
// - its echo, played on an empty screen line, shows exactly the completed line;
// - no completed line is longer than 4095 bytes;
// - nothing after the first line end is taken: the keys consumed end with it.
//
// Input: one byte choosing the chunk sizes and where short waits find nothing
// (the lone-Escape timeout), then the typed bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "key_stream.h"
#include "line_editor.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

class ScriptedBytes final : public ConsoleBytes {
 public:
  ScriptedBytes(std::string_view bytes, unsigned pattern) : bytes_(bytes), pattern_(pattern) {}

  std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int timeoutMs) override {
    if (used_ == bytes_.size()) return timeoutMs >= 0 ? kTimedOut : kGone;
    if (timeoutMs >= 0 && ((pattern_ >> (waits_++ % 4)) & 1) != 0) return kTimedOut;
    const std::size_t count =
        std::min<std::size_t>({capacity, bytes_.size() - used_, 1 + (pattern_ >> 4) % 16});
    std::memcpy(buffer, bytes_.data() + used_, count);
    used_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

  std::size_t used() const { return used_; }

 private:
  std::string_view bytes_;
  unsigned pattern_;
  unsigned waits_ = 0;
  std::size_t used_ = 0;
};

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// What the echo leaves on one screen line: characters, each a column, and
// "\b \b" rubbing out the last one.
std::string playEcho(std::string_view echo) {
  std::string screen;
  while (!echo.empty()) {
    if (echo.substr(0, 3) == "\b \b") {
      if (screen.empty()) fail("echo rubs out a character that is not there");
      while (screen.size() > 1 && isContinuationByte(screen.back())) screen.pop_back();
      screen.pop_back();
      echo.remove_prefix(3);
    } else if (echo.front() == '\n') {
      if (echo.size() != 1) fail("echo goes on after its line end");
      echo.remove_prefix(1);
    } else if (echo.front() == '\b') {
      fail("a backspace in the echo that is not part of an erase");
    } else {
      screen += echo.front();
      echo.remove_prefix(1);
    }
  }
  return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);
  ScriptedBytes bytes(typed, data[0]);
  KeyStream stream;
  LineEditor editor;
  std::string echo;
  KeyEvent key;
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  while (outcome == LineEditor::Outcome::kEditing && stream.next(bytes, key)) {
    outcome = editor.take(key, echo);
  }
  if (editor.line().size() > LineEditor::kMaxLine) fail("line longer than 4095 bytes");
  const bool done = outcome == LineEditor::Outcome::kLineDone;
  if (done != (!echo.empty() && echo.back() == '\n')) fail("line end echoed without a line end");
  if (playEcho(echo) != editor.line()) fail("the echo does not show the line");
  if (outcome != LineEditor::Outcome::kEditing) {
    const std::size_t taken = bytes.used() - stream.pending();
    if (taken == 0) fail("a line ended without taking a key");
    const char last = typed[taken - 1];
    if (done && last != '\r' && last != '\n') fail("took keys beyond the line end");
    if (!done && last != '\x03') fail("took keys beyond the interrupt");
  }
  return 0;
}
