#pragma once

// The soak model's own statement of what the program writes: every text of
// the dialogue, written down here from the dialogue's description and the
// recorded transcripts, not taken from the program, so that a wrong text or
// a wrong page in the program shows as a difference.

#include <string_view>

namespace soak::screen {

inline constexpr std::string_view kBanner =
    "QUOVAL ist die PC-Version des gleichnamigen Rechenprogramms\n"
    "fuer die programmierbaren KALKOR-70 Taschenrechner.\n"
    "Es hat daher keine Windows-Funktionalitaet, sondern ist\n"
    "auf das Wesentliche reduziert: Eingabe-Rechnen-Ausgabe.\n"
    "\n"
    "Der Lehrstuhl Konstruktionslehre (Prof. Dr.-Ing. K. Wendelmoor) der\n"
    "TH Falkenried stellt den Studierenden eine Taschenrechner-\n"
    "Programm-Sammlung fuer Maschinenelemente bereit, die man \n"
    "-weil superkompakt- sozusagen immer dabei haben kann.\n"
    "http://konstruktion.th-falkenried.example.org\n"
    "http://maschinenbau.th-falkenried.example.org\n";

// Written before every key read of the menu, with its leading line end.
inline constexpr std::string_view kMenu =
    "\n"
    "Schraubenberechnung,i Info\n"
    "F1 a Nennd./Steig./S-Typ\n"
    "F2 b Kraefte/Qualitaet\n"
    "F3 c Nachgiebigk.Schraube\n"
    "F4 d Nachgiebigk.Platten\n"
    "F5 e Hilfswerte\n"
    "F6 w momentan def. Werte\n"
    "F7 g Compute\n"
    "F8 q Exit\n";

inline constexpr std::string_view kInfo =
    "QUOVAL n. VDI 2230,Prof. Dr.-Ing. K. Wendelmoor,Lehrstuhl Konstruktionslehre,"
    "TH Falkenried,18.1.2011\n";

inline constexpr std::string_view kPause = "weiter mit bel.Taste..";

inline constexpr std::string_view kNoKeyConsole =
    "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n";
inline constexpr std::string_view kOutputFailed =
    "QUOVAL: Ausgabe nicht moeglich, Programm beendet.\n";

}  // namespace soak::screen
