#pragma once

#include <string>
#include <vector>

#include "report_joint.h"

// The report in each of its forms, from the computed joints.
std::string textReport(const std::vector<ReportJoint>& joints);
std::string csvReport(const std::vector<ReportJoint>& joints);
std::string jsonReport(const std::vector<ReportJoint>& joints);
// plotted: the results (or checks) that a parameter study's table and plots show.
std::string htmlReport(const std::vector<ReportJoint>& joints,
                       const std::vector<std::string>& plotted);
