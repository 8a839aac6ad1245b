#pragma once

#include <string>
#include <string_view>

#include "joint_file.h"

// A table of joints: a header of field names ("d", "FAo", "lp2", and "name"
// for the joints' names), then one joint a row, each from the start-up
// values; an empty cell leaves its field at that value. Cells are separated
// by commas, or by semicolons when the header has them; a cell may be quoted
// ("..." with "" for a quote). The columns the report's own CSV adds
// (quelle, berechenbar, the results and checks) are passed over, so that a
// report read back gives the same joints.
ParsedBlocks parseJointTable(std::string_view text, const std::string& fileName);
