// The console of the web page: the terminal widget on the page (web/), whose
// keys arrive as a Linux terminal sends them and whose screen takes the output
// as it is written. The program runs under Asyncify: a read that has to wait
// hands the page's event loop back until the next key comes.

#include <emscripten.h>

#include <cstddef>
#include <string_view>

#include "platform.h"

namespace {

// The page's quovalPage object does the work; see web/quoval.html.in.

// Typed bytes already there, up to capacity; their number, 0 when none.
EM_JS(int, takeTypedBytes, (unsigned char* buffer, int capacity),
      { return quovalPage.takeInput(HEAPU8, buffer, capacity); });

// Waits until bytes are typed (1) or timeoutMs have passed (0); a negative
// timeout waits as long as it takes.
EM_ASYNC_JS(int, awaitTypedBytes, (int timeoutMs),
            { return (await quovalPage.awaitInput(timeoutMs)) ? 1 : 0; });

// Shows the bytes on the widget at once; it turns "\n" into a line end.
EM_JS(void, showOnWidget, (const char* text, int size),
      { quovalPage.write(HEAPU8.slice(text, text + size)); });

// The widget's columns now.
EM_JS(int, widgetColumns, (), { return quovalPage.columns(); });

// Tells the page that the run is over, so it can offer to start again.
EM_JS(void, tellPageOfEnd, (int status, int interrupted),
      { quovalPage.end(status, interrupted != 0); });

// The most typed bytes taken from the page at once.
constexpr std::size_t kMaxChunk = 1 << 16;

void show(std::string_view text) {
  if (!text.empty()) showOnWidget(text.data(), static_cast<int>(text.size()));
}

// Status of a run ended by Ctrl+C, as a shell reports a program ended by SIGINT.
constexpr int kInterruptStatus = 130;

[[noreturn]] void endRun(int status, bool interrupted) {
  tellPageOfEnd(status, interrupted ? 1 : 0);
  emscripten_force_exit(status);
  __builtin_unreachable();
}

}  // namespace

namespace platform {

bool claimConsole() { return true; }

std::ptrdiff_t readConsoleBytes(unsigned char* buffer, std::size_t capacity, int timeoutMs) {
  const int size = capacity > kMaxChunk ? kMaxChunk : static_cast<int>(capacity);
  int count = takeTypedBytes(buffer, size);
  if (count == 0 && timeoutMs != 0 && awaitTypedBytes(timeoutMs) != 0) {
    count = takeTypedBytes(buffer, size);
  }
  return count;  // the widget never goes away while the page is open
}

void echoToConsole(std::string_view text) { show(text); }

std::size_t consoleWidth() {
  const int columns = widgetColumns();
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

// The page shows the cursor as the widget draws it.
void showOverwriteCursor(bool) {}

// Nothing can be redirected into a page.
bool standardInputIsConsole() { return true; }

RedirectedRead readStandardInput(char*, std::size_t, unsigned char*, std::size_t) { return {}; }

bool writeStandardOutput(std::string_view text) {
  show(text);
  return true;
}

void writeStandardError(std::string_view text) { show(text); }

void exitProgram(int status) { endRun(status, false); }

void endByInterrupt() { endRun(kInterruptStatus, true); }

}  // namespace platform
