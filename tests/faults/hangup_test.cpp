// The terminal hung up under the real calculator, at every kind of read and
// during a number read from redirected input, with SIGHUP as it comes and
// ignored as under nohup. The program ends and never spins.
#include <signal.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fault_support.h"
#include "screen_texts.h"
#include "text_dump.h"

namespace fault {
namespace {

using TerminalHungUp = RealProgram;

// The program ends by the hang-up signal, or, with it ignored, with status 1
// and one message. The failed read or write may be seen before the signal
// arrives: then the program ends by itself, with status 1, so either order is
// right. At a number read the input ends first, so the form runs through; a
// read from a silent pipe goes on waiting for the pipe alone (a hung-up
// terminal is always readable, so watching it would spin) until it ends.
TEST_F(TerminalHungUp, TheProgramEnds) {
  struct Row {
    std::string name;
    const char* keys;  // pressed at the menu and pauses, in turn
    bool fromAPipe;    // numbers read from a silent pipe, keys from the terminal
  };
  std::vector<Row> places;
  for (const Approach& read : kReads) places.push_back({read.name, read.keys, false});
  places.push_back({"number prompt of form a reading a silent pipe", "a", true});
  for (bool nohup : {false, true}) {
    for (const Row& place : places) {
      SCOPED_TRACE(place.name + (nohup ? ", SIGHUP ignored" : ""));
      PipeInput input("");
      std::unique_ptr<Session> session;
      PtyProcess plain;
      PtyProcess* p = &plain;
      if (place.fromAPipe) {
        PtyProcess::Options o;
        o.program = kBinary;
        o.standardInput = input.readEnd();
        o.ignoreHangUp = nohup;
        o.captureStderr = true;
        std::string error;
        ASSERT_TRUE(plain.start(o, error)) << error;
        ASSERT_TRUE(waitForText(plain, "F8 q Exit\n"));
        ASSERT_TRUE(plain.send(place.keys));
        ASSERT_TRUE(waitForText(plain, "Nenndur. d[mm]= "));
        ASSERT_TRUE(plain.waitFor([&] { return waitsForInput(plain.pid()); }, kTimeout));
      } else {
        ModelledProgram::Options options;
        options.ignoreHangUp = nohup;
        session = std::make_unique<Session>(options);
        ASSERT_TRUE(session->started());
        ASSERT_TRUE(session->press(place.keys));
        p = &session->program();
      }
      p->hangUp();
      if (place.fromAPipe && nohup) {
        // Still waiting, not running: a spin would show as the running state.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(p->waitFor([&] { return waitsForInput(p->pid()); }, kTimeout))
            << "does not wait for the pipe after the hang-up (spinning?)";
      }
      // The input ends: the form runs through, and the next key read finds
      // no terminal.
      input.closeWriteEnd();
      ASSERT_TRUE(p->waitForExit(kTimeout)) << "still running after the hang-up (a loop?)";
      const Exit& e = p->exitInfo();
      const std::string err = p->stderrText();
      if (!nohup) {
        EXPECT_TRUE(e == endedBy(SIGHUP) || e == exitStatus(1)) << support::describeExit(e);
        EXPECT_TRUE(err.empty() || err == soak::screen::kNoKeyConsole ||
                    err == soak::screen::kOutputFailed)
            << support::escaped(err);
      } else {
        EXPECT_EQ(e, exitStatus(1)) << support::describeExit(e);
        // Whichever fails first: the next key read, or the write before it.
        EXPECT_TRUE(err == soak::screen::kNoKeyConsole || err == soak::screen::kOutputFailed)
            << support::escaped(err);
      }
    }
  }
}

}  // namespace
}  // namespace fault
