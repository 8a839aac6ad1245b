#include <gtest/gtest.h>

#include <cmath>

#include "joint/joint.h"

namespace {

TEST(EnduranceLimit, ByBandClassAndRolling) {
  struct Row {
    double d;
    int qualitaet;
    int schlussgerollt;
    double SigA;
  };
  // Each band with the weakest class (index 1, 4.6) and the edges of the
  // index columns.
  const Row rows[] = {
      {6, 1, 0, 50},
      {6, 1, 1, 50},
      {6, 5, 0, 50},
      {6, 6, 0, 60},
      {6, 6, 1, 60},  // rolling counts only for 10.9 and 12.9
      {6, 7, 1, 100},
      {8, 1, 0, 40},
      {8, 5, 0, 40},
      {12, 8, 0, 50},
      {12, 8, 1, 90},
      {14, 1, 0, 35},
      {14, 5, 0, 35},
      {16, 8, 1, 70},
      {20, 6, 0, 40},
      {24, 1, 0, 35},
      {24, 5, 0, 35},
      {24, 8, 0, 35},  // the top band has no lower
                       // value for the weak classes
      {24, 8, 1, 60},
      {10, 8, 2, 50},  // only 1 means rolled
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "d=" << row.d << " index=" << row.qualitaet
                                      << " rolled=" << row.schlussgerollt);
    EXPECT_EQ(enduranceLimit(row.d, row.qualitaet, row.schlussgerollt, -1), row.SigA);
  }
}

TEST(EnduranceLimit, DiameterInNoBandKeepsThePreviousValue) {
  EXPECT_EQ(enduranceLimit(13, 8, 0, 42), 42);
  EXPECT_EQ(enduranceLimit(std::nan(""), 8, 0, 42), 42);
}

TEST(StrengthValues, ByClassIndex) {
  struct Row {
    int qualitaet;
    double d;
    double Rm;
    double Rp02;
  };
  const Row rows[] = {
      {1, 12, 400, 240},   {2, 12, 420, 340},           {3, 12, 500, 300},   {4, 12, 520, 420},
      {5, 12, 600, 480},   {6, 16, 800, 640},           {6, 16.5, 830, 660}, {7, 12, 1040, 940},
      {8, 12, 1220, 1100}, {6, std::nan(""), 830, 660},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "index=" << row.qualitaet << " d=" << row.d);
    JointResults r;
    strengthValues(row.qualitaet, row.d, r);
    EXPECT_EQ(r.Rm, row.Rm);
    EXPECT_EQ(r.Rp02, row.Rp02);
  }
}

TEST(StrengthValues, IndexOutsideTheTableLeavesTheValues) {
  for (int index : {0, 9, -1}) {
    SCOPED_TRACE(index);
    JointResults r;
    r.Rm = 1;
    r.Rp02 = 2;
    strengthValues(index, 12, r);
    EXPECT_EQ(r.Rm, 1);
    EXPECT_EQ(r.Rp02, 2);
  }
}

TEST(SigsaVerdict, BoundaryAndNonFinite) {
  struct Row {
    double Rp02;
    double Sigsa;
    bool ok;
  };
  const double inf = INFINITY;
  const Row rows[] = {
      {1100, 110, true},  // equal is still within a tenth
      {1100, 110.00001, false}, {1100, std::nan(""), false}, {std::nan(""), 1, false},
      {1100, inf, false},       {1100, -inf, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.Rp02 << " " << row.Sigsa);
    JointResults r;
    r.Rp02 = row.Rp02;
    r.Sigsa = row.Sigsa;
    EXPECT_EQ(sigsaOk(r), row.ok);
  }
}

}  // namespace
