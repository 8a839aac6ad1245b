// The web page's side of a computation: the joint diagram of the last joint
// that reached the forces page, drawn and handed to the page once the program
// has read every key there is (the page calls quovalDrawView at that quiet
// moment); a paste of many computations draws only the last one's. After the
// first page alone the page is told that its diagram belongs to an earlier
// computation.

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

// Tells the page that there is something to draw at the next quiet moment.
EM_JS(void, tellPageOfNewView, (), { quovalPage.viewChanged(); });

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

// What the page is still to show: the last joint that reached the forces,
// and whether a computation stopped after its first page came after it.
struct PendingView {
  struct Joint {
    JointInput input;
    JointResults results;
  };
  std::optional<Joint> joint;
  bool previous = false;
  bool told = false;  // the page knows that there is something to draw
};
PendingView pending;

void tellPage() {
  if (pending.told) return;
  pending.told = true;
  tellPageOfNewView();
}

}  // namespace

void computationShown(const JointInput& input, const JointResults& results, int stagesRun) {
  if (stagesRun == 1) {
    pending.previous = true;
  } else if (stagesRun == 2) {
    pending.joint = PendingView::Joint{input, results};
    pending.previous = false;
  } else {
    return;  // stage 3 changes nothing the picture shows
  }
  tellPage();
}

// Draws what has come since the last call; the page calls it once no key is
// left to read.
extern "C" EMSCRIPTEN_KEEPALIVE void quovalDrawView() {
  pending.told = false;
  if (pending.joint) {
    const double start = emscripten_get_now();
    // The picture needs FSmax from stage 3, which the dialogue computes only
    // after the next key (and not at all after x): computed here on a copy.
    const JointInput& input = pending.joint->input;
    JointResults complete = pending.joint->results;
    computeStrength(input, complete);
    const std::optional<std::string> svg = drawJointDiagram(input, complete);
    const double drawMs = emscripten_get_now() - start;
    showDiagramOnPage(svg ? svg->c_str() : "", titleOf(input).c_str(),
                      descriptionOf(complete).c_str(), drawMs);
    pending.joint.reset();
  }
  if (pending.previous) markDiagramPrevious();
  pending.previous = false;
}
