// Runs the console reads named on its command line, in order, and reports
// each outcome on standard output: the program the pseudo-terminal tests drive.
// It writes "probe\n" first, its first use of the console.
//   ready  -> "ready\n", then the next step
//   key    readKey()          -> "key <code>"
//   int    readInt()          -> "int? " before, "int <value>" after (-1 when nothing was stored)
//   pause  pauseOrEscape()    -> "pause <1|0>"
#include <string>
#include <string_view>

#include "console/console.h"

int main(int argc, char** argv) {
  setConsoleMessages({"weiter mit bel.Taste..",
                      "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n",
                      "QUOVAL: Ausgabe nicht moeglich, Programm beendet.\n"});
  printText("probe\n");
  for (int i = 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    if (step == "ready") {
      printText("ready\n");
    } else if (step == "key") {
      const int code = readKey();
      printText("key " + std::to_string(code) + "\n");
    } else if (step == "int") {
      int value = -1;
      printText("int? ");
      readInt(value);
      printText("int " + std::to_string(value) + "\n");
    } else if (step == "pause") {
      const bool escape = pauseOrEscape();
      printText(escape ? "\npause 1\n" : "\npause 0\n");
    }
  }
  printText("done\n");
  return 0;
}
