/*
 * Draws the force-elongation diagram of a bolted joint as SVG text. geometryOf takes the forces
 * and compliances from the input and results, rejects a joint that cannot be drawn, and derives
 * the elongations. drawJointDiagram then fits a Scale to the largest values and appends axes,
 * legend, lines, points and labels to one Svg in that order, so later elements lie over earlier
 * ones. Bolt and plates share one horizontal axis, which lets their lines meet at the assembly and
 * preload points.
 */
#include "joint_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console/number_format.h"

namespace {

// Canvas and plot area in SVG units; the labels stand in a column right of the plot.
constexpr double kWidth = 860;
constexpr double kHeight = 520;
constexpr double kPlotLeft = 80;
constexpr double kPlotRight = 560;
constexpr double kPlotTop = 70;
constexpr double kPlotBottom = 450;
constexpr double kLabelColumn = 590;
// More than the font size of 13 set on the svg element, so that neighbouring labels do not run
// into each other.
constexpr double kLabelSpacing = 18;

const char* const kBoltColour = "#1f5fa8";
const char* const kPlateColour = "#b03a2e";
const char* const kLoadColour = "#2e7d32";
const char* const kAssemblyColour = "#888888";

// Coordinates with one decimal: plenty for a picture, and the same text on every machine.
std::string coord(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// The forces and elongations the picture is drawn from; elongations in micrometres.
struct Geometry {
  // Compliances in mm/N, forces in N, fZ in micrometres. The fBolt values are bolt elongations at
  // a given force; the foot values are where a plate line comes down to zero force.
  double delS, delP;
  double FMmax, FZ, FV, FSA, FPA, FA, FSmax, FKR;
  double fZ;
  double fBoltAssembly, fBoltPreload, fBoltLoaded;
  double footAssembly, footPreload;
};

std::optional<Geometry> geometryOf(const JointInput& input, const JointResults& r) {
  Geometry g{};
  g.delS = r.delS;
  g.delP = r.delP;
  g.FMmax = r.FMmax;
  g.FZ = r.FZ;
  g.FV = r.FMmax - r.FZ;
  g.FSA = r.FSA;
  g.FPA = r.FPA;
  g.FA = input.FAo;
  g.FSmax = r.FSmax;
  // The clamping force left in the plates once the working load has relieved them by FPA.
  g.FKR = g.FV - r.FPA;
  g.fZ = input.fZ;
  const double values[] = {g.delS, g.delP, g.FMmax, g.FZ, g.FV, g.FSA, g.FPA, g.FA, g.FSmax, g.fZ};
  for (double v : values) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  // Positive compliances and forces also give the scale ranges above zero, which Scale divides by.
  if (!(g.delS > 0 && g.delP > 0 && g.FV > 0 && g.FMmax > 0)) return std::nullopt;
  // mm/N times N gives mm; the picture counts in micrometres.
  g.fBoltAssembly = g.FMmax * g.delS * 1000;
  g.fBoltPreload = g.FV * g.delS * 1000;
  g.fBoltLoaded = g.FSmax * g.delS * 1000;
  // The bolt's elongation plus the plates' compression at the same force. With 10000 N, delS 2e-6
  // and delP 5e-7, the bolt stretches 20 and the foot lies at 25 micrometres.
  g.footAssembly = g.FMmax * (g.delS + g.delP) * 1000;
  g.footPreload = g.FV * (g.delS + g.delP) * 1000;
  return g;
}

// The smallest of 1, 2, 5 times a power of ten that splits the range into at most `count` steps.
double tickStep(double range, int count) {
  double power = 1e-12;
  for (;;) {
    for (double factor : {1.0, 2.0, 5.0}) {
      // For a range of 1000 and a count of 8, a step of 100 covers only 800, so 200 is returned.
      // NaN would never pass this test and the loop would not end; geometryOf turns such values
      // away beforehand.
      if (factor * power * count >= range) return factor * power;
    }
    power *= 10;
  }
}

struct Scale {
  double fMax, FMaxForce;
  double x(double f) const { return kPlotLeft + f / fMax * (kPlotRight - kPlotLeft); }
  // SVG's y grows downwards, so zero force lies at kPlotBottom and FMaxForce at kPlotTop.
  double y(double F) const { return kPlotBottom - F / FMaxForce * (kPlotBottom - kPlotTop); }
};

class Svg {
 public:
  void line(double x1, double y1, double x2, double y2, const std::string& style) {
    out_ += "  <line x1=\"" + coord(x1) + "\" y1=\"" + coord(y1) + "\" x2=\"" + coord(x2) +
            "\" y2=\"" + coord(y2) + "\" " + style + "/>\n";
  }
  void circle(double x, double y, const char* colour) {
    out_ += "  <circle cx=\"" + coord(x) + "\" cy=\"" + coord(y) + "\" r=\"3.5\" fill=\"" + colour +
            "\"/>\n";
  }
  void text(double x, double y, const std::string& content, const std::string& attributes = "") {
    // The content goes in unchanged, so callers must pass text without characters that are markup
    // in XML.
    out_ += "  <text x=\"" + coord(x) + "\" y=\"" + coord(y) + "\"" +
            (attributes.empty() ? "" : " " + attributes) + ">" + content + "</text>\n";
  }
  void raw(const std::string& text) { out_ += text; }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

std::string stroke(const char* colour, double width, const char* dash = nullptr) {
  std::string s = "stroke=\"" + std::string(colour) + "\" stroke-width=\"" + coord(width) + "\"";
  if (dash) s += " stroke-dasharray=\"" + std::string(dash) + "\"";
  return s;
}

void drawAxes(Svg& svg, const Scale& s) {
  svg.line(kPlotLeft, kPlotBottom, kPlotRight + 10, kPlotBottom, stroke("#000000", 1.2));
  svg.line(kPlotLeft, kPlotBottom, kPlotLeft, kPlotTop - 10, stroke("#000000", 1.2));

  const double fStep = tickStep(s.fMax, 8);
  // Each tick is computed from its index instead of by repeated addition, so rounding errors do
  // not build up along the axis.
  for (int i = 0; i * fStep <= s.fMax; ++i) {
    const double x = s.x(i * fStep);
    svg.line(x, kPlotBottom, x, kPlotBottom + 5, stroke("#000000", 1));
    svg.text(x, kPlotBottom + 19, formatNumber(i * fStep), "text-anchor=\"middle\"");
  }
  const double FStep = tickStep(s.FMaxForce, 8);
  for (int i = 0; i * FStep <= s.FMaxForce; ++i) {
    const double y = s.y(i * FStep);
    svg.line(kPlotLeft - 5, y, kPlotLeft, y, stroke("#000000", 1));
    svg.text(kPlotLeft - 8, y + 4, formatNumber(i * FStep), "text-anchor=\"end\"");
  }
  // The literal is split after the umlaut because a hex escape takes in every hex digit that
  // follows, and the c of the next part is one.
  svg.text((kPlotLeft + kPlotRight) / 2, kPlotBottom + 42,
           "Verformung f in \xC2\xB5m (Schraube: Verl\xC3\xA4ngerung, Platten: Zusammendr\xC3\xBC"
           "ckung)",
           "text-anchor=\"middle\"");
  svg.text(kPlotLeft - 8, kPlotTop - 18, "Kraft F in N", "text-anchor=\"start\"");
}

void drawLegend(Svg& svg) {
  struct Entry {
    const char* colour;
    double width;
    const char* dash;
    const char* text;
  };
  // Colours, widths and dashes repeat those of the lines in drawJointDiagram; a change to one
  // needs the same change in the other.
  const Entry entries[] = {
      {kBoltColour, 2, nullptr, "Schraube"},
      {kAssemblyColour, 1.5, "6 4", "Platten bei der Montage (FMmax)"},
      {kPlateColour, 2, nullptr, "Platten nach dem Setzen (FV)"},
      {kPlateColour, 1.5, "4 3", "Platten unter der Betriebskraft"},
      {kLoadColour, 4, nullptr, "Betriebskraft FA"},
  };
  double y = kPlotTop + 8;
  for (const Entry& e : entries) {
    svg.line(kPlotLeft + 14, y, kPlotLeft + 44, y, stroke(e.colour, e.width, e.dash));
    svg.text(kPlotLeft + 52, y + 4, e.text);
    y += 18;
  }
}

// A label in the column right of the plot, tied to its point by a thin line.
struct Label {
  double anchorX, anchorY;
  std::string text;
  bool fromPage;  // the value is printed on a result page as it stands here
  double y = 0;
};

// Keeps the labels in the order of their points and at least one line apart.
void placeLabels(std::vector<Label>& labels) {
  // Sorting by height keeps the connecting lines from crossing needlessly; points at the same
  // height stay in the order they were listed.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Label& a, const Label& b) { return a.anchorY < b.anchorY; });
  // One spacing above the plot, so that the first label may stand right at its top.
  double previous = kPlotTop - kLabelSpacing;
  for (Label& l : labels) {
    // Points at heights 100, 105 and 200 give labels at 100, 118 and 200: a label moves down only
    // when the one above is too close.
    l.y = std::max(l.anchorY, previous + kLabelSpacing);
    previous = l.y;
  }
  const double overflow = labels.empty() ? 0 : labels.back().y - kPlotBottom;
  if (overflow > 0) {
    // The whole column moves up by the same amount, which brings the last label to the plot's
    // bottom and keeps the gaps.
    for (Label& l : labels) l.y -= overflow;
  }
}

// The labels are taken by value because placeLabels reorders them and fills in y.
void drawLabels(Svg& svg, std::vector<Label> labels) {
  placeLabels(labels);
  for (const Label& l : labels) {
    svg.line(l.anchorX, l.anchorY, kLabelColumn - 6, l.y, stroke("#999999", 0.7));
    svg.text(kLabelColumn, l.y + 4, l.text,
             l.fromPage ? "class=\"seitenwert\"" : "class=\"abgeleitet\"");
  }
}

}  // namespace

std::optional<std::string> drawJointDiagram(const JointInput& input, const JointResults& results) {
  const std::optional<Geometry> maybe = geometryOf(input, results);
  if (!maybe) return std::nullopt;
  const Geometry& g = *maybe;

  const double forceTop = std::max(g.FMmax, g.FSmax);
  // The margins leave room for the bolt's line, which is drawn up to 1.03 times the top force:
  // that factor has to stay below both 1.04 and 1.12, or the line leaves the plot.
  const Scale s{std::max(g.footAssembly, g.fBoltLoaded) * 1.04, forceTop * 1.12};

  Svg svg;
  svg.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + coord(kWidth) + "\" height=\"" +
          coord(kHeight) + "\" viewBox=\"0 0 " + coord(kWidth) + " " + coord(kHeight) +
          "\" font-family=\"sans-serif\" font-size=\"13\">\n");
  svg.raw("  <title>Verspannungsschaubild</title>\n");
  svg.raw("  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
  // The b is written as an escape because a plain b would be read as a further hex digit of the
  // one before it.
  svg.text(kPlotLeft - 60, 26, "Verspannungsschaubild (ma\xC3\x9Fst\xC3\xA4\x62lich)",
           "font-size=\"15\" font-weight=\"bold\"");

  drawAxes(svg, s);
  drawLegend(svg);

  // The bolt's line through the origin, a little beyond its highest force.
  const double boltTop = forceTop * 1.03;
  svg.line(s.x(0), s.y(0), s.x(boltTop * g.delS * 1000), s.y(boltTop), stroke(kBoltColour, 2));
  // The plates at assembly, and after embedding has taken fZ off the joint.
  svg.line(s.x(g.fBoltAssembly), s.y(g.FMmax), s.x(g.footAssembly), s.y(0),
           stroke(kAssemblyColour, 1.5, "6 4"));
  // Parallel to the assembly line, since both fall by the same delP; the lower preload moves it to
  // the left.
  svg.line(s.x(g.fBoltPreload), s.y(g.FV), s.x(g.footPreload), s.y(0), stroke(kPlateColour, 2));
  // The working load stretches the bolt by FSA and relieves the plates by FPA.
  svg.line(s.x(g.fBoltPreload), s.y(g.FV), s.x(g.fBoltLoaded), s.y(g.FKR),
           stroke(kPlateColour, 1.5, "4 3"));
  // Upright at the loaded bolt's elongation, from the force left in the plates up to the force in
  // the bolt.
  svg.line(s.x(g.fBoltLoaded), s.y(g.FKR), s.x(g.fBoltLoaded), s.y(g.FSmax),
           stroke(kLoadColour, 4));

  svg.circle(s.x(g.fBoltAssembly), s.y(g.FMmax), kAssemblyColour);
  svg.circle(s.x(g.fBoltPreload), s.y(g.FV), "#000000");
  svg.circle(s.x(g.fBoltLoaded), s.y(g.FSmax), kLoadColour);
  svg.circle(s.x(g.fBoltLoaded), s.y(g.FKR), kLoadColour);

  // The compliances beside their lines.
  const double boltMid = g.FV * 0.5;
  // Halfway up to the preload and ending just left of the bolt's line, so the text does not cover
  // it.
  svg.text(s.x(boltMid * g.delS * 1000) - 10, s.y(boltMid) - 6,
           "delS = " + formatNumber(g.delS) + " mm/N",
           "class=\"seitenwert\" text-anchor=\"end\" fill=\"" + std::string(kBoltColour) + "\"");
  const double plateLow = g.FV * 0.12;
  // At a force F the plate line lies F times delP left of its foot; at F = FV this gives the
  // preload point. The text stands low, where it ends left of the line.
  svg.text(s.x(g.footPreload - plateLow * g.delP * 1000) - 10, s.y(plateLow) + 4,
           "delP = " + formatNumber(g.delP) + " mm/N",
           "class=\"seitenwert\" text-anchor=\"end\" fill=\"" + std::string(kPlateColour) + "\"");

  const double xLoaded = s.x(g.fBoltLoaded);
  // Forces that are differences point to the middle of their span, such as FZ halfway between
  // FMmax and FV. The order here matters only for equal heights, as placeLabels sorts. The flag
  // picks the CSS class that tells values printed on a result page from those derived here.
  drawLabels(
      svg,
      {
          {s.x(g.fBoltAssembly), s.y(g.FMmax), "FMmax = " + formatNumber(g.FMmax) + " N", true},
          {s.x(g.fBoltAssembly), s.y((g.FMmax + g.FV) / 2), "FZ = " + formatNumber(g.FZ) + " N",
           true},
          {s.x(g.fBoltPreload), s.y(g.FV), "FV = FMmax - FZ = " + formatNumber(g.FV) + " N", false},
          {xLoaded, s.y(g.FSmax), "FSmax = " + formatNumber(g.FSmax) + " N", true},
          {xLoaded, s.y(g.FV + g.FSA / 2), "FSA = " + formatNumber(g.FSA) + " N", true},
          {xLoaded, s.y(g.FV - g.FPA / 2), "FPA = " + formatNumber(g.FPA) + " N", true},
          {xLoaded, s.y(g.FKR + g.FA / 2), "FA = FAo = " + formatNumber(g.FA) + " N", false},
          {xLoaded, s.y(g.FKR), "FKR = FV - FPA = " + formatNumber(g.FKR) + " N", false},
          {s.x((g.footAssembly + g.footPreload) / 2), s.y(0),
           "fZ = " + formatNumber(g.fZ) + " \xC2\xB5m", false},
      });

  svg.raw("</svg>\n");
  return svg.str();
}
