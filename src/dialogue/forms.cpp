#include "forms.h"

#include <string_view>

#include "console/console.h"
#include "texts/dialogue.h"

namespace {

void askReal(std::string_view prompt, double& field) {
  printText(prompt);
  readDouble(field);
}

// Entries 1..count of two tables, numbered prompts alternating (d1, l1, d2, ...).
template <int Size>
void askNumberedPairs(int count, std::string_view firstPrompt, OneBasedTable<Size>& first,
                      std::string_view secondPrompt, OneBasedTable<Size>& second) {
  for (int i = 1; i <= count; ++i) {
    printFormatted(firstPrompt, {i});
    readDouble(first[i]);
    printFormatted(secondPrompt, {i});
    readDouble(second[i]);
  }
}

}  // namespace

void editThread(JointInput& input, JointResults& results) {
  askReal(texts::kPromptD, input.d);
  askReal(texts::kPromptP, input.P);
  // The diameters of what was just typed, before the bolt type is asked;
  // they stay in the results as well.
  computeThread(input, results);
  printFormatted(texts::kEchoD2, {results.d2});
  printFormatted(texts::kEchoD3, {results.d3});
  printText(texts::kBoltTypeQuestion);
  readIntInRange(texts::kPromptSTyp, input.sTyp, 0, 1);
}

void editLoads(JointInput& input) {
  askReal(texts::kPromptFK, input.FK);
  askReal(texts::kPromptFAo, input.FAo);
  askReal(texts::kPromptFAu, input.FAu);
  printText(texts::kClassList1);
  printText(texts::kClassList2);
  printText(texts::kClassList3);
  readIntInRange(texts::kPromptQualitaet, input.qualitaet, 1, 8);
  readIntInRange(texts::kPromptSchlussgerollt, input.schlussgerollt, 0, 1);
}

void editBoltCompliance(JointInput& input) {
  printText(texts::kBoltComplianceHeading);
  askReal(texts::kPromptE, input.E);
  readIntInRange(texts::kPromptAnzLiDi, input.anzLiDi, 0, kMaxSections);
  askNumberedPairs(input.anzLiDi, texts::kPromptDi, input.di, texts::kPromptLi, input.li);
}

void editPlates(JointInput& input) {
  printText(texts::kPlateComplianceHeading);
  askReal(texts::kPromptDB, input.DB);
  askReal(texts::kPromptDK, input.DK);
  askReal(texts::kPromptDF, input.DF);
  askReal(texts::kPromptDA, input.DA);
  askReal(texts::kPromptN, input.n);
  readIntInRange(texts::kPromptAnzPlatten, input.anzPlatten, 0, kMaxPlates);
  askNumberedPairs(input.anzPlatten, texts::kPromptEp, input.Ep, texts::kPromptLp, input.lp);
}

void editAuxiliary(JointInput& input) {
  printText(texts::kAuxiliaryHeading);
  askReal(texts::kPromptFZ, input.fZ);
  askReal(texts::kPromptAlfaA, input.alfaA);
  askReal(texts::kPromptYG, input.yG);
  askReal(texts::kPromptYK, input.yK);
}
