#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "key_event.h"

// The editing of one number line on a console, as a console's line mode does
// it, but by the program: it takes key events, says what to echo, and hands
// out the completed line. Pure: no system calls.
class LineEditor {
 public:
  // The longest line, in bytes; further characters are ignored.
  static constexpr std::size_t kMaxLine = 4095;

  enum class Outcome {
    kEditing,    // the line goes on
    kLineDone,   // Enter: line() holds the completed line
    kInterrupt,  // Ctrl+C: the program is to end as by an interrupt
  };

  // Takes one key and appends its echo to `echo`.
  Outcome take(const KeyEvent& key, std::string& echo);

  // The line so far, without a line end.
  std::string_view line() const { return line_; }

  // Starts a new, empty line.
  void clear() { line_.clear(); }

 private:
  void eraseLastCharacter(std::string& echo);

  std::string line_;
};
