// Checks the HTML guide against its Markdown source: every heading is there
// with the anchor the links use, every fenced block is there, every picture
// is inline (its labels included), and the file loads nothing from elsewhere.
//
// quoval_guide_html_check GUIDE.md GUIDE.html

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "read_file.h"

namespace fs = std::filesystem;

namespace {

// Raised only by fail(). The checks run on after a failure, so one run reports many problems, and
// main turns the total into the exit status.
int failures = 0;

void fail(const std::string& message) {
  std::cerr << "html guide: " << message << "\n";
  ++failures;
}

// std::getline drops the line ends, and a line end at the very end of the text adds no empty last
// line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each input character is looked at once, so an ampersand written by an earlier replacement is not
// escaped again: a<b&c becomes a&lt;b&amp;c. Bytes of multi-byte UTF-8 characters pass through
// unchanged.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// A heading's text as cmark writes it: escaped, `code` as <code>code</code>.
std::string headingHtml(const std::string& text) {
  std::string out;
  // Flips at each backtick, so "Set `a<b`" gives "Set <code>a&lt;b</code>".
  bool code = false;
  for (char c : text) {
    if (c == '`') {
      out += code ? "</code>" : "<code>";
      code = !code;
    } else {
      out += escaped(std::string(1, c));
    }
  }
  return out;
}

// Works byte by byte: "f%C3%BCr" yields the two UTF-8 bytes of the umlaut, which then compare
// equal to an id written in plain UTF-8.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two characters after it is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

struct Picture {
  std::string alt, source;
};

// What the HTML must contain. Headings keep their document order, which checkHeadingsAndLinks
// relies on.
struct Markdown {
  std::vector<std::pair<int, std::string>> headings;  // level, text
  std::vector<Picture> pictures;
  std::size_t fencedBlocks = 0;
};

Markdown parse(const std::string& text) {
  Markdown md;
  static const std::regex heading(R"(^(#{1,6}) (.*)$)");
  static const std::regex picture(R"(!\[([^\]]*)\]\(([^)]*\.svg)\))");
  bool inFence = false;
  for (std::string line : splitLines(text)) {
    while (line.rfind("> ", 0) == 0) line = line.substr(2);
    if (line.rfind("```", 0) == 0) {
      // Only the opening fence counts, so a block adds one, not two.
      if (!inFence) ++md.fencedBlocks;
      inFence = !inFence;
      continue;
    }
    // Inside a fence, a line such as "# make" is sample text, not a heading, and picture syntax
    // there is no picture.
    if (inFence) continue;
    std::smatch m;
    if (std::regex_match(line, m, heading)) {
      md.headings.emplace_back(static_cast<int>(m[1].length()), m[2].str());
    }
    // A line may hold several pictures, so all matches are taken. Only .svg sources match.
    for (std::sregex_iterator it(line.begin(), line.end(), picture), end; it != end; ++it) {
      md.pictures.push_back({(*it)[1].str(), (*it)[2].str()});
    }
  }
  return md;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character further on, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void checkSelfContained(const std::string& html) {
  if (html.rfind("<!DOCTYPE html>", 0) != 0) fail("does not begin with <!DOCTYPE html>");
  if (html.find("<style>") == std::string::npos) fail("has no style sheet of its own");
  if (html.find("@media print") == std::string::npos) fail("has no print style");
  // url(...) is refused only when it points to http, https or a "//" address, so fragments and
  // data URLs pass. Tags and @import are refused whatever they name, in upper or lower case.
  static const std::regex external(
      R"re((<link\b|<script\b|<img\b|<iframe\b|\ssrc=|@import|url\(\s*['"]?(https?:|//)))re",
      std::regex::icase);
  std::smatch m;
  if (std::regex_search(html, m, external)) {
    fail("loads from elsewhere or keeps a picture outside: \"" + m[0].str() + "\"");
  }
  if (html.find("@PROJECT_VERSION@") != std::string::npos) fail("holds a version placeholder");
  // The number starts with a digit and is followed by a full stop and a blank, as in "Version 1.4.
  // ".
  static const std::regex version(R"(<p class="version">Version [0-9][0-9.]*\. )");
  if (!std::regex_search(html, version)) fail("names no version under its title");
}

void checkHeadingsAndLinks(const Markdown& md, const std::string& html) {
  // The lazy group ends at the first closing heading tag. As "." matches no line end, a heading
  // must stand on one line to be found.
  static const std::regex anchored(R"re(<h([1-6]) id="([^"]+)">(.*?)</h[1-6]>)re");
  std::vector<std::pair<int, std::string>> found;
  std::set<std::string> ids;
  for (std::sregex_iterator it(html.begin(), html.end(), anchored), end; it != end; ++it) {
    found.emplace_back(std::stoi((*it)[1].str()), (*it)[3].str());
    ids.insert((*it)[2].str());
  }
  // Index just after the last heading matched. Searching from here enforces the order and lets the
  // HTML have extra headings in between. A repeated heading needs its own match: for A, B, B in
  // the guide, an HTML with A, B fails on the second B.
  std::size_t at = 0;
  for (const auto& heading : md.headings) {
    const std::string& text = heading.second;
    const std::pair<int, std::string> wanted{heading.first, headingHtml(text)};
    const auto same = [&](const std::pair<int, std::string>& h) { return h == wanted; };
    const auto it =
        std::find_if(found.begin() + static_cast<std::ptrdiff_t>(at), found.end(), same);
    if (it == found.end()) {
      fail("the section \"" + text + "\" is missing, or out of order, or has no anchor");
      // The index stays put, so one missing heading does not make the following ones fail.
      continue;
    }
    at = static_cast<std::size_t>(it - found.begin()) + 1;
  }
  static const std::regex link(R"re(href="#([^"]*)")re");
  for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
    const std::string target = percentDecoded((*it)[1].str());
    // The ids come from headings alone, so a link to the id of another element fails, as does an
    // empty "#".
    if (!ids.count(target)) fail("the link to #" + target + " has no heading to go to");
  }
}

void checkPictures(const Markdown& md, const std::string& html, const fs::path& base) {
  if (count(html, "<svg ") != md.pictures.size()) {
    fail("holds " + std::to_string(count(html, "<svg ")) + " inline pictures, the guide shows " +
         std::to_string(md.pictures.size()));
  }
  static const std::regex label(R"(<text [^>]*>([^<]+)</text>)");
  for (const Picture& p : md.pictures) {
    // An inline picture is found by its alt text, escaped because it stands in an attribute here.
    // The role and label must come first in the tag, in this order.
    const std::string start = "<svg role=\"img\" aria-label=\"" + escaped(p.alt) + "\"";
    const std::size_t from = html.find(start);
    if (from == std::string::npos) {
      fail("the picture " + p.source + " is not inline");
      continue;
    }
    const std::size_t to = html.find("</svg>", from);
    // With no closing tag, npos as the length takes the rest of the file.
    const std::string inlined = html.substr(from, to == std::string::npos ? to : to - from);
    const std::optional<std::string> svg = readFile(base / p.source);
    if (!svg) {
      fail("cannot read " + (base / p.source).string());
      continue;
    }
    for (std::sregex_iterator it(svg->begin(), svg->end(), label), end; it != end; ++it) {
      // Both sides are SVG markup, so the label is compared as written, without escaping or
      // decoding.
      if (inlined.find(">" + (*it)[1].str() + "</text>") == std::string::npos) {
        fail("the inline " + p.source + " lacks its text \"" + (*it)[1].str() + "\"");
        // One missing label is enough to report a picture; the next picture is still checked.
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quoval_guide_html_check GUIDE.md GUIDE.html\n";
    return 2;
  }
  const fs::path markdownPath = argv[1];
  const std::optional<std::string> markdown = readFile(markdownPath);
  const std::optional<std::string> html = readFile(argv[2]);
  if (!markdown || !html) {
    // If both files are unreadable, the Markdown one is named.
    std::cerr << "cannot read " << (markdown ? argv[2] : argv[1]) << "\n";
    return 2;
  }
  const Markdown md = parse(*markdown);
  checkSelfContained(*html);
  checkHeadingsAndLinks(md, *html);
  // Picture sources are relative to the Markdown file, not to the working directory.
  checkPictures(md, *html, markdownPath.parent_path());
  if (count(*html, "<pre tabindex=\"0\">") != md.fencedBlocks) {
    fail("holds " + std::to_string(count(*html, "<pre tabindex=\"0\">")) + " blocks, the guide " +
         std::to_string(md.fencedBlocks));
  }
  if (failures == 0) {
    std::cout << "checked: " << md.headings.size() << " sections, " << md.pictures.size()
              << " pictures, " << md.fencedBlocks << " blocks\n";
  }
  // 1 means a check failed; 2, returned above, means the checks could not start.
  return failures == 0 ? 0 : 1;
}
