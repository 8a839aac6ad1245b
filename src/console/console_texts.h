#pragma once

#include <string_view>

// The console layer's own texts; every other text belongs to the dialogue.

// Written before the key read of a pause, without a line end.
inline constexpr std::string_view kPauseText = "weiter mit bel.Taste..";

// Written once to standard error when no terminal can deliver key presses.
inline constexpr std::string_view kNoKeyConsoleText =
    "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n";

// Written once to standard error when standard output cannot be written.
inline constexpr std::string_view kOutputFailedText =
    "QUOVAL: Ausgabe nicht moeglich, Programm beendet.\n";
