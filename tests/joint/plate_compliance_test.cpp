#include <gtest/gtest.h>

#include <cmath>

#include "joint/joint.h"
#include "printed.h"

namespace {

JointResults stageOne(const JointInput& input) {
  JointResults r;
  computeCompliances(input, r);
  return r;
}

TEST(PlateCompliance, CaseByDeformationBodyDiameter) {
  struct Row {
    double DA;
    int abCase;
    const char* AB;
    const char* delP;
    const char* PhiK;
  };
  const Row rows[] = {
      {16, 1, "57.9231", "3.45285e-006", "0.552957"},
      {18, 1, "111.33", "1.79646e-006", "0.39156"},  // DA = DK: still case 1
      {40, 2, "447.912", "4.46516e-007", "0.137898"},
      {60, 3, "569.146", "3.51404e-007", "0.111809"},  // DA = DK + lk exactly
      {80, 3, "569.146", "3.51404e-007", "0.111809"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.DA);
    JointInput in = makeDefaultInput();
    in.DA = row.DA;
    const JointResults r = stageOne(in);
    EXPECT_EQ(r.abCase, row.abCase);
    EXPECT_EQ(printed(r.AB), row.AB);
    EXPECT_EQ(printed(r.delP), row.delP);
    EXPECT_EQ(printed(r.PhiK), row.PhiK);
  }
}

TEST(PlateCompliance, NoPlatesGiveNoCompliance) {
  JointInput in = makeDefaultInput();
  in.anzPlatten = 0;
  const JointResults r = stageOne(in);
  EXPECT_EQ(r.lk, 0);
  EXPECT_EQ(r.abCase, 3);
  // x = 0 leaves the head's annulus: the area of case 1 with DA = DK.
  EXPECT_EQ(printed(r.AB), "111.33");
  EXPECT_EQ(r.delP, 0);
  EXPECT_EQ(r.PhiK, 0);
}

TEST(PlateCompliance, CaseThreeOverridesCaseOneWithoutPlates) {
  JointInput in = makeDefaultInput();
  in.anzPlatten = 0;
  in.DA = in.DK;  // tests 1 and 3 both hold
  const JointResults r = stageOne(in);
  EXPECT_EQ(r.abCase, 3);
  EXPECT_EQ(printed(r.AB), "111.33");
}

TEST(PlateCompliance, NegativeClampLengthGivesNoRealCubeRoot) {
  JointInput in = makeDefaultInput();
  in.lp[1] = -2;
  const JointResults r = stageOne(in);
  EXPECT_EQ(r.abCase, 3);
  EXPECT_TRUE(std::isnan(r.AB));
  EXPECT_TRUE(std::isnan(r.delP));
  EXPECT_TRUE(std::isnan(r.PhiK));
}

TEST(PlateCompliance, NaNDiameterKeepsThePreviousCase) {
  JointInput in = makeDefaultInput();
  JointResults r = stageOne(in);
  const double previousAB = r.AB;
  in.DA = std::nan("");
  computePlateCompliance(in, r);
  EXPECT_EQ(r.abCase, 3);
  EXPECT_EQ(r.AB, previousAB);
}

}  // namespace
