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
  return *end == '\0' && errno == 0;
}

bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < -2147483647L || parsed > 2147483647L) return false;
  value = static_cast<int>(parsed);
  return true;
}

double* realField(const std::string& name, JointInput& in) {
  struct Named {
    const char* name;
    double* field;
  };
  const Named reals[] = {
      {"d", &in.d}, {"P", &in.P},   {"FK", &in.FK}, {"FAo", &in.FAo},     {"FAu", &in.FAu},
      {"E", &in.E}, {"DB", &in.DB}, {"DK", &in.DK}, {"DF", &in.DF},       {"DA", &in.DA},
      {"n", &in.n}, {"fZ", &in.fZ}, {"yG", &in.yG}, {"alfaA", &in.alfaA}, {"yK", &in.yK},
  };
  for (const Named& r : reals) {
    if (name == r.name) return r.field;
  }
  return nullptr;
}

int* intField(const std::string& name, JointInput& in) {
  if (name == "sTyp") return &in.sTyp;
  if (name == "qualitaet") return &in.qualitaet;
  if (name == "schlussgerollt") return &in.schlussgerollt;
  if (name == "anzLiDi") return &in.anzLiDi;
  if (name == "anzPlatten") return &in.anzPlatten;
  return nullptr;
}

// "di3" and the like: a table entry between 1 and the table's size.
double* tableEntry(const std::string& name, JointInput& in) {
  struct Table {
    const char* prefix;
    int size;
    double& (*entry)(JointInput&, int);
  };
  const Table tables[] = {
      {"di", kMaxSections, [](JointInput& j, int i) -> double& { return j.di[i]; }},
      {"li", kMaxSections, [](JointInput& j, int i) -> double& { return j.li[i]; }},
      {"Ep", kMaxPlates, [](JointInput& j, int i) -> double& { return j.Ep[i]; }},
      {"lp", kMaxPlates, [](JointInput& j, int i) -> double& { return j.lp[i]; }},
  };
  for (const Table& t : tables) {
    const std::string prefix = t.prefix;
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const int index = name.back() - '0';
    if (index >= 1 && index <= t.size) return &t.entry(in, index);
  }
  return nullptr;
}

}  // namespace

std::string applyAssignment(std::string_view assignment, JointInput& input) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return "expected name=value: " + std::string(assignment);
  const std::string name(assignment.substr(0, equals));
  const std::string text(assignment.substr(equals + 1));

  if (double* field = realField(name, input); field || (field = tableEntry(name, input))) {
    return parseReal(text, *field) ? "" : "not a number: " + std::string(assignment);
  }
  if (int* field = intField(name, input)) {
    return parseInt(text, *field) ? "" : "not an integer: " + std::string(assignment);
  }
  return "no such field: " + name;
}
