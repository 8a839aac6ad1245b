#include "checks_section.h"
#include "number_text.h"
#include "report_columns.h"
#include "report_outputs.h"

// One row a joint: its name, source and whether it could be computed, every
// input and result, then each check's value and verdict.
std::string csvReport(const std::vector<ReportJoint>& joints) {
  std::string csv = "name,quelle,berechenbar";
  for (const NumberColumn& column : numberColumns()) csv += "," + column.name;
  for (const std::string& check : checkNames())
    csv += "," + csvCell(check) + "," + csvCell(check + " Urteil");
  csv += "\n";
  for (const ReportJoint& joint : joints) {
    csv += csvTextCell(jointLabel(joint)) + "," + csvTextCell(joint.source) + "," +
           (joint.computable ? "true" : "false");
    for (const NumberColumn& column : numberColumns()) csv += "," + columnText(column, joint);
    for (const CheckCell& check : checkCells(joint)) {
      csv += "," + shortestNumber(check.value) + "," + csvTextCell(check.verdict);
    }
    csv += "\n";
  }
  return csv;
}
