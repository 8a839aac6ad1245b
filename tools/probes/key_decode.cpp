// Decodes bytes given in hex, one group per line of standard input, with the
// key decoder, and writes for each line the key read's codes of its keys,
// blank-separated: the web page's key test hands it what the page typed.
//   printf '1b5b323b357e\n' | key_decode    ->  224 146
#include <cstdio>
#include <iostream>
#include <string>

#include "console_parts/key_decoder.h"

namespace {

bool bytesOfHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int value = std::stoi(hex.substr(i, 2), nullptr, 16);
    bytes += static_cast<char>(value);
  }
  return true;
}

}  // namespace

int main() {
  std::string line;
  std::string bytes;
  while (std::getline(std::cin, line)) {
    if (!bytesOfHex(line, bytes)) {
      std::cout << "error\n";
      continue;
    }
    std::string codes;
    std::string_view rest = bytes;
    while (!rest.empty()) {
      // The whole group is there: nothing more will follow it.
      const KeyDecoding d = decodeKey(rest, true);
      if (d.outcome == KeyDecoding::Outcome::kKey) {
        for (int i = 0; i < d.count; ++i)
          codes += (codes.empty() ? "" : " ") + std::to_string(d.codes[i]);
      }
      rest.remove_prefix(d.used == 0 ? rest.size() : d.used);
    }
    std::cout << codes << "\n" << std::flush;
  }
  return 0;
}
