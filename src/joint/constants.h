#pragma once

// The program's own values, not the machine's pi: results must match the
// worked examples to the last printed digit.
inline constexpr double kPi = 3.14159265;
inline constexpr double kPiQuarter = 0.78539816;
inline constexpr double kPiEighth = 0.39269908;
