#pragma once

#include <string>
#include <string_view>

// The shortest text that reads back as the same double ("0.1",
// "2.7914917e-06"); a value that is not finite as the program prints it
// (1.#INF, -1.#IND), since no number form has a word for it.
std::string shortestNumber(double x);

// Texts inside the output formats.
std::string escapeHtml(std::string_view text);
std::string quoteJson(std::string_view text);
std::string csvCell(std::string_view text);
// A text cell that a spreadsheet would take for a formula (=, +, -, @ first)
// gets a leading apostrophe.
std::string csvTextCell(std::string_view text);
