#pragma once

#include <span>
#include <string_view>

#include "joint/joint.h"

// One field of JointResults by the name the program gives it, in the order
// of computation; abCase and sigsaOk are given as numbers (sigsaOk 1 or 0).
struct ResultField {
  std::string_view symbol;
  std::string_view unit;
  double (*value)(const JointResults&);
  bool integer = false;  // abCase
  bool flag = false;     // sigsaOk
};

std::span<const ResultField> resultFields();
const ResultField* findResultField(std::string_view symbol);
