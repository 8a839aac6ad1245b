#include "text_format.h"

#include "number_format.h"

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const bool conversion = c == '%' && i + 1 < format.size() &&
                            (format[i + 1] == 'g' || format[i + 1] == 'd') && next != args.end();
    if (!conversion) {
      out.push_back(c);
      continue;
    }
    const FormatArg& arg = *next++;
    ++i;
    // A real always prints as a real, so a mistyped format cannot truncate it.
    if (arg.isReal) {
      out += formatNumber(arg.real);
    } else if (format[i] == 'g') {
      out += formatNumber(arg.integer);
    } else {
      out += std::to_string(arg.integer);
    }
  }
  return out;
}
