#include "options.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "plotted_values.h"

const char* const kUsage =
    "Aufruf: quoval-bericht [--text | --html | --csv | --json] [-o DATEI] [--plot GROESSEN] "
    "DATEI...\n"
    "        quoval-bericht --svg [-o DATEI] [FELD=WERT...]\n"
    "Rechnet jede Verbindung der Dateien (Zuweisungen wie d=12 lp1=10..40:5, oder eine\n"
    "CSV-Tabelle *.csv mit Feldnamen in der Kopfzeile) und schreibt die drei\n"
    "Ergebnisseiten des Programms, das Schaubild und die Nachweise. Ohne Format folgt\n"
    "es der Endung von -o (.html, .csv, .json), sonst Text; ohne -o die Standardausgabe.\n"
    "--plot FSA,MA: die Groessen in Tabelle und Kurven einer Parameterstudie (HTML).\n"
    "--svg: nur das Verspannungsschaubild der Startverbindung mit den Zuweisungen.\n"
    "Siehe quoval-bericht(1) und die Bedienungsanleitung.\n";

namespace {

bool endsWith(std::string text, std::string_view end) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::optional<ReportFormat> formatOfFlag(const std::string& flag) {
  if (flag == "--text") return ReportFormat::Text;
  if (flag == "--html") return ReportFormat::Html;
  if (flag == "--csv") return ReportFormat::Csv;
  if (flag == "--json") return ReportFormat::Json;
  if (flag == "--svg") return ReportFormat::Svg;
  return std::nullopt;
}

ReportFormat formatOfPath(const std::string& path) {
  if (endsWith(path, ".html") || endsWith(path, ".htm")) return ReportFormat::Html;
  if (endsWith(path, ".csv")) return ReportFormat::Csv;
  if (endsWith(path, ".json")) return ReportFormat::Json;
  return ReportFormat::Text;
}

std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ReportOptions& options = parsed.options;
  std::optional<ReportFormat> chosen;
  bool outputGiven = false;
  bool onlyInputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (onlyInputs || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(argument);
    } else if (argument == "--") {
      onlyInputs = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (const std::optional<ReportFormat> format = formatOfFlag(argument)) {
      if (chosen && *chosen != *format) {
        parsed.error = "nur ein Format: " + argument;
        return parsed;
      }
      chosen = format;
    } else if (argument == "-o" || argument == "--plot") {
      if (i + 1 == arguments.size()) {
        parsed.error = argument + " ohne Wert";
        return parsed;
      }
      const std::string& value = arguments[++i];
      if (argument == "-o") {
        options.output = value;
        outputGiven = true;
      } else {
        options.plotted = splitNames(value);
      }
    } else {
      parsed.error = "unbekannte Option: " + argument;
      return parsed;
    }
  }
  if (options.help || options.version) return parsed;
  options.format = chosen        ? *chosen
                   : outputGiven ? formatOfPath(options.output)
                                 : ReportFormat::Text;
  for (const std::string& name : options.plotted) {
    if (!isPlottable(name)) {
      parsed.error = "--plot: keine Ergebnis- oder Nachweisgroesse: " + name;
      return parsed;
    }
  }
  if (options.plotted.empty()) options.plotted = defaultPlotted();
  if (options.format != ReportFormat::Svg && options.inputs.empty())
    parsed.error = "keine Eingabedatei";
  return parsed;
}
