#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// One argument of a page or prompt format: a real for "%g", an integer for "%d".
struct FormatArg {
  FormatArg(double value) : isReal(true), real(value) {}
  FormatArg(int value) : isReal(false), integer(value) {}

  bool isReal;
  double real = 0;
  int integer = 0;
};

// Expands a printf-style format that knows only "%g" (through formatNumber) and
// "%d" (plain decimal); arguments are taken in order. Any other character,
// including a "%" not followed by g or d, is copied unchanged.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);
