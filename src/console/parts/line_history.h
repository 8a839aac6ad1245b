#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines entered earlier in this run, for Up, Down and F3 at a number line.
class LineHistory {
 public:
  static constexpr std::size_t kMaxLines = 100;

  // Keeps the line, unless it is empty or the same as the newest one; the
  // oldest goes once kMaxLines are kept.
  void add(std::string_view line);

  std::size_t size() const { return lines_.size(); }

  // The line `back` places before the newest (0: the newest); back < size().
  std::string_view line(std::size_t back) const { return lines_[lines_.size() - 1 - back]; }

 private:
  std::vector<std::string> lines_;  // oldest first
};
