#include "line_history.h"

void LineHistory::add(std::string_view line) {
  // An empty line brings nothing back worth a key.
  if (line.empty()) return;
  if (!lines_.empty() && lines_.back() == line) return;
  if (lines_.size() == kMaxLines) lines_.erase(lines_.begin());
  lines_.emplace_back(line);
}
