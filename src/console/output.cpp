#include "output.h"

#include <algorithm>
#include <cstring>

#include "console.h"
#include "console_column.h"
#include "console_messages.h"
#include "platform.h"

namespace {

// The text since the last line end: the prompt a read waits after. Longer
// partial lines keep their first kCapacity bytes; no prompt comes near that.
constexpr std::size_t kCapacity = 512;
constinit char partialLine[kCapacity]{};
constinit std::size_t partialSize = 0;

void remember(std::string_view text) {
  const std::size_t lineEnd = text.rfind('\n');
  if (lineEnd != std::string_view::npos) {
    partialSize = 0;
    text.remove_prefix(lineEnd + 1);
  }
  const std::size_t count = std::min(text.size(), kCapacity - partialSize);
  std::memcpy(partialLine + partialSize, text.data(), count);
  partialSize += count;
}

}  // namespace

// Straight to the system, never through a stdio buffer, so a prompt stands on
// the screen before the next read waits. The first write claims the console,
// so keys typed from the start wait for their reads instead of being echoed.
void printText(std::string_view text) {
  platform::claimConsole();
  advanceConsoleColumn(text);
  if (platform::writeStandardOutput(text)) {
    remember(text);
    return;
  }
  // Going on blind would end with status 0 as if all had been shown.
  platform::writeStandardError(consoleMessages().outputFailed);
  platform::exitProgram(1);
}

void printFormatted(std::string_view format, std::initializer_list<FormatArg> args) {
  printText(formatText(format, args));
}

std::string_view lineSoFar() { return {partialLine, partialSize}; }
