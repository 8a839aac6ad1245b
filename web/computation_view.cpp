// The web page's side of a computation: after the forces page it draws the
// joint diagram of the joint just computed and hands it to the page, which
// shows it beside the console; after the first page it tells the page that
// the diagram it shows belongs to an earlier computation.

#include <emscripten.h>

#include <optional>
#include <string>

#include "diagram/joint_diagram.h"
#include "dialogue/compute_observer.h"
#include "format/number_format.h"

namespace {

// The page's quovalPage object shows it; see web/quoval.html.in.
EM_JS(void, showDiagramOnPage,
      (const char* svg, const char* title, const char* description, double drawMs), {
        quovalPage.showDiagram(UTF8ToString(svg), UTF8ToString(title), UTF8ToString(description),
                               drawMs);
      });

EM_JS(void, markDiagramPrevious, (), { quovalPage.markDiagramPrevious(); });

std::string value(const char* name, double x, const char* unit) {
  return std::string(name) + " = " + formatNumber(x) + " " + unit;
}

// The joint by the values a student changes most: thread, clamp and loads.
std::string titleOf(const JointInput& in) {
  return value("d", in.d, "mm") + ", " + value("P", in.P, "mm") + ", " + value("FK", in.FK, "N") +
         ", " + value("FAo", in.FAo, "N") + ", " + value("FAu", in.FAu, "N");
}

// The forces the picture shows, as text for those who cannot see it.
std::string descriptionOf(const JointResults& r) {
  return value("FMmax", r.FMmax, "N") + ", " + value("FZ", r.FZ, "N") + ", " +
         value("FV", r.FMmax - r.FZ, "N") + ", " + value("FSA", r.FSA, "N") + ", " +
         value("FPA", r.FPA, "N") + ", " + value("FSmax", r.FSmax, "N");
}

}  // namespace

void computationShown(const JointInput& input, const JointResults& results, int stagesRun) {
  if (stagesRun == 1) {
    markDiagramPrevious();
    return;
  }
  if (stagesRun != 2) return;  // stage 3 changes nothing the picture shows
  const double start = emscripten_get_now();
  // The picture needs FSmax from stage 3, which the dialogue computes only
  // after the next key (and not at all after x): computed here on a copy.
  JointResults complete = results;
  computeStrength(input, complete);
  const std::optional<std::string> svg = drawJointDiagram(input, complete);
  const double drawMs = emscripten_get_now() - start;
  showDiagramOnPage(svg ? svg->c_str() : "", titleOf(input).c_str(),
                    descriptionOf(complete).c_str(), drawMs);
}
