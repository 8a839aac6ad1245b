#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "joint_blocks.h"

// The most joints one run makes, so a mistyped step cannot fill the memory.
inline constexpr std::size_t kMaxJoints = 100000;

// The field a name stands for: a symbol of the input fields ("FAo"), or a
// table's symbol with an entry number ("di3"); empty when there is none.
// tableOverflow is set for an entry number beyond the table ("lp5").
std::optional<FieldTarget> findFieldTarget(std::string_view name, bool* tableOverflow = nullptr);

// The values a text gives a field: one number ("12.5", "-3", "1e3"), a list
// ("0.08,0.12,0.16") or a range with its step ("10..40:5", end included).
// Numbers are written as the console reads them, with a point, but must be
// whole texts; counts, flags and the class index take integers within their
// bounds. On failure the message says what is wrong and no value is given.
struct FieldValues {
  std::vector<double> values;
  std::string error;
  bool study = false;  // a list or a range
};
FieldValues parseFieldValues(std::string_view text, const InputField& field);
