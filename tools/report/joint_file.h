#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "joint_blocks.h"

// The blocks of a joint file, or the first fault in it.
using ParsedBlocks = std::variant<std::vector<JointBlock>, InputError>;

// A joint file: assignments "name=value", one or several to a line, "#" to
// the end of a line a comment, a line "---" or "[name]" between joints; a
// block that begins with "erbt" starts from the assignments of the block
// before it, otherwise from the start-up values. fileName is for messages.
ParsedBlocks parseJointFile(std::string_view text, const std::string& fileName);

// The assignments given one by one (on a command line): one block.
ParsedBlocks parseAssignments(const std::vector<std::string>& assignments,
                              const std::string& origin);
