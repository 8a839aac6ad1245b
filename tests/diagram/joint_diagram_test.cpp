// Properties of the joint diagram that a look at one picture would miss:
// leaders that never cross, each with its mark, and the yield-strength level
// exactly when it lies within a panel's range, and joints too extreme to draw
// to scale turned away rather than drawn for ever.

#include "diagram/joint_diagram.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "joint/joint.h"
#include "worked_examples.h"

namespace {

struct Point {
  double x, y;
};
using Polyline = std::vector<Point>;

JointResults computed(const JointInput& input) { return computeJoint(input); }

// The guide's second example: FSmax above Fp0,2.
JointInput overloadedJoint() { return platesAndLoadsInput(); }

std::vector<Polyline> leaders(const std::string& svg) {
  static const std::regex element(R"re(<polyline points="([^"]*)" fill="none" class="leader")re");
  static const std::regex pair(R"(([-0-9.]+),([-0-9.]+))");
  std::vector<Polyline> result;
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    const std::string points = (*it)[1].str();
    Polyline line;
    for (std::sregex_iterator p(points.begin(), points.end(), pair); p != end; ++p) {
      line.push_back({std::stod((*p)[1].str()), std::stod((*p)[2].str())});
    }
    result.push_back(line);
  }
  return result;
}

double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Proper crossing of two segments: each one's ends strictly on both sides of the other.
bool segmentsCross(Point a, Point b, Point c, Point d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b);
  const double d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool linesCross(const Polyline& p, const Polyline& q) {
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    for (std::size_t j = 0; j + 1 < q.size(); ++j) {
      if (segmentsCross(p[i], p[i + 1], q[j], q[j + 1])) return true;
    }
  }
  return false;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Case {
  const char* name;
  JointInput input;
  std::size_t proofLevels;  // panels whose range holds Fp0,2
};

std::vector<Case> cases() {
  JointInput lighter = overloadedJoint();
  lighter.FAo = 12000;  // FSA smaller than FZ: FSmax below FMmax
  JointInput waisted = makeDefaultInput();
  waisted.sTyp = 1;
  return {
      {"start-up joint: Fp0,2 far above every force", makeDefaultInput(), 0},
      {"guide example 2: Fp0,2 below FSmax, in both panels", overloadedJoint(), 2},
      {"smaller load: FSmax below FMmax", lighter, 0},
      {"waisted bolt", waisted, 0},
  };
}

TEST(JointDiagram, LeadersNeverCrossAndEachHasItsMark) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> svg = drawJointDiagram(c.input, computed(c.input));
    ASSERT_TRUE(svg);
    const std::vector<Polyline> lines = leaders(*svg);
    ASSERT_GE(lines.size(), 13u);  // seven labels above, six below
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        EXPECT_FALSE(linesCross(lines[i], lines[j])) << "leaders " << i << " and " << j;
      }
    }
    EXPECT_EQ(count(*svg, "class=\"leader-mark\""), lines.size());
  }
}

TEST(JointDiagram, YieldLevelExactlyWhereItIsInRange) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const JointResults r = computed(c.input);
    const std::optional<std::string> svg = drawJointDiagram(c.input, r);
    ASSERT_TRUE(svg);
    EXPECT_EQ(count(*svg, ">Fp0,2 = "), c.proofLevels);
    EXPECT_EQ(count(*svg, "stroke-dasharray=\"8 3 2 3\""),
              c.proofLevels + (c.proofLevels > 0 ? 1 : 0));  // the levels and the legend's line
    EXPECT_EQ(count(*svg, "Kraft an der Dehngrenze Fp0,2"), c.proofLevels > 0 ? 1u : 0u);
  }
}

TEST(JointDiagram, NoLevelForAYieldForceThatIsNotANumber) {
  JointInput in = overloadedJoint();
  JointResults r = computed(in);
  r.Fp02 = std::numeric_limits<double>::quiet_NaN();
  const std::optional<std::string> svg = drawJointDiagram(in, r);
  ASSERT_TRUE(svg);
  EXPECT_EQ(count(*svg, "Fp0,2"), 0u);
}

// Joints at the forms' extremes: drawn with finite coordinates where one
// scale holds them, turned away where forces or elongations lie too far apart
// in size for one (and never drawn for ever).
TEST(JointDiagram, ExtremeJointsDrawnToScaleOrNotAtAll) {
  struct Extreme {
    const char* name;
    void (*change)(JointInput&);
    bool drawn;
  };
  const Extreme extremes[] = {
      {"one bolt section 1e20 mm long",
       [](JointInput& in) {
         in.E = 210000;
         in.anzLiDi = 1;
         in.di[1] = 12;
         in.li[1] = 1e20;
       },
       false},
      {"bolt modulus 1e-300", [](JointInput& in) { in.E = 1e-300; }, false},
      {"working load 1e300", [](JointInput& in) { in.FAo = 1e300; }, true},
      {"embedding 1e300", [](JointInput& in) { in.fZ = 1e300; }, true},
      {"no working load", [](JointInput& in) { in.FAo = 0; }, true},
  };
  for (const Extreme& e : extremes) {
    SCOPED_TRACE(e.name);
    JointInput in = makeDefaultInput();
    e.change(in);
    const std::optional<std::string> svg = drawJointDiagram(in, computed(in));
    ASSERT_EQ(svg.has_value(), e.drawn);
    if (svg) {
      EXPECT_EQ(count(*svg, "nan"), 0u);
      EXPECT_EQ(count(*svg, "inf"), 0u);
    }
  }
}

}  // namespace
