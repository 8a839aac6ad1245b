#include "line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_stream.h"

namespace {

// The typed bytes, all at hand at once, as a console would deliver them.
class TypedAtOnce final : public ConsoleBytes {
 public:
  explicit TypedAtOnce(std::string bytes) : bytes_(std::move(bytes)) {}

  std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int) override {
    if (pos_ == bytes_.size()) return kGone;
    const std::size_t count = std::min(capacity, bytes_.size() - pos_);
    std::copy_n(bytes_.data() + pos_, count, buffer);
    pos_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

struct Edited {
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  std::string line;
  std::string echo;
  std::string left;  // the keys after the outcome, still in the stream
};

// Feeds typed bytes through the key stream into the editor until the line is
// done, interrupted, or the bytes run out.
Edited edit(const std::string& typed) {
  TypedAtOnce bytes(typed);
  KeyStream stream;
  LineEditor editor;
  Edited result;
  KeyEvent key;
  while (result.outcome == LineEditor::Outcome::kEditing && stream.next(bytes, key)) {
    result.outcome = editor.take(key, result.echo);
  }
  result.line = std::string(editor.line());
  while (stream.next(bytes, key)) {
    result.left += key.count == 2 ? std::string("<key>") : std::string(key.text, key.textSize);
  }
  return result;
}

struct Row {
  const char* name;
  std::string typed;
  std::string line;
  std::string echo;
  std::string left;
};

using Outcome = LineEditor::Outcome;

const std::vector<Row> kDoneRows = {
    {"digits and Enter (CR)", "16\r", "16", "16\n", ""},
    {"Enter as LF (Ctrl+J)", "2.5\n", "2.5", "2.5\n", ""},
    {"empty line", "\r", "", "\n", ""},
    {"nothing beyond the line end is taken", "12\r34\rw", "12", "12\n", "34\rw"},
    {"erase the last character (127)", "125\x7f\r", "12", "125\b \b\n", ""},
    {"erase as Ctrl+H", "12\b3\r", "13", "12\b \b3\n", ""},
    {"erase on an empty line shows nothing",
     "\x7f\x7f"
     "7\r",
     "7", "7\n", ""},
    {"erase a UTF-8 character whole", "1\xc3\xa4\x7f\r", "1", "1\xc3\xa4\b \b\n", ""},
    {"erase a three-byte character whole", "\xe2\x82\xac\x7f\r", "", "\xe2\x82\xac\b \b\n", ""},
    {"Ctrl+U removes the whole line",
     "123\x15"
     "4\r",
     "4", "123\b \b\b \b\b \b4\n", ""},
    {"Tab is kept and echoed", "\t5\r", "\t5", "\t5\n", ""},
    {"Ctrl+D is ignored",
     "\x04"
     "8\r",
     "8", "8\n", ""},
    {"other control keys are ignored",
     "\x01\x02\x1a"
     "9\r",
     "9", "9\n", ""},
    {"a function key is ignored whole", "1\x1b[21~2\r", "12", "12\n", ""},
    {"cursor keys are ignored whole", "\x1b[D\x1bOA3\r", "3", "3\n", ""},
    {"a comma stays in the line", "12,5\r", "12,5", "12,5\n", ""},
    {"a key after the line stays for the next read", "1\r\x1b[21~", "1", "1\n", "<key>"},
};

TEST(LineEditor, CompletedLines) {
  for (const Row& row : kDoneRows) {
    SCOPED_TRACE(row.name);
    const Edited edited = edit(row.typed);
    EXPECT_EQ(Outcome::kLineDone, edited.outcome);
    EXPECT_EQ(row.line, edited.line);
    EXPECT_EQ(row.echo, edited.echo);
    EXPECT_EQ(row.left, edited.left);
  }
}

TEST(LineEditor, CtrlCInterruptsAndLeavesTheRest) {
  const Edited edited = edit(
      "12\x03"
      "4\r");
  EXPECT_EQ(Outcome::kInterrupt, edited.outcome);
  EXPECT_EQ("12", edited.echo);
  EXPECT_EQ("4\r", edited.left);
}

// A terminal's line held 4095 characters; what is typed beyond is ignored,
// also a character that no longer fits whole.
TEST(LineEditor, LineIsBoundedAt4095Bytes) {
  const std::string full(LineEditor::kMaxLine, '7');
  const Edited edited = edit(full + "8\xc3\xa4\r");
  EXPECT_EQ(Outcome::kLineDone, edited.outcome);
  EXPECT_EQ(full, edited.line);
  EXPECT_EQ(full + "\n", edited.echo);

  const std::string almost(LineEditor::kMaxLine - 1, '7');
  const Edited edged = edit(almost + "\xc3\xa4" + "9\r");
  EXPECT_EQ(almost + "9", edged.line);

  // Erasing makes room again.
  const Edited erased = edit(full + "\x7f" + "5\r");
  EXPECT_EQ(std::string(LineEditor::kMaxLine - 1, '7') + "5", erased.line);
}

}  // namespace
