#pragma once

// A model of the calculator that says, for any keys typed, exactly what the
// program must write (the echo of number lines included) and where it then
// waits. It takes the keys in order as the program's console does: a key
// read takes one key (a key without a character gives two codes, the second
// held back for the next key read), a number read takes a line that it edits
// itself, up to Enter, and whatever follows waits for the next read. So the
// keys may come one by one or all at once: the screen is the same.
//
// Its texts and pages are its own statement (screen_texts.h and the tables in
// dialogue_model.cpp), not the program's; for the values on the pages it uses
// the joint calculation and the printed form of numbers, which have tests of
// their own.

#include <deque>
#include <string>
#include <vector>

#include "console_parts/line_editor.h"
#include "console_parts/line_history.h"
#include "joint/joint.h"
#include "key_press.h"
#include "line_model.h"

namespace soak {

enum class Place {
  kMenu,         // a key read of the menu
  kPause,        // a key read of a pause
  kPrompt,       // a number read of a form
  kEnded,        // ended by q
  kInterrupted,  // ended by Ctrl+C at a number read
};

enum class PauseKind {
  kInfo,
  kCompute1,
  kCompute2,
  kCompute3,
  kValues1,
  kValues2,
  kValues3,
  kValues4
};

// A number prompt: a real, or an integer asked for until it lies in lo..hi.
struct PromptKind {
  bool bounded = false;
  int lo = 0, hi = 0;
};

class DialogueModel {
 public:
  // Numbers typed on the terminal.
  DialogueModel();
  // Numbers from a redirected standard input holding `redirected`; keys from
  // the terminal.
  explicit DialogueModel(const std::string& redirected);

  // What the program writes before its first read: the banner and the menu.
  std::string start() const;

  // Keys typed now: they are taken as the program would take them, as far as
  // they go. Returns what the program writes meanwhile.
  std::string type(const std::vector<KeyPress>& keys);

  Place place() const { return place_; }
  bool ended() const { return place_ == Place::kEnded || place_ == Place::kInterrupted; }
  bool awaitsKey() const { return place_ == Place::kMenu || place_ == Place::kPause; }
  // Where a number read waits: whether a line is half typed.
  bool lineBegun() const { return editing_ && !editor_.line().empty(); }
  PromptKind prompt() const;
  std::string describe() const;

  // A redirected input has been read to its end.
  bool inputEnded() const { return numbers_.ended(); }

 private:
  struct Step;
  const std::vector<Step>& steps() const;
  void run(std::string& out);
  bool nextCode(int& code);
  bool nextLine(std::string& out);
  void applyCode(int code, std::string& out);
  bool runForm(std::string& out);
  void startForm(int form, std::string& out);
  void page(PauseKind kind, std::string& out);

  Place place_ = Place::kMenu;
  PauseKind pause_ = PauseKind::kInfo;
  int form_ = 0;              // 0..4 for a..e
  std::size_t step_ = 0;      // the step of the form in progress
  bool promptShown_ = false;  // its prompt is on the screen, the read is pending
  int loopIndex_ = 1;         // in a loop of sections or plates: 1..count
  int loopHalf_ = 0;          // 0 its first prompt, 1 its second
  int boundedBefore_ = 0;     // a bounded field's value before its prompt loop

  std::deque<KeyPress> keys_;                        // typed, not taken yet
  int heldBack_ = -1;                                // the second code of a key without a character
  static constexpr std::size_t kTerminalWidth = 80;  // the pseudo-terminal's
  LineEditor editor_;                                // the number line being edited
  bool editing_ = false;                             // a line has begun
  bool overwriteCursor_ = false;                     // the cursor shows overwrite mode
  LineHistory history_;                              // the lines entered so far
  std::size_t columnBefore_ = 0;                     // where the last output left the cursor

  JointInput input_;
  JointResults results_{};
  LineModel numbers_;
};

}  // namespace soak
