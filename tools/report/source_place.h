#pragma once

#include <string>

// Where a piece of an input file stands: for every message about it.
struct SourcePlace {
  std::string file;
  int line = 0;
  int column = 0;
};

// A fault in the input: where, what, and the text it is about.
struct InputError {
  SourcePlace place;
  std::string message;
  std::string text;
};

// A file that holds no joint, said at the line after its last.
InputError noJointIn(const std::string& file, int lineAfterLast);

// "file:line:column: message: text", the form compilers and editors know.
std::string describeError(const InputError& error);
