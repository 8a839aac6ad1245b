#include "console_messages.h"

namespace {

constinit ConsoleMessages messages;

}  // namespace

void setConsoleMessages(const ConsoleMessages& given) { messages = given; }

const ConsoleMessages& consoleMessages() { return messages; }
