#pragma once

// What the program's number reads take, stated independently of it: the
// rules of scanf's "%lf" and "%d" (white space skipped across lines,
// characters taken while they still fit a number, the rest of a line
// discarded after a failed read) over the lines the user completed on the
// terminal, or over a redirected standard input.

#include <memory>
#include <string>
#include <string_view>

namespace soak {

// The longest line, on the terminal (more is ignored) and in a redirected
// input (a longer one counts as several lines of this length).
inline constexpr std::size_t kMaxLine = 4095;

class LineModel {
 public:
  // Lines typed on the terminal, none yet.
  LineModel() = default;
  // All of a redirected standard input: there at once, and then it ends.
  explicit LineModel(const std::string& redirected);

  // A line the terminal's user completed, without its line end.
  void addLine(std::string_view line);

  enum class Outcome {
    kWaits,   // on the terminal: nothing but white space so far, a line is needed
    kStored,  // the field holds the number read
    kFailed,  // no digit: the field is unchanged
  };
  // A read that waits has taken only white space; it is made again once the
  // next line has come.
  Outcome readReal(double& field);
  Outcome readInt(int& field);

  bool redirected() const { return redirected_ != nullptr; }
  // A redirected input has been read to its end.
  bool ended() const { return ended_; }

 private:
  std::string_view text() const { return redirected_ ? *redirected_ : typed_; }
  bool skipWhiteSpace();  // false: the characters ran out
  Outcome takeNumber(bool real, std::string& taken);
  void discardRestOfLine();

  // Redirected text with a line end after every kMaxLine bytes without one,
  // shared between copies of a model.
  std::shared_ptr<const std::string> redirected_;
  std::string typed_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

}  // namespace soak
