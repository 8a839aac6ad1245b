#include "result_pages.h"

#include "console/console.h"
#include "texts/dialogue.h"

void printResultPage1(const JointResults& r) {
  printText(texts::kResults1Heading);
  printFormatted(texts::kResultD2, {r.d2});
  printFormatted(texts::kResultD3, {r.d3});
  printFormatted(texts::kResultAN, {r.AN});
  printFormatted(texts::kResultA3, {r.A3});
  printFormatted(texts::kResultDelS, {r.delS});
  printFormatted(texts::kResultLk, {r.lk});
  printFormatted(texts::kResultAB, {r.abCase, r.AB});
  printFormatted(texts::kResultDelP, {r.delP});
  printFormatted(texts::kResultPhiK, {r.PhiK});
}

void printResultPage2(const JointResults& r) {
  printText(texts::kResults2Heading);
  printFormatted(texts::kResultFZ, {r.FZ});
  printFormatted(texts::kResultFSA, {r.FSA});
  printFormatted(texts::kResultFPA, {r.FPA});
  printFormatted(texts::kResultFMmax, {r.FMmax});
  printFormatted(texts::kResultMA, {r.MA});
  printFormatted(texts::kResultFm, {r.Fm});
  printFormatted(texts::kResultFa, {r.Fa});
  printFormatted(texts::kResultSiga, {r.Siga});
  printFormatted(texts::kResultSigA, {r.SigA});
}

void printResultPage3(const JointResults& r) {
  printText(texts::kResults3Heading);
  printFormatted(texts::kResultSigsa, {r.Sigsa});
  printText(r.sigsaOk ? texts::kVerdictYes : texts::kVerdictNo);
  printFormatted(texts::kResultFSmax, {r.FSmax});
  printFormatted(texts::kResultSigmax, {r.Sigmax});
  printFormatted(texts::kResultPP, {r.pP});
  printFormatted(texts::kResultRp02, {r.Rp02});
  printFormatted(texts::kResultRm, {r.Rm});
  printFormatted(texts::kResultFp02, {r.Fp02});
  printFormatted(texts::kResultFBruch, {r.FBruch});
}
