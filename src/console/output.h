#pragma once

#include <initializer_list>
#include <string_view>

#include "format/text_format.h"

// Writes the text to standard output; it is on the screen when the call returns.
void printText(std::string_view text);

// printText(formatText(format, args)).
void printFormatted(std::string_view format, std::initializer_list<FormatArg> args);

// What standard output has been given since its last line end (the prompt
// of a read, as a rule), for showing the line again after a stop.
std::string_view lineSoFar();
