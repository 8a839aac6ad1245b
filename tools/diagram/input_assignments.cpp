/*
 * Parses one name=value text and stores the value in the joint input. The name is looked up as a
 * plain field first and then as a table symbol with a digit; the field found decides whether the
 * text is read as an integer or as a real number.
 */
#include "input_assignments.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

bool parseReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, so "12mm" fails, and errno catches values out of range for a
  // double.
  return *end == '\0' && errno == 0;
}

bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // The explicit bounds matter where long is wider than int; errno covers the rest. The target is
  // written only after this test.
  if (*end != '\0' || errno != 0 || parsed < -2147483647L || parsed > 2147483647L) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "di3" and the like: a table's symbol and one digit between 1 and its size.
const InputField* tableEntry(const std::string& name, int& entry) {
  if (name.size() < 2) return nullptr;
  // For "di3" this looks up "di" and leaves 3 as the entry.
  const InputField* field = findInputField(std::string_view(name).substr(0, name.size() - 1));
  if (!field || field->kind != InputKind::TableEntry) return nullptr;
  entry = name.back() - '0';
  return entry >= 1 && entry <= field->tableSize ? field : nullptr;
}

}  // namespace

std::string applyAssignment(std::string_view assignment, JointInput& input) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return "expected name=value: " + std::string(assignment);
  const std::string name(assignment.substr(0, equals));
  const std::string text(assignment.substr(equals + 1));

  int entry = 0;
  const InputField* field = findInputField(name);
  // A table's symbol without a number does not say which entry is meant.
  if (field && field->kind == InputKind::TableEntry) field = nullptr;
  if (!field) field = tableEntry(name, entry);
  if (!field) return "no such field: " + name;
  if (isIntegerField(*field)) {
    return parseInt(text, field->integer(input)) ? ""
                                                 : "not an integer: " + std::string(assignment);
  }
  return parseReal(text, field->real(input, entry)) ? ""
                                                    : "not a number: " + std::string(assignment);
}
