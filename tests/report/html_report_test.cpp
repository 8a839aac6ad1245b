#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tool_run.h"

namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every element closed in order; the void elements need no end tag.
std::string firstUnbalancedTag(const std::string& html) {
  static const std::set<std::string> kVoid = {"meta", "br", "hr", "img", "input", "link"};
  std::vector<std::string> open;
  const std::regex tag(R"re(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[2];
    const std::string rest = (*it)[3];
    if ((*it)[1].length() == 0) {
      if (!kVoid.count(name) && (rest.empty() || rest.back() != '/')) open.push_back(name);
      continue;
    }
    if (open.empty() || open.back() != name)
      return "</" + name + "> after <" + (open.empty() ? "" : open.back()) + ">";
    open.pop_back();
  }
  return open.empty() ? "" : "<" + open.back() + "> not closed";
}

TEST(HtmlReport, IsOneWellFormedPageWithADiagramPerJointAndNothingFromElsewhere) {
  ScratchFolder folder;
  folder.write("klasse.txt",
               "[Start]\n"
               "[Zwei Platten] anzPlatten=2 Ep2=70000 lp2=22\n"
               "[Alu <dick> & \"lang\"] erbt lp2=40\n"
               "[Studie] lp1=20..40:10 n=0.3,0.5\n");
  const ToolRun run =
      runTool({"-o", "klasse.html", "--plot", "FSA,MA", "klasse.txt"}, folder.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = readWhole(folder.path() / "klasse.html");

  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
  EXPECT_EQ(firstUnbalancedTag(html), "");
  // Nine joints, each its section and its diagram; the study's two plots.
  EXPECT_EQ(count(html, "<section class=\"verbindung\""), 9u);
  EXPECT_EQ(count(html, "<figure class=\"schaubild\"><svg"), 9u);
  EXPECT_EQ(count(html, "<title>Verspannungsschaubild</title>"), 9u);
  EXPECT_EQ(count(html, "<title>FSA über lp1</title>"), 1u);
  EXPECT_EQ(count(html, "<title>MA über lp1</title>"), 1u);
  EXPECT_NE(html.find("Alu &lt;dick&gt; &amp; &quot;lang&quot;"), std::string::npos);
  EXPECT_NE(html.find(".verbindung { break-before: page; }"), std::string::npos);

  // Nothing loaded: no script, no source or link outside the page, no
  // address but the SVG namespace.
  EXPECT_EQ(count(html, "<script"), 0u);
  EXPECT_EQ(count(html, "<link"), 0u);
  EXPECT_EQ(count(html, "src="), 0u);
  EXPECT_EQ(count(html, "@import"), 0u);
  EXPECT_EQ(std::regex_search(html, std::regex(R"(href="[^#])")), false);
  EXPECT_EQ(std::regex_search(html, std::regex(R"(url\([^#])")), false);
  EXPECT_EQ(count(html, "://"), count(html, "xmlns=\"http://www.w3.org/2000/svg\""));

  // Every id once, though each diagram brings its own.
  std::set<std::string> ids;
  const std::regex id(R"re( id="([^"]*)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
       ++it) {
    EXPECT_TRUE(ids.insert((*it)[1]).second) << (*it)[1];
  }
  const std::regex reference(R"re(url\(#([^)]*)\))re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), reference);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(ids.count((*it)[1])) << (*it)[1];
  }
}

// Values that differ by less than their rounding still make a plot, and
// values that are not finite are left out of it.
TEST(HtmlReport, PlotsOfValuesCloseTogetherOrNotFiniteEnd) {
  ScratchFolder folder;
  folder.write("eng.txt", "FAo=1e16,1.0000000000000002e16\n---\nd=0,12\n---\nd=1e300,1.7e308\n");
  const ToolRun run = runTool({"--html", "eng.txt"}, folder.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.out, "<title>FSA über FAo</title>"), 1u);
  EXPECT_EQ(count(run.out, "<title>SD über d</title>"), 2u);
  EXPECT_EQ(firstUnbalancedTag(run.out), "");
}

}  // namespace
