#include "checks_section.h"

// The checks library is not there yet: no checks, no table.
std::vector<std::string> checkNames() { return {}; }

std::vector<CheckCell> checkCells(const ReportJoint&) { return {}; }

std::string checksTableText(const ReportJoint&) { return ""; }

std::string checksTableHtml(const ReportJoint&) { return ""; }
