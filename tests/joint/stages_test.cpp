#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "joint/joint.h"
#include "printed.h"
#include "worked_examples.h"

namespace {

// A joint of the worked examples: the start-up joint as the transcript's forms
// change it, and the result pages as the transcript prints them (an empty
// page is one the transcript leaves with x before it is shown).
struct WorkedExample {
  const char* transcript;
  std::function<void(JointInput&)> change;
  const char* page1;
  const char* page2;
  const char* page3;
};

constexpr const char* kStartupPage1 =
    "d2=10.8633 d3=9.85298 AN=113.097 A3=76.2474 delS=2.79149e-006 lk=42 AB3=569.146 "
    "delP=3.51404e-007 PhiK=0.111809";
constexpr const char* kStartupPage2 =
    "FZ=1590.89 FSA=836.822 FPA=24111.2 FMmax=45715.3 MA=90.5661 Fm=44542.8 Fa=418.411 "
    "Siga=4.96533 SigA=50";

const std::vector<WorkedExample> kWorkedExamples = {
    {"beispiel_startwerte", [](JointInput&) {}, kStartupPage1, kStartupPage2,
     "Sigsa=9.93066 JA FSmax=44961.2 Sigmax=533.56 pP=503.265 Rp02=1100 Rm=1220 "
     "Fp02=92693.2 FBruch=102805"},
    {"beispiel_platten_lasten", [](JointInput& in) { in = platesAndLoadsInput(); },
     "d2=10.8633 d3=9.85298 AN=113.097 A3=76.2474 delS=2.79149e-006 lk=42 AB3=569.146 "
     "delP=7.19541e-007 PhiK=0.204937",
     "FZ=1424.08 FSA=3074.06 FPA=26925.9 FMmax=53360 MA=105.711 Fm=53985.3 Fa=1024.69 "
     "Siga=12.1601 SigA=50",
     "Sigsa=36.4802 JA FSmax=55010 Sigmax=652.81 pP=615.744 Rp02=640 Rm=800 Fp02=53930.6 "
     "FBruch=67413.2"},
    // M16x2, waisted: the band 14..20 and the waisted shank for the stresses.
    {"form_a_thread",
     [](JointInput& in) {
       in.d = 16;
       in.P = 2;
       in.sTyp = 1;
     },
     "d2=14.701 d3=13.5463 AN=201.062 A3=144.121 delS=2.58005e-006 lk=42 AB3=569.146 "
     "delP=3.51404e-007 PhiK=0.119874",
     "FZ=1705.64 FSA=897.182 FPA=24050.8 FMmax=45802.3 MA=104.804 Fm=44545.3 Fa=448.591 "
     "Siga=2.86331 SigA=40",
     "Sigsa=7.6854 JA FSmax=44993.9 Sigmax=385.425 pP=503.631 Rp02=1100 Rm=1220 Fp02=128412 "
     "FBruch=142421"},
    {"form_b_loads",
     [](JointInput& in) {
       in.FK = 5000;
       in.FAo = 20000;
       in.FAu = 4000;
       in.qualitaet = 6;
       in.schlussgerollt = 1;
     },
     kStartupPage1,
     "FZ=1590.89 FSA=670.853 FPA=19329.1 FMmax=41472.1 MA=82.1598 Fm=40283.7 Fa=268.341 "
     "Siga=3.18444 SigA=50",
     "Sigsa=7.96109 JA FSmax=40552 Sigmax=481.235 pP=453.912 Rp02=640 Rm=800 Fp02=53930.6 "
     "FBruch=67413.2"},
    {"form_c_bolt_compliance",
     [](JointInput& in) {
       in.E = 205000;
       in.anzLiDi = 3;
       in.di[1] = 12;
       in.li[1] = 20;
       in.di[2] = 10;
       in.li[2] = 15;
       in.di[3] = 9.853;
       in.li[3] = 7;
     },
     "d2=10.8633 d3=9.85298 AN=113.097 A3=76.2474 delS=3.04002e-006 lk=42 AB3=569.146 "
     "delP=3.51404e-007 PhiK=0.103615",
     "", ""},
    // DK + lk > DA > DK: the second case.
    {"form_d_plates",
     [](JointInput& in) {
       in.DB = 13;
       in.DK = 19;
       in.DF = 14;
       in.DA = 50;
       in.n = 0.5;
       in.anzPlatten = 4;
       in.Ep[1] = 210000;
       in.lp[1] = 10;
       in.Ep[2] = 70000;
       in.lp[2] = 8;
       in.Ep[3] = 210000;
       in.lp[3] = 12;
       in.Ep[4] = 110000;
       in.lp[4] = 6;
     },
     "d2=10.8633 d3=9.85298 AN=113.097 A3=76.2474 delS=2.79149e-006 lk=36 AB2=548.592 "
     "delP=4.98718e-007 PhiK=0.151576",
     "", ""},
    {"form_e_auxiliary",
     [](JointInput& in) {
       in.fZ = 8;
       in.alfaA = 1.4;
       in.yG = 0.1;
       in.yK = 0.14;
     },
     kStartupPage1,
     "FZ=2545.42 FSA=836.822 FPA=24111.2 FMmax=41337.2 MA=83.1942 Fm=39210.2 Fa=418.411 "
     "Siga=4.96533 SigA=50",
     ""},
    // No bearing area under the head: the pressure is infinite, the verdict
    // does not depend on it.
    {"sonderwerte, DF = DK", [](JointInput& in) { in.DF = 18; }, kStartupPage1, kStartupPage2,
     "Sigsa=9.93066 JA FSmax=44961.2 Sigmax=533.56 pP=1.#INF Rp02=1100 Rm=1220 Fp02=92693.2 "
     "FBruch=102805"},
    // A plate of modulus 0: what depends on PhiK is undefined, and so is the verdict.
    {"sonderwerte, Ep1 = 0", [](JointInput& in) { in.Ep[1] = 0; },
     "d2=10.8633 d3=9.85298 AN=113.097 A3=76.2474 delS=2.79149e-006 lk=42 AB3=569.146 "
     "delP=1.#INF PhiK=-1.#IND",
     "FZ=0 FSA=-1.#IND FPA=-1.#IND FMmax=-1.#IND MA=-1.#IND Fm=-1.#IND Fa=-1.#IND "
     "Siga=-1.#IND SigA=50",
     "Sigsa=-1.#IND NEIN FSmax=-1.#IND Sigmax=-1.#IND pP=-1.#IND Rp02=1100 Rm=1220 "
     "Fp02=92693.2 FBruch=102805"},
};

TEST(WorkedExamples, PagesAsTheTranscriptsPrintThem) {
  for (const WorkedExample& example : kWorkedExamples) {
    SCOPED_TRACE(example.transcript);
    JointInput in = makeDefaultInput();
    example.change(in);
    const JointResults r = computeJoint(in);
    EXPECT_EQ(page1Values(r), example.page1);
    if (*example.page2) {
      EXPECT_EQ(page2Values(r), example.page2);
    }
    if (*example.page3) {
      EXPECT_EQ(page3Values(r), example.page3);
    }
  }
}

// The stages one by one, as the compute command runs them, give what
// computeJoint gives.
TEST(WorkedExamples, StageByStageAsAtOnce) {
  JointResults r;
  computeCompliances(makeDefaultInput(), r);
  EXPECT_EQ(page1Values(r), kStartupPage1);
  EXPECT_EQ(r.FZ, 0) << "stage 1 computes no forces";
  computeForcesAndFatigue(makeDefaultInput(), r);
  EXPECT_EQ(page2Values(r), kStartupPage2);
  EXPECT_FALSE(r.sigsaOk) << "stage 2 gives no verdict";
  computeStrength(makeDefaultInput(), r);
  EXPECT_EQ(page3Values(r), page3Values(computeJoint(makeDefaultInput())));
}

// dauerfestigkeit_luecke: d = 13 lies in no band of the endurance limit, and
// page 2 shows the 40 of the M16 computed before it.
TEST(WorkedExamples, DiameterInNoBandShowsThePreviousEnduranceLimit) {
  JointInput in = makeDefaultInput();
  in.d = 16;
  in.P = 2;
  JointResults r;
  computeCompliances(in, r);
  computeForcesAndFatigue(in, r);
  EXPECT_EQ(printed(r.SigA), "40");

  in.d = 13;
  in.P = 1.75;
  computeCompliances(in, r);
  computeForcesAndFatigue(in, r);
  EXPECT_EQ(page1Values(r),
            "d2=11.8633 d3=10.853 AN=132.732 A3=92.5098 delS=2.72027e-006 lk=42 AB3=569.146 "
            "delP=3.51404e-007 PhiK=0.114402");
  EXPECT_EQ(page2Values(r),
            "FZ=1627.78 FSA=856.227 FPA=24091.8 FMmax=45743.3 MA=93.8052 Fm=44543.6 Fa=428.114 "
            "Siga=4.22526 SigA=40");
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
  EXPECT_FALSE(r.sigsaOk);
}

// The cross-sections that no page shows.
TEST(StartupJoint, StressAndWaistedShankSections) {
  const JointResults r = computeJoint(makeDefaultInput());
  EXPECT_EQ(printed(r.AS), "84.2665");
  EXPECT_EQ(printed(r.AT), "61.7604");
}

TEST(StartupJoint, WaistedBoltUsesTheWaistedShank) {
  JointInput in = makeDefaultInput();
  in.sTyp = 1;
  EXPECT_EQ(page3Values(computeJoint(in)),
            "Sigsa=13.5495 JA FSmax=44961.2 Sigmax=727.995 pP=503.265 Rp02=1100 Rm=1220 "
            "Fp02=67936.4 FBruch=75347.6");
}

TEST(ThreadDiameters, AsFormAEchoesThem) {
  struct Row {
    double d;
    double P;
    double d2;
    double d3;
    const char* echoedD2;
    const char* echoedD3;
  };
  const Row rows[] = {
      {12, 1.75, 10.86334, 9.8529775, "10.8633", "9.85298"},
      {16, 2, 14.70096, 13.54626, "14.701", "13.5463"},
      {12, 0, 12, 12, "12", "12"},  // no pitch: both nominal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "d=" << row.d << " P=" << row.P);
    const ThreadDiameters thread = threadDiameters(row.d, row.P);
    EXPECT_DOUBLE_EQ(thread.d2, row.d2);
    EXPECT_DOUBLE_EQ(thread.d3, row.d3);
    EXPECT_EQ(printed(thread.d2), row.echoedD2);
    EXPECT_EQ(printed(thread.d3), row.echoedD3);

    JointInput in = makeDefaultInput();
    in.d = row.d;
    in.P = row.P;
    JointResults r;
    computeThread(in, r);
    EXPECT_EQ(r.d2, thread.d2);
    EXPECT_EQ(r.d3, thread.d3);
  }
}

TEST(BoltCompliance, WithoutShankSectionsOnlyHeadThreadAndNutCount) {
  JointInput in = makeDefaultInput();
  in.anzLiDi = 0;
  JointResults r;
  computeBoltCompliance(in, r);
  // 0.4 d / AN + 0.5 d / A3 + 0.4 d / AN over E, worked out by hand.
  EXPECT_EQ(printed(r.delS), "7.78923e-007");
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
  const JointResults r = computeJoint(in);
  EXPECT_EQ(r.Fa, 0);
  EXPECT_EQ(r.Siga, 0);
}

TEST(Forces, ZeroDiameterFlowsThroughAsNonFinite) {
  JointInput in = makeDefaultInput();
  in.d = 0;
  const JointResults r = computeJoint(in);
  EXPECT_EQ(printed(r.AN), "0");
  EXPECT_FALSE(std::isfinite(r.delS));
}

}  // namespace
