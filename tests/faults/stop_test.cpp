// Stops against the real calculator: SIGTSTP from another process or under
// an interactive bash, at key reads and at a number read with a half-typed
// line; a paste queued at the stop; the program put in the background.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "fault_support.h"
#include "grid_text.h"

namespace fault {
namespace {

using StopSignal = RealProgram;

// Stopped, the program gives the terminal back its mode; continued, it
// switches again, shows its prompt and the half-typed line again, and reads
// on from there: the finished line's values are on the value page.
TEST_F(StopSignal, RestoresWhileStoppedAndReadsOnAfterwards) {
  struct Row {
    const char* name;
    const char* before;      // keys pressed before the stop
    const char* typed;       // a half-typed line at a number read
    const char* shownAgain;  // after the continue
    const char* after;       // pressed after the continue; back at the menu then
    const char* value;       // on the first value page then
  } rows[] = {
      {"key read at the menu", "", "", "", "", "Nenndurc. d= 12 mm"},
      {"key read at a pause", "g", "", "\rweiter mit bel.Taste..", " x", "Nenndurc. d= 12 mm"},
      {"number read with a half-typed line", "a", "1", "\rNenndur. d[mm]= 1", "6\r2\r1\r",
       "Nenndurc. d= 16 mm"},
  };
  const bool haveBash = ::access("/bin/bash", X_OK) == 0;
  for (const Row& row : rows) {
    {
      SCOPED_TRACE(std::string(row.name) + ", stopped by another process");
      ModelledProgram::Options options;
      options.asShellJob = true;
      Session s(options);
      ASSERT_TRUE(s.started());
      ASSERT_TRUE(s.press(row.before));
      ASSERT_TRUE(s.press(row.typed));
      ASSERT_TRUE(s.stopped());
      EXPECT_TRUE(s.modeIsTheOriginal()) << "while stopped";
      ASSERT_TRUE(s.continued());
      // The model compares the line shown again with the next answer.
      s.expectLineShownAgain();
      ASSERT_TRUE(s.press(row.after));
      ASSERT_EQ(s.model().place(), soak::Place::kMenu);
      ASSERT_TRUE(s.modeAsExpected());
      const std::size_t pages = s.program().screen().size();
      ASSERT_TRUE(s.press("w"));
      EXPECT_NE(s.program().screen().find(row.value, pages), std::string::npos) << row.value;
      ASSERT_TRUE(s.press("xq"));
      EXPECT_TRUE(s.endsWith(exitStatus(0)));
      EXPECT_TRUE(s.modeIsTheOriginal());
    }
    if (!haveBash) continue;
    SCOPED_TRACE(std::string(row.name) + ", stopped and continued by fg under bash");
    InteractiveShell sh;
    ASSERT_TRUE(sh.started());
    ASSERT_TRUE(sh.startProgram());
    PtyProcess& t = sh.terminal();
    ASSERT_TRUE(t.send(std::string(row.before) + row.typed));
    // The line to be shown again, without its carriage return, is there.
    if (*row.shownAgain) {
      ASSERT_TRUE(waitForText(t, row.shownAgain + 1));
    }
    ASSERT_TRUE(t.waitFor([&] { return waitsForInput(sh.program()); }, kTimeout));
    ASSERT_TRUE(sh.stopProgram());
    EXPECT_TRUE(t.waitFor([&] { return bool(modeIs(t, t.startMode(), "")); }, kTimeout))
        << modeIs(t, t.startMode(), "while stopped").message();
    const std::size_t from = t.screen().size();
    ASSERT_TRUE(t.send("fg\r"));
    ASSERT_TRUE(sh.backInItsMode());
    if (*row.shownAgain) {
      ASSERT_TRUE(waitForText(t, row.shownAgain, from));
    }
    const std::size_t menu = t.screen().size();
    if (*row.after) {
      ASSERT_TRUE(t.send(row.after));
      ASSERT_TRUE(waitForText(t, "F8 q Exit\n", menu));
    }
    const std::size_t pages = t.screen().size();
    ASSERT_TRUE(t.send("w"));
    ASSERT_TRUE(waitForText(t, row.value, pages));
    ASSERT_TRUE(t.send("x"));
    ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
    EXPECT_TRUE(sh.quitsCleanly());
  }
}

// At a number line Ctrl+Z stops the job and Ctrl+backslash quits it, as the
// terminal's line mode does: stopped, the terminal is the user's; continued,
// the line is shown again and read on. (At a key read they are the codes 26
// and 28: fault_test.)
TEST_F(StopSignal, CtrlZAtANumberLineStopsTheJob) {
  struct Row {
    const char* name;
    const char* typed;  // before the Ctrl+Z
    const char* after;  // after the continue; back at the menu then
  } rows[] = {
      {"nothing typed", "", "16\r2\r1\r"},
      {"half a line", "1", "6\r2\r1\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModelledProgram::Options options;
    options.asShellJob = true;
    Session s(options);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press("a"));
    ASSERT_TRUE(s.press(row.typed));
    ASSERT_TRUE(s.program().send("\x1a"));
    ASSERT_TRUE(s.program().waitFor(
        [&] {
          const auto st = s.program().state();
          return st && st->stopped;
        },
        kTimeout))
        << "Ctrl+Z did not stop it";
    EXPECT_TRUE(s.modeIsTheOriginal()) << "while stopped";
    ASSERT_TRUE(s.continued());
    s.expectLineShownAgain();
    ASSERT_TRUE(s.press(row.after));
    ASSERT_EQ(s.model().place(), soak::Place::kMenu);
    const std::size_t pages = s.program().screen().size();
    ASSERT_TRUE(s.press("w"));
    EXPECT_NE(s.program().screen().find("Nenndurc. d= 16 mm", pages), std::string::npos);
    ASSERT_TRUE(s.press("xq"));
    EXPECT_TRUE(s.endsWith(exitStatus(0)));
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

TEST_F(StopSignal, CtrlBackslashAtANumberLineQuitsTheJob) {
  // No core file from the quit.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  for (const char* typed : {"", "12"}) {
    SCOPED_TRACE(*typed ? "half a line" : "nothing typed");
    ModelledProgram::Options options;
    options.asShellJob = true;
    Session s(options);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.press("a"));
    ASSERT_TRUE(s.press(typed));
    ASSERT_TRUE(s.program().send("\x1c"));
    EXPECT_TRUE(s.endsWith(endedBy(SIGQUIT)));
    EXPECT_TRUE(s.modeIsTheOriginal());
  }
}

// Stopped while a paste is still queued, the program takes the queue with
// it: the shell runs none of it, and after fg the program reads every line.
TEST_F(UnderAnInteractiveShell, AStopDuringAPasteLeavesThePasteWithTheProgram) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  ASSERT_TRUE(t.send("c"));
  ASSERT_TRUE(waitForText(t, "E-Modul[N/mm2]= "));
  // The first line is the modulus; the count, bounded 0..9, is asked again
  // after each of the others, and once more after the shell command.
  std::string paste;
  for (int i = 0; i < 1500; ++i) paste += "210000\r";
  paste += "echo INJECTED$((6*7))\r";
  const std::size_t from = t.screen().size();
  ASSERT_TRUE(t.send(paste));
  ASSERT_TRUE(sh.stopProgram());
  // Whatever the shell would run of it, it runs before this.
  ASSERT_TRUE(sh.run("echo MARK$((1+1))", "MARK2"));
  EXPECT_EQ(t.screen().find("command not found", from), std::string::npos);
  EXPECT_EQ(t.screen().find("INJECTED42", from), std::string::npos);
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  constexpr std::string_view count = "Anzahl li+di(max.9)= ";
  ASSERT_TRUE(waitForText(t, count, from, 1501));
  ASSERT_TRUE(sh.backInItsMode());
  // 1501 asks, and the one shown again after fg when the stop came at it.
  EXPECT_LE(countOf(t.screen(), count, from), 1502u);
  ASSERT_TRUE(t.send("0\r"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", from));
  const std::size_t pages = t.screen().size();
  ASSERT_TRUE(t.send("w   "));
  ASSERT_TRUE(waitForText(t, "E Schraube = 210000 N/mm2", pages));
  ASSERT_TRUE(waitForText(t, "Anz. li+di = 0", pages));
  ASSERT_TRUE(t.send(" "));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
  EXPECT_TRUE(sh.quitsCleanly());
}

// Ctrl+Z at a number line of two rows, the cursor at its start: the cursor
// goes behind the line first, so bash's lines come below it and leave it
// whole; after fg the line is drawn again on the row after bash's, which
// stay as bash wrote them, and editing goes on where the cursor was.
TEST_F(UnderAnInteractiveShell, CtrlZLeavesTheLineAndTheShellsLinesWhole) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  std::string digits;
  for (int i = 0; i < 10; ++i) digits += "1234567890";
  ASSERT_TRUE(t.send("a" + digits));
  ASSERT_TRUE(waitForText(t, digits.substr(70)));
  const std::size_t beforeStop = t.screen().size();
  ASSERT_TRUE(t.send("\x1b[H\x1a"));  // Home, Ctrl+Z
  ASSERT_TRUE(t.waitFor([&] { return isStopped(sh.program()); }, kTimeout)) << "not stopped";
  ASSERT_TRUE(waitForText(t, "[sh]> ", beforeStop));
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  const std::size_t continued = t.screen().size();
  ASSERT_TRUE(t.send("9\r"));
  ASSERT_TRUE(waitForText(t, "Steigung P[mm]= ", continued));
  const std::string prompt = "Nenndur. d[mm]= ";
  const std::string screen = e2e::asGrid(t.screen(), 80);
  const std::size_t first = screen.rfind("\n" + prompt + digits + "\n");
  ASSERT_NE(first, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(first + 1), prompt + digits + "\n" + "[1]+  Stopped                 " +
                                          kBinary + "\n" + "[sh]> fg\n" + kBinary + "\n" + prompt +
                                          "9" + digits + "\n\n" + "Steigung P[mm]=")
      << screen;
}

// With SIGTTOU ignored the terminal would take a mode from the background:
// put there by bg, the program stops until fg instead, and the shell keeps
// its mode and its keys meanwhile.
TEST_F(UnderAnInteractiveShell, InTheBackgroundTheTerminalStaysTheShells) {
  InteractiveShell sh;
  ASSERT_TRUE(sh.started());
  ASSERT_TRUE(sh.run("trap '' TTOU; echo T$((1+1))", "T2"));
  ASSERT_TRUE(sh.startProgram());
  PtyProcess& t = sh.terminal();
  ASSERT_TRUE(sh.stopProgram());
  // bash tells of the job in the background once it has continued it.
  ASSERT_TRUE(sh.run("bg", " &"));
  ASSERT_TRUE(t.waitFor([&] { return isStopped(sh.program()); }, kTimeout))
      << "does not stop in the background";
  EXPECT_TRUE(modeIs(t, t.startMode(), "with the program in the background"));
  ASSERT_TRUE(sh.run("echo MARK$((1+1))", "MARK2"));
  ASSERT_TRUE(t.send("fg\r"));
  ASSERT_TRUE(sh.backInItsMode());
  const std::size_t pages = t.screen().size();
  ASSERT_TRUE(t.send("w"));
  ASSERT_TRUE(waitForText(t, "Nenndurc. d= 12 mm", pages));
  ASSERT_TRUE(t.send("x"));
  ASSERT_TRUE(waitForText(t, "F8 q Exit\n", pages));
  EXPECT_TRUE(sh.quitsCleanly());
}

}  // namespace
}  // namespace fault
