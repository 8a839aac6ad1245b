#include "source_place.h"

InputError noJointIn(const std::string& file, int lineAfterLast) {
  return {{file, lineAfterLast, 1}, "keine Verbindung in der Datei", ""};
}

std::string describeError(const InputError& error) {
  std::string described = error.place.file + ":" + std::to_string(error.place.line) + ":" +
                          std::to_string(error.place.column) + ": " + error.message;
  if (!error.text.empty()) described += ": " + error.text;
  return described;
}
