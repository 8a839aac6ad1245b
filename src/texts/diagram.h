#pragma once

// The words of the joint diagram, from the top of the picture down. Written
// as UTF-8: the picture is an SVG document, not a console screen.

#include <string_view>

namespace texts::diagram {

inline constexpr std::string_view kDocumentTitle = "Verspannungsschaubild";
inline constexpr std::string_view kHeading = "Verspannungsschaubild (maßstäblich)";

// Legend of the whole joint.
inline constexpr std::string_view kLegendBolt = "Schraube";
inline constexpr std::string_view kLegendPlatesAssembly = "Platten bei der Montage (FMmax)";
inline constexpr std::string_view kLegendPlatesPreload = "Platten nach dem Setzen (FV)";
inline constexpr std::string_view kLegendPlatesLoaded = "Platten unter der Betriebskraft";
inline constexpr std::string_view kLegendWorkingLoad = "Betriebskraft FA";
inline constexpr std::string_view kLegendProofLoad = "Kraft an der Dehngrenze Fp0,2";

// Axes of both panels.
inline constexpr std::string_view kAxisElongation =
    "Verformung f in µm (Schraube: Verlängerung, Platten: Zusammendrückung)";
inline constexpr std::string_view kAxisForce = "Kraft F in N";
inline constexpr std::string_view kMicrometre = "µm";

// The magnified panel below.
inline constexpr std::string_view kDetailHeading = "Ausschnitt (violetter Rahmen oben), vergrößert";

}  // namespace texts::diagram
