#pragma once

// Every text of the dialogue, in the order it appears on the screen. The
// blanks, line ends and "ae"/"oe"/"ue" spellings are part of the program:
// students compare the screens with their worked examples.

#include <string_view>

namespace texts {

// Banner, written once at start-up.
inline constexpr std::string_view kBanner =
    "QUOVAL ist die PC-Version des gleichnamigen Rechenprogramms\n"
    "fuer die programmierbaren KALKOR-70 Taschenrechner.\n"
    "Es hat daher keine Windows-Funktionalitaet, sondern ist\n"
    "auf das Wesentliche reduziert: Eingabe-Rechnen-Ausgabe.\n\n"
    "Der Lehrstuhl Konstruktionslehre (Prof. Dr.-Ing. K. Wendelmoor) der\n"
    "TH Falkenried stellt den Studierenden eine Taschenrechner-\n"
    "Programm-Sammlung fuer Maschinenelemente bereit, die man \n"
    "-weil superkompakt- sozusagen immer dabei haben kann.\n"
    "http://konstruktion.th-falkenried.example.org\n"
    "http://maschinenbau.th-falkenried.example.org\n";

// Menu; the labels F1 to F8 are text only.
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

// Key i.
inline constexpr std::string_view kInfo =
    "QUOVAL n. VDI 2230,Prof. Dr.-Ing. K. Wendelmoor,Lehrstuhl Konstruktionslehre,"
    "TH Falkenried,18.1.2011\n";

// Form a: thread and bolt type.
inline constexpr std::string_view kPromptD = "Nenndur. d[mm]= ";
inline constexpr std::string_view kPromptP = "\nSteigung P[mm]= ";
inline constexpr std::string_view kEchoD2 = "\n\nFlankend.d2= %g";
inline constexpr std::string_view kEchoD3 = "\nKerndurc.d3= %g";
inline constexpr std::string_view kBoltTypeQuestion = "\n\nStarr- oder Dehnschraube?";
inline constexpr std::string_view kPromptSTyp = "\nStarrs.=0 Dehns.=1: ";

// Form b: loads and strength class.
inline constexpr std::string_view kPromptFK = "Min.Klemmk.FK[N]= ";
inline constexpr std::string_view kPromptFAo = "\nmax.B.K.FAo[N]= ";
inline constexpr std::string_view kPromptFAu = "\nmin.B.K.FAu[N]= ";
inline constexpr std::string_view kClassList1 = "\n\n4.6= 1,  4.8=2,  5.6=3";
inline constexpr std::string_view kClassList2 = "\n5.8= 4,  6.8=5,  8.8=6";
inline constexpr std::string_view kClassList3 = "\n10.9=7, 12.9=8";
inline constexpr std::string_view kPromptQualitaet = "\nQualitaet[1~8]= ";
inline constexpr std::string_view kPromptSchlussgerollt = "\nschlussgero.? no=0/ja=1:";

// Form c: bolt compliance.
inline constexpr std::string_view kBoltComplianceHeading = "fuer Nachg.k. Schraube:";
inline constexpr std::string_view kPromptE = "\nE-Modul[N/mm2]= ";
inline constexpr std::string_view kPromptAnzLiDi = "\nAnzahl li+di(max.9)= ";
inline constexpr std::string_view kPromptDi = "\nd%d= ";
inline constexpr std::string_view kPromptLi = "\nl%d= ";

// Form d: plate compliance.
inline constexpr std::string_view kPlateComplianceHeading = "fuer Nachg.k. Platten:";
inline constexpr std::string_view kPromptDB = "\nBohrung DB[mm]= ";
inline constexpr std::string_view kPromptDK = "\nKopfauf.DK[mm]= ";
inline constexpr std::string_view kPromptDF = "\nFasend. DF[mm]= ";
inline constexpr std::string_view kPromptDA = "\nVerfor. DA[mm]= ";
inline constexpr std::string_view kPromptN = "\nKrafteinl.f. n= ";
inline constexpr std::string_view kPromptAnzPlatten = "\nAnz. Platten(max.4)= ";
inline constexpr std::string_view kPromptEp = "\nEp%d= ";
inline constexpr std::string_view kPromptLp = "\nlp%d= ";

// Form e: auxiliary values.
inline constexpr std::string_view kAuxiliaryHeading = "Hilfswerte:";
inline constexpr std::string_view kPromptFZ = "\nSetzbet.fZ[ym]= ";
inline constexpr std::string_view kPromptAlfaA = "\nAnziehf. alfaA= ";
inline constexpr std::string_view kPromptYG = "\nReibw. Gew. yG= ";
inline constexpr std::string_view kPromptYK = "\nReibw. Kopf yK= ";

// Result pages of the compute command.
inline constexpr std::string_view kResults1Heading = "Ergebnisse 1.Teil\n";
inline constexpr std::string_view kResultD2 = "d2  = %g mm\n";
inline constexpr std::string_view kResultD3 = "d3  = %g mm\n";
inline constexpr std::string_view kResultAN = "AN  = %g mm2\n";
inline constexpr std::string_view kResultA3 = "A3  = %g mm2\n";
inline constexpr std::string_view kResultDelS = "delS= %g mm/N\n";
inline constexpr std::string_view kResultLk = "lk  = %g mm\n";
inline constexpr std::string_view kResultAB = "AB %d= %g mm2\n";
inline constexpr std::string_view kResultDelP = "delP= %g mm/N\n";
inline constexpr std::string_view kResultPhiK = "PhiK= %g\n";

inline constexpr std::string_view kResults2Heading = "Ergebnisse 2.Teil\n";
inline constexpr std::string_view kResultFZ = "FZ   = %g N\n";
inline constexpr std::string_view kResultFSA = "FSA  = %g N\n";
inline constexpr std::string_view kResultFPA = "FPA  = %g N\n";
inline constexpr std::string_view kResultFMmax = "FMmax= %g N\n";
inline constexpr std::string_view kResultMA = "MA   = %g Nm\n";
inline constexpr std::string_view kResultFm = "Fm   = %g N\n";
inline constexpr std::string_view kResultFa = "Fa   = %g N\n";
inline constexpr std::string_view kResultSiga = "Siga = %g N/mm2\n";
inline constexpr std::string_view kResultSigA = "SigA = %g N/mm2\n";

inline constexpr std::string_view kResults3Heading = "Ergebnisse 3.Teil\n";
inline constexpr std::string_view kResultSigsa = "Sigsa = %g N/mm2\n";
inline constexpr std::string_view kVerdictYes = "Sigsa<=0,1Rp02: JA!\n";
inline constexpr std::string_view kVerdictNo = "Sigsa<=0,1Rp02: NEIN!\n";
inline constexpr std::string_view kResultFSmax = "FSmax = %g N\n";
inline constexpr std::string_view kResultSigmax = "Sigmax= %g N/mm2\n";
inline constexpr std::string_view kResultPP = "pP    = %g N/mm2\n";
inline constexpr std::string_view kResultRp02 = "Rp0,2 = %g N/mm2\n";
inline constexpr std::string_view kResultRm = "Rm    = %g N/mm2\n";
inline constexpr std::string_view kResultFp02 = "Fp0,2 = %g N\n";
inline constexpr std::string_view kResultFBruch = "FBruch= %g N\n";

// Current-values display.
inline constexpr std::string_view kValues1Heading = "momentan def. Werte 1:\n";
inline constexpr std::string_view kRigidBolt = "Starrschraube\n";
inline constexpr std::string_view kWaistedBolt = "Dehnschraube\n";
inline constexpr std::string_view kValueD = "Nenndurc. d= %g mm\n";
inline constexpr std::string_view kValueP = "Steigung  P= %g mm\n";
inline constexpr std::string_view kValueFK = "Klemmk.  FK= %g N\n";
inline constexpr std::string_view kValueFAo = "max.B.K.FAo= %g N\n";
inline constexpr std::string_view kValueFAu = "min.B.K.FAu= %g N\n";
inline constexpr std::string_view kValueE = "E Schraube = %g N/mm2\n";
inline constexpr std::string_view kValueAnzLiDi = "Anz. li+di = %d\n";

inline constexpr std::string_view kValues2Heading = "momentan def. Werte 2:\n";
inline constexpr std::string_view kValueSection = "d%d=%g, l%d=%g\n";

inline constexpr std::string_view kValues3Heading = "momentan def. Werte 3:\n";
inline constexpr std::string_view kValueDB = "Bohrung  DB= %g mm\n";
inline constexpr std::string_view kValueDK = "Kopfauf. DK= %g mm\n";
inline constexpr std::string_view kValueDF = "Fasend.  DF= %g mm\n";
inline constexpr std::string_view kValueDA = "Verforf. DA= %g mm\n";
inline constexpr std::string_view kValueN = "Krafteinl.n= %g\n";
inline constexpr std::string_view kValueAnzPlatten = "Anz.Platten= %d\n";
inline constexpr std::string_view kValuePlate = "Ep%d=%g, lp%d=%g\n";

inline constexpr std::string_view kValues4Heading = "momentan def. Werte 4:\n";
inline constexpr std::string_view kValueFZ = "Setzbetrag fZ = %g ym\n";
inline constexpr std::string_view kValueAlfaA = "Anziehf. alfaA= %g\n";
inline constexpr std::string_view kValueYG = "Reibw. Gew. yG= %g\n";
inline constexpr std::string_view kValueYK = "Reibw. Kopf yK= %g\n";
inline constexpr std::string_view kValueQualitaet = "Qualitaet     = %d\n";
inline constexpr std::string_view kNotRolled = "nicht schlussgerollt\n";
inline constexpr std::string_view kRolled = "Schraube schlussgerollt\n";

// Written after a page whose pause was answered by a key other than x.
inline constexpr std::string_view kAfterPause = "\n";

// The console's own messages: before the key read of every pause (no line
// end), and on standard error when the run cannot go on.
inline constexpr std::string_view kPause = "weiter mit bel.Taste..";
inline constexpr std::string_view kNoKeyConsole =
    "QUOVAL: keine Konsole fuer Tastendruecke vorhanden.\n";
inline constexpr std::string_view kOutputFailed =
    "QUOVAL: Ausgabe nicht moeglich, Programm beendet.\n";

}  // namespace texts
