#pragma once

// A transcript scenario: the screen text expected from program start, cut at
// the points where the runner acts (presses a key, types a line, awaits the
// end). The file format is described in README.md next to this file.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class ActionKind {
  Key,   // one key; what it shows, if anything, is in the file after the marker
  Line,  // a line typed and Enter; its echo is the text and a line end
  Exit,  // the program must end with the given status and print nothing more
};

struct Step {
  std::string screenBefore;  // expected text since the previous action
  ActionKind kind = ActionKind::Exit;
  std::string bytes;  // written to the terminal
  std::string echo;   // what the program shows for it at once (lines only)
  int exitStatus = 0;
  std::string marker;  // as written in the file, for messages
  int fileLine = 0;

  // The program takes an Escape alone only after 50 ms without another byte.
  bool loneEscape() const { return kind == ActionKind::Key && bytes == "\x1b"; }
};

struct Scenario {
  std::vector<Step> steps;   // the last one is the Exit step
  std::size_t columns = 80;  // the terminal's width, <<columns N>> first in the screen
};

// Parses a scenario file's text. On a malformed file returns nothing and sets
// error to "name:line: what is wrong".
std::optional<Scenario> parseScenario(const std::string& text, const std::string& name,
                                      std::string& error);

}  // namespace e2e
