#pragma once

#include <string>
#include <vector>

#include "report_joint.h"

// The checks of a joint as the report shows them: the one place where the
// checks enter the report tool.
struct CheckCell {
  std::string name;     // column name in CSV and JSON
  double value = 0;     // the checked quantity
  std::string verdict;  // as the checks table words it
};

// The checks' names, in their order: the same for every joint.
std::vector<std::string> checkNames();
std::vector<CheckCell> checkCells(const ReportJoint& joint);

// The checks table after the pages: as text, and as an HTML table.
std::string checksTableText(const ReportJoint& joint);
std::string checksTableHtml(const ReportJoint& joint);
