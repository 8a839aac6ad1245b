#pragma once

#include <string>
#include <string_view>

// Writes the text to the path through a new file beside it, renamed over the
// path once it is complete, so a failed run leaves no half file and the old
// one stands. The path must not be a directory, a device, a pipe or a
// symbolic link; the temporary file is created anew (never opened where it
// already exists). "-" is standard output. Returns an empty string, or what
// went wrong.
std::string writeOutputFile(const std::string& path, std::string_view text);

// Whether the two paths name one existing file (a link or another spelling
// included).
bool isSameFile(const std::string& a, const std::string& b);
