#include "current_values.h"

#include "console/console.h"
#include "texts/dialogue.h"

namespace {

void printBoltPage(const JointInput& input) {
  printText(texts::kValues1Heading);
  printText(input.sTyp == 0 ? texts::kRigidBolt : texts::kWaistedBolt);
  printFormatted(texts::kValueD, {input.d});
  printFormatted(texts::kValueP, {input.P});
  printFormatted(texts::kValueFK, {input.FK});
  printFormatted(texts::kValueFAo, {input.FAo});
  printFormatted(texts::kValueFAu, {input.FAu});
  printFormatted(texts::kValueE, {input.E});
  printFormatted(texts::kValueAnzLiDi, {input.anzLiDi});
}

void printSectionsPage(const JointInput& input) {
  printText(texts::kValues2Heading);
  for (int i = 1; i <= input.anzLiDi; ++i) {
    printFormatted(texts::kValueSection, {i, input.di[i], i, input.li[i]});
  }
}

void printPlatesPage(const JointInput& input) {
  printText(texts::kValues3Heading);
  printFormatted(texts::kValueDB, {input.DB});
  printFormatted(texts::kValueDK, {input.DK});
  printFormatted(texts::kValueDF, {input.DF});
  printFormatted(texts::kValueDA, {input.DA});
  printFormatted(texts::kValueN, {input.n});
  printFormatted(texts::kValueAnzPlatten, {input.anzPlatten});
  for (int i = 1; i <= input.anzPlatten; ++i) {
    printFormatted(texts::kValuePlate, {i, input.Ep[i], i, input.lp[i]});
  }
}

void printAuxiliaryPage(const JointInput& input) {
  printText(texts::kValues4Heading);
  printFormatted(texts::kValueFZ, {input.fZ});
  printFormatted(texts::kValueAlfaA, {input.alfaA});
  printFormatted(texts::kValueYG, {input.yG});
  printFormatted(texts::kValueYK, {input.yK});
  printFormatted(texts::kValueQualitaet, {input.qualitaet});
  printText(input.schlussgerollt == 0 ? texts::kNotRolled : texts::kRolled);
}

}  // namespace

void showCurrentValues(const JointInput& input) {
  using Page = void (*)(const JointInput&);
  constexpr Page kPages[] = {printBoltPage, printSectionsPage, printPlatesPage, printAuxiliaryPage};
  for (Page page : kPages) {
    page(input);
    if (pauseOrEscape()) return;
    printText(texts::kAfterPause);
  }
}
