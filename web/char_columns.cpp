// The columns of each character as the line editor counts them, for the
// page's terminal widget: its own table is an older Unicode's, in which most
// emoji take one column, so the widget would draw a number line elsewhere
// than the editor moves the cursor.

#include <emscripten.h>

#include "console_parts/char_width.h"

extern "C" EMSCRIPTEN_KEEPALIVE int quovalCharColumns(int code) {
  return characterColumns(static_cast<char32_t>(code));
}
