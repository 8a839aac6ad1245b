#include "report_joint.h"

#include "number_text.h"

std::string jointLabel(const ReportJoint& joint) {
  std::string label = joint.name;
  for (std::size_t i = 0; i < joint.study.size(); ++i) {
    label += i == 0 ? " (" : ", ";
    label += joint.study[i].name + "=" + shortestNumber(joint.study[i].value);
  }
  if (!joint.study.empty()) label += ")";
  return label;
}
