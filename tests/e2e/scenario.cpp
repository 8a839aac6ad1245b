#include "scenario.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "xterm_keys.h"

namespace e2e {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// <<up N>>, <<down N>>, <<right N>>, <<left N>>: the cursor moves ESC [ N A
// and so on (ESC [ A for 1), as the line editor writes them.
std::optional<std::string> cursorMove(const std::string& body) {
  static const std::pair<const char*, char> kMoves[] = {
      {"up ", 'A'}, {"down ", 'B'}, {"right ", 'C'}, {"left ", 'D'}};
  for (const auto& [name, letter] : kMoves) {
    const std::size_t length = std::char_traits<char>::length(name);
    if (body.compare(0, length, name) != 0) continue;
    const std::string count = body.substr(length);
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos ||
        count[0] == '0') {
      return std::nullopt;
    }
    return "\x1b[" + (count == "1" ? std::string() : count) + letter;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Scenario> parseScenario(const std::string& text, const std::string& name,
                                      std::string& error) {
  int fileLine = 1;
  auto fail = [&](int atLine, const std::string& what) {
    error = name + ":" + std::to_string(atLine) + ": " + what;
    return std::nullopt;
  };

  // The header runs up to and including the first line that is exactly "---".
  std::size_t pos = 0;
  for (;;) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      return fail(fileLine, "no line \"---\" ends the header");
    }
    bool separator = text.compare(pos, end - pos, "---") == 0;
    pos = end + 1;
    ++fileLine;
    if (separator) break;
  }

  // Blanks at a line end are invisible in an editor and easily lost, so a
  // meant one must be followed by the empty marker.
  for (std::size_t i = pos, line = fileLine; i < text.size(); ++i) {
    if (text[i] == '\r') {
      return fail(static_cast<int>(line), "carriage return in the file");
    }
    if (text[i] == '\n') {
      if (i > pos && isBlank(text[i - 1])) {
        return fail(static_cast<int>(line),
                    "blank at the line end; write <<>> after it if it is "
                    "part of the screen");
      }
      ++line;
    }
  }

  Scenario scenario;
  Step step;
  while (pos < text.size()) {
    std::size_t open = text.find("<<", pos);
    std::size_t chunkEnd = open == std::string::npos ? text.size() : open;
    for (std::size_t i = pos; i < chunkEnd; ++i) {
      if (text[i] == '\n') ++fileLine;
    }
    step.screenBefore.append(text, pos, chunkEnd - pos);
    if (open == std::string::npos) break;

    std::size_t close = text.find(">>", open + 2);
    std::size_t lineEnd = text.find('\n', open);
    if (close == std::string::npos || (lineEnd != std::string::npos && close > lineEnd)) {
      return fail(fileLine, "\"<<\" without \">>\" on the same line");
    }
    std::string marker = text.substr(open, close + 2 - open);
    std::string body = text.substr(open + 2, close - open - 2);
    pos = close + 2;
    step.marker = marker;
    step.fileLine = fileLine;

    if (body.empty()) {
      continue;  // the empty marker stands for nothing
    }
    if (body.compare(0, 8, "columns ") == 0) {
      const std::string_view digits = std::string_view(body).substr(8);
      auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), scenario.columns);
      if (ec != std::errc() || end != digits.data() + digits.size() || scenario.columns == 0 ||
          scenario.columns > 500) {
        return fail(fileLine, "bad width in " + marker);
      }
      if (!scenario.steps.empty() || !step.screenBefore.empty() || pos >= text.size() ||
          text[pos] != '\n') {
        return fail(fileLine, marker + " must be the screen's first line, alone");
      }
      ++pos;
      ++fileLine;
      continue;
    }
    if (body == "bs") {
      step.screenBefore += '\b';  // a backspace on the screen, as in the echo "\b \b"
      continue;
    }
    // The cursor's shape in overwrite mode (DECSCUSR underline) and the
    // terminal's own shape back; a screen grid does not show them.
    if (body == "overwrite cursor" || body == "own cursor") {
      step.screenBefore += body == "overwrite cursor" ? "\x1b[4 q" : "\x1b[0 q";
      continue;
    }
    if (const std::optional<std::string> move = cursorMove(body)) {
      step.screenBefore += *move;  // the line editor's cursor move on the screen
      continue;
    }
    if (body.compare(0, 4, "key ") == 0) {
      std::optional<support::XtermKey> key = support::xtermKey(body.substr(4));
      if (!key) return fail(fileLine, "unknown key in " + marker);
      step.kind = ActionKind::Key;
      step.bytes = key->bytes;
    } else if (body == "line" || body.compare(0, 5, "line ") == 0) {
      std::string typed = body.size() > 5 ? body.substr(5) : "";
      // The file's line end after the marker is the echo of Enter, so the
      // file shows the screen as it looks.
      if (pos >= text.size() || text[pos] != '\n') {
        return fail(fileLine, marker + " must end its line");
      }
      ++pos;
      ++fileLine;
      step.kind = ActionKind::Line;
      step.bytes = typed + "\r";
      step.echo = typed + "\n";
    } else if (body.compare(0, 5, "exit ") == 0) {
      std::string_view digits = std::string_view(body).substr(5);
      auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), step.exitStatus);
      if (ec != std::errc() || end != digits.data() + digits.size()) {
        return fail(fileLine, "bad exit status in " + marker);
      }
      if (pos != text.size() && text.compare(pos, std::string::npos, "\n") != 0) {
        return fail(fileLine, "nothing may follow " + marker);
      }
      step.kind = ActionKind::Exit;
      scenario.steps.push_back(step);
      return scenario;
    } else {
      return fail(fileLine, "unknown marker " + marker);
    }
    scenario.steps.push_back(step);
    step = Step{};
  }
  return fail(fileLine, "the scenario has no <<exit N>> at its end");
}

}  // namespace e2e
