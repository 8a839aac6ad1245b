#pragma once

#include <string_view>

// What standard output has been given since its last line end (the prompt
// of a read, as a rule), for showing the line again after a stop.
std::string_view lineSoFar();
