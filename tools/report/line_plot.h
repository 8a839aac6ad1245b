#pragma once

#include <string>
#include <vector>

// One line of a plot: its name in the legend (empty for a single line) and
// its points in the order they are joined.
struct PlotLine {
  std::string name;
  std::vector<double> x;
  std::vector<double> y;
};

// A line plot as an SVG element with its own title: axes with rounded ticks,
// one polyline with point marks per line. Points that are not finite are
// left out; with none at all the plot says so.
std::string linePlotSvg(const std::string& title, const std::string& xName,
                        const std::string& yName, const std::vector<PlotLine>& lines);
