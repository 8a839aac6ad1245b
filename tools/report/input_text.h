#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "source_place.h"

// The lines of a text without their line ends (LF or CR LF), a leading
// byte-order mark dropped.
std::vector<std::string_view> splitLines(std::string_view text);

// A line without what follows its "#".
std::string_view withoutComment(std::string_view line);

// Without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

// The columns a text takes: its characters, not its bytes.
int columnsOf(std::string_view text);

// A fault unless the line is UTF-8.
std::optional<InputError> checkUtf8(std::string_view line, const SourcePlace& place);

// The words of a line between blanks and tabs, each with its column.
struct Token {
  std::string_view text;
  int column = 1;
};
std::vector<Token> splitTokens(std::string_view line);
