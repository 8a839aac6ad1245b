#pragma once

#include <cstddef>

#include "console_parts/byte_source.h"

// The line channel's two sources. Each owns what the console shows of its
// line: after a stop and continue it draws the line again itself.

// Lines typed on the console, edited and echoed by the program's line editor
// as it takes each key. Hands out one completed line, line end included, per
// read, and never takes a key beyond it.
class ConsoleLines final : public ByteSource {
 public:
  BytesRead read(char* buffer, std::size_t capacity, int timeoutMs) override;
};

// Redirected standard input as it comes.
class RedirectedInput final : public ByteSource {
 public:
  BytesRead read(char* buffer, std::size_t capacity, int timeoutMs) override;
};
