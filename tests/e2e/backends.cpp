// The table of back-ends the runner can play a scenario on.

#include "backend.h"
#include "browser_backend.h"
#include "pty_backend.h"
#include "wine_backend.h"

namespace e2e {

namespace {

// A plain function pointer, so a row's lambda must capture nothing.
struct BackendEntry {
  std::string_view name;
  std::unique_ptr<Backend> (*make)();
};

// Lookup and usage message both read this table, so a new row serves both.
constexpr BackendEntry kBackends[] = {
    {"pty", [] { return std::unique_ptr<Backend>(new PtyBackend); }},
    {"wine", [] { return std::unique_ptr<Backend>(new WineBackend); }},
    {"pty-grid", [] { return std::unique_ptr<Backend>(new PtyGridBackend); }},
    {"browser", [] { return std::unique_ptr<Backend>(new BrowserBackend); }},
};

}  // namespace

std::unique_ptr<Backend> makeBackend(std::string_view name) {
  for (const BackendEntry& b : kBackends) {
    if (b.name == name) return b.make();
  }
  // The runner's main() takes null as an unknown name and prints the usage.
  return nullptr;
}

std::vector<std::string> backendNames() {
  std::vector<std::string> names;
  // emplace_back because a string is made from a string_view only explicitly.
  for (const BackendEntry& b : kBackends) names.emplace_back(b.name);
  return names;
}

}  // namespace e2e
