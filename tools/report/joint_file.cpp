#include "joint_file.h"

#include <algorithm>
#include <optional>

#include "field_values.h"
#include "input_text.h"

namespace {

std::optional<InputError> parseAssignment(std::string_view token, const SourcePlace& place,
                                          JointBlock& block) {
  const std::size_t equals = token.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return InputError{place, "Zuweisung name=Wert erwartet", std::string(token)};
  }
  const std::string_view name = token.substr(0, equals);
  const std::string_view valueText = token.substr(equals + 1);
  bool tableOverflow = false;
  const std::optional<FieldTarget> target = findFieldTarget(name, &tableOverflow);
  if (!target) {
    return InputError{place,
                      tableOverflow ? "Tabellenplatz ausserhalb der Tabelle" : "unbekanntes Feld",
                      std::string(token)};
  }
  FieldValues values = parseFieldValues(valueText, *target->field);
  if (!values.error.empty()) {
    SourcePlace valuePlace = place;
    valuePlace.column += columnsOf(token.substr(0, equals + 1));
    return InputError{valuePlace, values.error, std::string(token)};
  }
  // A later assignment of a field replaces an earlier one, an inherited
  // range included, so that it does not multiply the joints any more.
  std::erase_if(block.assignments,
                [&](const Assignment& a) { return a.target.name == target->name; });
  block.assignments.push_back(
      {*target, std::move(values.values), place, std::string(token), false});
  return std::nullopt;
}

class BlockCollector {
 public:
  // Ends the block being read, if it holds anything, and begins the next.
  std::optional<InputError> close(const SourcePlace& next) {
    if (!current_.name.empty() || !current_.assignments.empty() || inherits_) {
      if (std::optional<InputError> error = checkTableEntries(current_)) return error;
      blocks_.push_back(std::move(current_));
    }
    current_ = JointBlock{};
    current_.place = next;
    inherits_ = false;
    placed_ = false;
    return std::nullopt;
  }

  std::optional<InputError> nameBlock(std::string name, const SourcePlace& place) {
    if (std::optional<InputError> error = close(place)) return error;
    current_.name = std::move(name);
    placed_ = true;
    return std::nullopt;
  }

  std::optional<InputError> inherit(const SourcePlace& place) {
    if (!current_.assignments.empty() || inherits_) {
      return InputError{place, "erbt steht am Anfang einer Verbindung", "erbt"};
    }
    if (blocks_.empty()) return InputError{place, "erbt ohne Verbindung davor", "erbt"};
    placeAt(place);
    current_.assignments = blocks_.back().assignments;
    for (Assignment& a : current_.assignments) a.inherited = true;
    inherits_ = true;
    return std::nullopt;
  }

  std::optional<InputError> assign(std::string_view token, const SourcePlace& place) {
    placeAt(place);
    return parseAssignment(token, place, current_);
  }

  std::vector<JointBlock> take() { return std::move(blocks_); }

 private:
  // A block is where its name or its first word stands.
  void placeAt(const SourcePlace& place) {
    if (placed_) return;
    current_.place = place;
    placed_ = true;
  }

  std::vector<JointBlock> blocks_;
  JointBlock current_;
  bool inherits_ = false;
  bool placed_ = false;
};

std::optional<InputError> parseWords(std::string_view words, const SourcePlace& place,
                                     int columnsBefore, BlockCollector& blocks) {
  for (const Token& token : splitTokens(words)) {
    SourcePlace at = place;
    at.column = columnsBefore + token.column;
    std::optional<InputError> error =
        token.text == "erbt" ? blocks.inherit(at) : blocks.assign(token.text, at);
    if (error) return error;
  }
  return std::nullopt;
}

std::optional<InputError> parseLine(std::string_view line, SourcePlace place,
                                    BlockCollector& blocks) {
  const std::string_view content = trimmed(line);
  if (content.empty()) return std::nullopt;
  place.column = 1 + columnsOf(line.substr(0, line.find(content.front())));
  if (content.find_first_not_of('-') == std::string_view::npos && content.size() >= 3) {
    return blocks.close(place);
  }
  if (content.front() == '[') {
    const std::size_t close = content.find(']');
    const std::string_view name =
        trimmed(content.substr(1, close == std::string_view::npos ? 0 : close - 1));
    if (close == std::string_view::npos || name.empty()) {
      return InputError{place, "Name einer Verbindung so: [Name]", std::string(content)};
    }
    if (std::optional<InputError> error = blocks.nameBlock(std::string(name), place)) return error;
    // What follows the name on its line belongs to the joint.
    const std::size_t rest = line.find(']') + 1;
    return parseWords(line.substr(rest), place, columnsOf(line.substr(0, rest)), blocks);
  }
  return parseWords(line, place, 0, blocks);
}
}  // namespace

ParsedBlocks parseJointFile(std::string_view text, const std::string& fileName) {
  BlockCollector blocks;
  int number = 0;
  for (std::string_view line : splitLines(text)) {
    ++number;
    const SourcePlace place{fileName, number, 1};
    if (std::optional<InputError> error = checkUtf8(line, place)) return *error;
    if (std::optional<InputError> error = parseLine(withoutComment(line), place, blocks))
      return *error;
  }
  const SourcePlace end{fileName, number + 1, 1};
  if (std::optional<InputError> error = blocks.close(end)) return *error;
  std::vector<JointBlock> parsed = blocks.take();
  if (parsed.empty()) return noJointIn(fileName, number + 1);
  return parsed;
}

ParsedBlocks parseAssignments(const std::vector<std::string>& assignments,
                              const std::string& origin) {
  JointBlock block;
  block.place = {origin, 1, 1};
  int position = 0;
  for (const std::string& text : assignments) {
    const SourcePlace place{origin, 1, ++position};
    if (std::optional<InputError> error = parseAssignment(text, place, block)) return *error;
  }
  if (std::optional<InputError> error = checkTableEntries(block)) return *error;
  return std::vector<JointBlock>{std::move(block)};
}
