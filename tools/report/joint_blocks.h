#pragma once

#include <optional>
#include <string>
#include <vector>

#include "joint/joint.h"
#include "source_place.h"

// One field of JointInput as a file names it: "d", or a table entry "lp2".
struct FieldTarget {
  const InputField* field = nullptr;
  int entry = 0;  // 1.. for a table entry, 0 otherwise
  std::string name;
};

// One assignment of a block: a single value, or several (a range or a list),
// which make one joint each.
struct Assignment {
  FieldTarget target;
  std::vector<double> values;
  SourcePlace place;
  std::string text;
  bool inherited = false;
};

// One block of an input file: its name (empty when it has none), where it
// starts, and its assignments in the order they apply, those taken over by
// "erbt" first.
struct JointBlock {
  std::string name;
  SourcePlace place;
  std::vector<Assignment> assignments;
};

// A fault when a table entry that the block assigns itself lies beyond every
// value its count takes in the block: the calculation would ignore it, so it
// is almost surely a slip.
std::optional<InputError> checkTableEntries(const JointBlock& block);
