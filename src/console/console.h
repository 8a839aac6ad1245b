#pragma once

// What the dialogue sees of the console: text out, numbers and keys in. The
// rest of this folder (the key decoder, the key stream, the line editor, the
// platform files) is the console's own business.

#include <initializer_list>
#include <string_view>

#include "format/text_format.h"

// The texts the console shows by itself. They belong to the program's one
// table of texts, so the program hands them over before its first output.
struct ConsoleMessages {
  std::string_view pause;         // before the key read of a pause, without a line end
  std::string_view noKeyConsole;  // when no console can deliver key presses
  std::string_view outputFailed;  // when standard output cannot be written
};

void setConsoleMessages(const ConsoleMessages& messages);

// Writes the text to standard output; it is on the screen when the call
// returns. The first call claims the console for the run (keys typed from the
// start then wait for their reads). When standard output cannot be written,
// says so (outputFailed) on standard error and ends the run with status 1.
void printText(std::string_view text);

// printText(formatText(format, args)).
void printFormatted(std::string_view format, std::initializer_list<FormatArg> args);

// Number entry. On the console, lines are edited and echoed by the program's
// own line editor; redirected standard input is read as it comes. The reads
// behave like scanf's "%lf" and "%d": leading white space is skipped across
// lines, characters are taken while they fit, the first one that does not fit
// stays for the next read. A read that takes no digit leaves the field
// unchanged and discards the rest of its line.
void readDouble(double& field);
void readInt(int& field);

// Prints the prompt and reads the field until it lies within lo..hi. When the
// input has ended, the field gets back the value it held before.
void readIntInRange(std::string_view prompt, int& field, int lo, int hi);

// Single key presses from the console, never from standard input. A key with
// a character gives its code (0..255); a key without one gives two codes in
// the manner of the PC keyboard (0 or 224, then the extended code), the second
// returned by the next call without waiting. When no console can be read, says
// so (noKeyConsole) on standard error and ends the run with status 1.
int readKey();

// Writes the pause text, reads one key and tells whether it was a lower-case x.
bool pauseOrEscape();
