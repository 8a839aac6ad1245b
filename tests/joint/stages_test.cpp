#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "joint/joint.h"
#include "printed.h"

namespace {

struct Expected {
  const char* name;
  double value;
  const char* text;
};

void expectPrinted(const std::vector<Expected>& rows) {
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(printed(row.value), row.text);
  }
}

JointResults computeAll(const JointInput& input) {
  JointResults r;
  computeBoltCompliance(input, r);
  computePlateCompliance(input, r);
  computeForces(input, r);
  computeFatigue(input, r);
  computeStrength(input, r);
  return r;
}

TEST(StartupJoint, HasTheExampleValues) {
  const JointInput in = makeDefaultInput();
  EXPECT_EQ(in.anzLiDi, 2);
  EXPECT_EQ(in.di[1], 12);
  EXPECT_EQ(in.li[1], 30);
  EXPECT_EQ(in.di[2], 9.853);
  EXPECT_EQ(in.li[2], 12);
  for (int i = 3; i <= kMaxSections; ++i) EXPECT_EQ(in.di[i] + in.li[i], 0) << i;
  EXPECT_EQ(in.anzPlatten, 1);
  EXPECT_EQ(in.Ep[1], 210000);
  EXPECT_EQ(in.lp[1], 42);
  EXPECT_EQ(in.qualitaet, 8);
  EXPECT_EQ(in.sTyp, 0);
  EXPECT_EQ(in.schlussgerollt, 0);
}

TEST(StartupJoint, ResultsStartAtZero) {
  const JointResults r;
  EXPECT_EQ(r.abCase, 0);
  EXPECT_EQ(r.d2, 0);
  EXPECT_EQ(r.SigA, 0);
  EXPECT_EQ(r.FBruch, 0);
}

TEST(StartupJoint, AllThreeStagesAsPrinted) {
  const JointResults r = computeAll(makeDefaultInput());
  expectPrinted({
      {"d2", r.d2, "10.8633"},          {"d3", r.d3, "9.85298"},
      {"AN", r.AN, "113.097"},          {"A3", r.A3, "76.2474"},
      {"delS", r.delS, "2.79149e-006"}, {"lk", r.lk, "42"},
      {"AB", r.AB, "569.146"},          {"delP", r.delP, "3.51404e-007"},
      {"PhiK", r.PhiK, "0.111809"},     {"FZ", r.FZ, "1590.89"},
      {"FSA", r.FSA, "836.822"},        {"FPA", r.FPA, "24111.2"},
      {"FMmax", r.FMmax, "45715.3"},    {"MA", r.MA, "90.5661"},
      {"Fm", r.Fm, "44542.8"},          {"Fa", r.Fa, "418.411"},
      {"AS", r.AS, "84.2665"},          {"AT", r.AT, "61.7604"},
      {"Siga", r.Siga, "4.96533"},      {"SigA", r.SigA, "50"},
      {"Sigsa", r.Sigsa, "9.93066"},    {"FSmax", r.FSmax, "44961.2"},
      {"Sigmax", r.Sigmax, "533.56"},   {"pP", r.pP, "503.265"},
      {"Rp02", r.Rp02, "1100"},         {"Rm", r.Rm, "1220"},
      {"Fp02", r.Fp02, "92693.2"},      {"FBruch", r.FBruch, "102805"},
  });
  EXPECT_EQ(r.abCase, 3);
  EXPECT_TRUE(sigsaOk(r));
}

TEST(StartupJoint, ThreadDiametersBeforeRounding) {
  JointResults r;
  computeThread(makeDefaultInput(), r);
  EXPECT_DOUBLE_EQ(r.d2, 10.86334);
  EXPECT_DOUBLE_EQ(r.d3, 9.8529775);
}

TEST(StartupJoint, WaistedBoltUsesTheWaistedShank) {
  JointInput in = makeDefaultInput();
  in.sTyp = 1;
  const JointResults r = computeAll(in);
  expectPrinted({
      {"Sigsa", r.Sigsa, "13.5495"},
      {"Sigmax", r.Sigmax, "727.995"},
      {"pP", r.pP, "503.265"},
      {"Fp02", r.Fp02, "67936.4"},
      {"FBruch", r.FBruch, "75347.6"},
  });
  EXPECT_TRUE(sigsaOk(r));
}

TEST(StartupJoint, ChamferAsWideAsTheHeadLeavesNoBearingArea) {
  JointInput in = makeDefaultInput();
  in.DF = in.DK;
  const JointResults r = computeAll(in);
  EXPECT_EQ(r.Ap, 0);
  EXPECT_EQ(printed(r.pP), "1.#INF");
  EXPECT_TRUE(sigsaOk(r));
}

TEST(BoltCompliance, WithoutShankSectionsOnlyHeadThreadAndNutCount) {
  JointInput in = makeDefaultInput();
  in.anzLiDi = 0;
  JointResults r;
  computeBoltCompliance(in, r);
  const double expected =
      (1 / in.E) * (0.4 * in.d / r.AN + 0 + 0.5 * in.d / r.A3 + 0.4 * in.d / r.AN);
  EXPECT_EQ(r.delS, expected);
  EXPECT_LT(r.delS, 2.79149e-006);
}

TEST(BoltCompliance, ZeroPitchMakesAllDiametersNominal) {
  JointInput in = makeDefaultInput();
  in.P = 0;
  JointResults r;
  computeBoltCompliance(in, r);
  EXPECT_EQ(r.d2, in.d);
  EXPECT_EQ(r.d3, in.d);
  EXPECT_EQ(r.A3, r.AN);
}

TEST(Forces, EqualLoadsGiveNoAlternatingStress) {
  JointInput in = makeDefaultInput();
  in.FAu = in.FAo;
  const JointResults r = computeAll(in);
  EXPECT_EQ(r.Fa, 0);
  EXPECT_EQ(r.Siga, 0);
}

TEST(Forces, ZeroDiameterFlowsThroughAsNonFinite) {
  JointInput in = makeDefaultInput();
  in.d = 0;
  const JointResults r = computeAll(in);
  EXPECT_EQ(printed(r.AN), "0");
  EXPECT_FALSE(std::isfinite(r.delS));
}

}  // namespace
