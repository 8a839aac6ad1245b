#pragma once

// A model of the calculator that says, for each key or typed line, exactly
// what the program must write and where it waits next: the menu, a pause, or
// a number prompt of a form. It holds its own joint (the start-up values,
// changed only by what the entries store), reads the typed characters by the
// line channel's rules (white space across lines, characters taken while they
// fit, the rest of a failed line discarded, redirected input that ends), and
// builds the pages with the program's texts, number form and calculation, so
// a value that no entry asked to change shows as a difference on the screen.

#include <string>
#include <string_view>
#include <vector>

#include "joint/joint.h"

namespace soak {

enum class Place { kMenu, kPause, kPrompt, kEnded };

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

// The characters a number read meets: typed lines not read yet, or all of a
// redirected input.
class LineModel {
 public:
  // Redirected input is all there at once and then ends; a terminal waits.
  LineModel(bool redirected, std::string text)
      : redirected_(redirected), pending_(std::move(text)) {}

  void addLine(std::string_view line) { (pending_ += line) += '\n'; }
  // Nothing left to read: a read on a terminal would wait now.
  bool exhausted() const;

  enum class Outcome { kWaits, kStored, kFailed };
  // A read that waits has taken nothing but white space and is tried again
  // when the next line comes.
  Outcome readReal(double& field);
  Outcome readInt(int& field);
  bool ended() const { return ended_; }

 private:
  bool skipWhiteSpace();  // false: the characters ran out
  // Skips white space and takes what a read would take; kStored when it holds a digit.
  Outcome takeNumber(bool real, std::string& taken);
  void discardRestOfLine();

  bool redirected_;
  std::string pending_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

class DialogueModel {
 public:
  // `redirectedInput`: the whole of a redirected standard input.
  DialogueModel();
  explicit DialogueModel(std::string redirectedInput);

  Place place() const { return place_; }
  bool awaitsKey() const { return place_ == Place::kMenu || place_ == Place::kPause; }
  PromptKind prompt() const;
  std::string describe() const;

  // What the program writes at start, after the key codes, after a typed line
  // (as the terminal hands it over, without its line end).
  std::string start();
  std::string pressKeys(const std::vector<int>& codes);
  std::string typeLine(std::string_view line);

  // Whether these codes, pressed now, end the program.
  bool wouldQuit(const std::vector<int>& codes) const;

  // A redirected input has been read to its end.
  bool inputEnded() const { return line_.ended(); }

 private:
  struct Step;
  const std::vector<Step>& steps() const;
  void applyCode(int code, std::string& out);
  void runForm(std::string& out);
  void page(PauseKind kind, std::string& out);

  Place place_ = Place::kMenu;
  PauseKind pause_ = PauseKind::kInfo;
  int form_ = 0;              // 0..4 for a..e
  std::size_t step_ = 0;      // the step of the form in progress
  bool promptShown_ = false;  // its prompt is on the screen, the read is pending
  int loopIndex_ = 1;         // in a loop of sections or plates: 1..count
  int loopHalf_ = 0;          // 0 its first prompt, 1 its second
  int boundedBefore_ = 0;     // a bounded field's value before its prompt loop

  JointInput input_;
  JointResults results_{};
  LineModel line_;
};

}  // namespace soak
