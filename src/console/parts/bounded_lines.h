#pragma once

#include <cstddef>

#include "byte_source.h"
#include "line_editor.h"  // kMaxLineBytes, the same bound as a typed line's

// Ends a line after kMaxLineBytes bytes without a line end, as if one stood
// there, so that no input (an endless line such as /dev/zero) keeps a read
// busy for ever. What the source reports besides bytes is passed on.
class BoundedLines final : public ByteSource {
 public:
  constexpr explicit BoundedLines(ByteSource& source) : source_(&source) {}
  BytesRead read(char* buffer, std::size_t capacity, int timeoutMs) override;

 private:
  ByteSource* source_;
  std::size_t sinceLineEnd_ = 0;
};
