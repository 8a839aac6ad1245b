#include "joint_blocks.h"

#include <algorithm>

namespace {

// The values a block's count takes: its own assignment's, or the start-up value.
int largestCount(const JointBlock& block, std::string_view countSymbol) {
  for (const Assignment& a : block.assignments) {
    if (a.target.name == countSymbol)
      return static_cast<int>(*std::max_element(a.values.begin(), a.values.end()));
  }
  const JointInput startUp = makeDefaultInput();
  return findInputField(countSymbol)->integerValue(startUp);
}

}  // namespace

std::optional<InputError> checkTableEntries(const JointBlock& block) {
  for (const Assignment& a : block.assignments) {
    if (a.inherited || a.target.field->kind != InputKind::TableEntry) continue;
    const int count = largestCount(block, a.target.field->countSymbol);
    if (a.target.entry > count) {
      return InputError{a.place,
                        "Tabellenplatz ueber " + std::string(a.target.field->countSymbol) + "=" +
                            std::to_string(count),
                        a.text};
    }
  }
  return std::nullopt;
}
