#include "grid_text.h"

#include "terminal_grid.h"

namespace e2e {

std::string asGrid(std::string_view text, std::size_t width, bool fullRowsJoin) {
  TerminalGrid grid(width, 0, TerminalGrid::Mode::kWholeScreen);
  grid.play(text);
  return grid.screenText(fullRowsJoin);
}

}  // namespace e2e
