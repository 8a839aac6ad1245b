#pragma once

#include <string>

#include "format/number_format.h"

// Results are compared as the pages print them, the way students check them.
inline std::string printed(double value) { return formatNumber(value); }
