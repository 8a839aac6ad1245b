#pragma once

#include <cstddef>
#include <string>

#include "line_editor.h"
#include "number_reader.h"

// Lines typed on the console, edited and echoed by the program's line editor
// as it takes each key. Hands out one completed line, line end included, per
// refill, and never takes a key beyond it.
class ConsoleLines final : public ByteSource {
 public:
  std::size_t refill(char* buffer, std::size_t capacity) override;
};

// While a line is being typed on the console: what draws it anew, with the
// cursor in place, written after the prompt has been written again (after a
// stop, say). Empty when no line is being typed.
std::string reprintTypedLine();

// Shows the current prompt line again, with what is typed of a line so far,
// on the console: after a stop and continue the shell's lines stand between.
void reprintLineInProgress();

// Redirected standard input as it comes.
class RedirectedInput final : public ByteSource {
 public:
  std::size_t refill(char* buffer, std::size_t capacity) override;
};

// Ends a line after kMaxLineBytes bytes without a line end, as if one stood
// there, so that no input (an endless line such as /dev/zero) keeps a read
// busy for ever.
class BoundedLines final : public ByteSource {
 public:
  constexpr explicit BoundedLines(ByteSource& source) : source_(&source) {}
  std::size_t refill(char* buffer, std::size_t capacity) override;

 private:
  ByteSource* source_;
  std::size_t sinceLineEnd_ = 0;
};
