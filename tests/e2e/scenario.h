#pragma once

// A transcript scenario: the screen text expected from program start, cut at
// the points where the runner acts (presses a key, types a line, awaits the
// end). The file format is described in README.md next to this file.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class ActionKind {
  Key,   // sent while the terminal is in non-canonical mode; not echoed
  Line,  // typed in canonical mode; the terminal echoes it
  Exit,  // the program must end with the given status and print nothing more
};

struct Step {
  std::string screenBefore;  // expected text since the previous action
  ActionKind kind = ActionKind::Exit;
  std::string bytes;  // written to the terminal
  std::string echo;   // what the terminal shows for it (lines only)
  int exitStatus = 0;
  std::string marker;  // as written in the file, for messages
  int fileLine = 0;
};

struct Scenario {
  std::vector<Step> steps;  // the last one is the Exit step
};

// Parses a scenario file's text. On a malformed file returns nothing and sets
// error to "name:line: what is wrong".
std::optional<Scenario> parseScenario(const std::string& text, const std::string& name,
                                      std::string& error);

// The bytes a terminal sends for a key name such as "g", "space", "ctrl+c",
// "F1" or "F10+ctrl"; nothing for an unknown name.
std::optional<std::string> keyBytes(const std::string& name);

}  // namespace e2e
