#include "grid_text.h"

#include "terminal_grid.h"

namespace e2e {

namespace {

// The terminal's width: a line's rows are kWidth cells each.
constexpr std::size_t kWidth = 80;

}  // namespace

std::string asGrid(std::string_view text) {
  TerminalGrid grid(kWidth, 0, TerminalGrid::Mode::kWholeScreen);
  grid.play(text);
  return grid.screenText();
}

}  // namespace e2e
