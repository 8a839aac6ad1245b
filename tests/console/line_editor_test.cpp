#include "console_parts/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_parts/key_stream.h"
#include "scripted_bytes.h"
#include "terminal_grid.h"

namespace {

// The typed bytes as a console delivers them: all at hand at once, but for
// a pause after each lone Escape (kPause in the text), where a short wait
// finds nothing.
const std::string kPause = std::string("\0", 1);

// The reads of a console that has all of `typed` at hand at once.
support::ScriptedBytes typedAtOnce(const std::string& typed) {
  std::vector<std::string> reads;
  std::size_t from = 0;
  for (std::size_t pause; (pause = typed.find('\0', from)) != std::string::npos; from = pause + 1) {
    reads.push_back(typed.substr(from, pause - from));
    reads.push_back(support::kPause);
  }
  reads.push_back(typed.substr(from));
  return support::ScriptedBytes(std::move(reads));
}

using Outcome = LineEditor::Outcome;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Edited {
  Outcome outcome = Outcome::kEditing;
  std::string line;
  std::string echo;
  std::string left;  // the keys after the outcome, still in the stream
  std::size_t cursor = 0;
};

struct Place {
  std::size_t width = 80;
  std::size_t start = 0;
  std::vector<std::string> history;  // oldest first
};

// Feeds typed bytes through the key stream into the editor until the line is
// done, interrupted, or the bytes run out. After every key the editor's echo
// so far, played on a grid, must show exactly the line, with the cursor where
// the editor has it.
Edited edit(const std::string& typed, const Place& place = {}) {
  support::ScriptedBytes bytes = typedAtOnce(typed);
  KeyStream stream;
  LineHistory history;
  for (const std::string& line : place.history) history.add(line);
  LineEditor editor;
  editor.begin(place.start, place.width, &history);
  TerminalGrid grid(place.width, place.start);
  Edited result;
  KeyEvent key;
  while (result.outcome == Outcome::kEditing && stream.next(bytes, key)) {
    std::string echo;
    result.outcome = editor.take(key, echo);
    result.echo += echo;
    if (!grid.play(echo)) {
      ADD_FAILURE() << grid.error()
                    << " in the echo so far: " << testing::PrintToString(result.echo);
      break;
    }
    EXPECT_EQ(trimmed(expectedCells(editor.line(), place.start, place.width)),
              trimmed(grid.fromStart()))
        << "after the echo " << testing::PrintToString(result.echo);
    if (result.outcome == Outcome::kEditing) {
      EXPECT_EQ(editor.cursorCell(), grid.cursorCell())
          << "after the echo " << testing::PrintToString(result.echo);
    }
  }
  EXPECT_EQ(result.outcome == Outcome::kLineDone, grid.lineEnded());
  result.line = std::string(editor.line());
  result.cursor = editor.cursorCell();
  while (stream.next(bytes, key)) {
    result.left += key.count == 2 ? std::string("<key>") : std::string(key.text, key.textSize);
  }
  return result;
}

// Keys as an xterm sends them.
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kInsert = "\x1b[2~";
const std::string kDelete = "\x1b[3~";
const std::string kF3 = "\x1bOR";
const std::string kBackspace = "\x7f";

// The echo of the keys a plain line takes is the terminal's line mode's, byte
// for byte: the transcripts of earlier versions show it.
struct EchoRow {
  const char* name;
  std::string typed;
  std::string line;
  std::string echo;
  std::string left;
};

const std::vector<EchoRow> kEchoRows = {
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
    {"erase sharp s whole", "2\xc3\x9f\x7f\r", "2", "2\xc3\x9f\b \b\n", ""},
    {"erase e acute whole",
     "\xc3\xa9\x7f"
     "5\r",
     "5", "\xc3\xa9\b \b5\n", ""},
    // Four bytes, one column: one Backspace takes all of it.
    {"erase an emoji whole", "3\xf0\x9f\x98\x80\x7f\r", "3", "3\xf0\x9f\x98\x80\b \b\n", ""},
    {"Ctrl+U removes the whole line",
     "123\x15"
     "4\r",
     "4", "123\b \b\b \b\b \b4\n", ""},
    {"a Tab is shown as blanks to the tab stop", "\t5\r", "\t5", "        5\n", ""},
    {"Backspace rubs out a Tab by its columns",
     "1\t\x7f"
     "2\r",
     "12", "1       \b \b\b \b\b \b\b \b\b \b\b \b\b \b2\n", ""},
    {"Ctrl+D is ignored",
     "\x04"
     "8\r",
     "8", "8\n", ""},
    {"other control keys are ignored",
     "\x02\x0f\x1a"
     "9\r",
     "9", "9\n", ""},
    {"a function key is ignored whole", "1\x1b[21~2\r", "12", "12\n", ""},
    {"Up with nothing entered before shows nothing", kUp + "3\r", "3", "3\n", ""},
    {"a comma stays in the line", "12,5\r", "12,5", "12,5\n", ""},
    {"a key after the line stays for the next read", "1\r\x1b[21~", "1", "1\n", "<key>"},
};

TEST(LineEditor, EchoesAsTheTerminalsLineModeDid) {
  for (const EchoRow& row : kEchoRows) {
    SCOPED_TRACE(row.name);
    const Edited edited = edit(row.typed);
    EXPECT_EQ(Outcome::kLineDone, edited.outcome);
    EXPECT_EQ(row.line, edited.line);
    EXPECT_EQ(row.echo, edited.echo);
    EXPECT_EQ(row.left, edited.left);
  }
}

// The decoder hands Backspace over as 8; 127 comes straight from a PC
// console (Ctrl+Backspace) and erases as well.
TEST(LineEditor, Code127FedDirectlyErases) {
  LineEditor editor;
  editor.begin(0, 80);
  std::string echo;
  for (const char c : std::string("125")) {
    KeyEvent key;
    key.codes[0] = static_cast<unsigned char>(c);
    key.count = 1;
    key.text[0] = c;
    key.textSize = 1;
    editor.take(key, echo);
  }
  KeyEvent erase;
  erase.codes[0] = 127;
  erase.count = 1;
  EXPECT_EQ(LineEditor::Outcome::kEditing, editor.take(erase, echo));
  EXPECT_EQ("12", editor.line());
  EXPECT_EQ("125\b \b", echo);
}

// Every row is checked on the grid after every key (edit() does that); the
// table says what line is completed.
struct Row {
  const char* name;
  std::string typed;
  std::string line;
  Place place = {};
};

const Place kAfterPrompt{80, 16, {}};  // after "Nenndur. d[mm]= "
const Place kNarrow{10, 3, {}};
const Place kWithHistory{80, 16, {"16", "2", "42.5"}};

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::vector<Row> kRows = {
    // The two Tab cases a newcomer met: the screen showed another number.
    {"Tab, Backspace after the prompt",
     "1\t\x7f"
     "2\r",
     "12", kAfterPrompt},
    {"Tab, x, Ctrl+U",
     "16\tx\x15"
     "7\r",
     "7", kAfterPrompt},
    {"Tabs at start column 3", "\t1\t\t2\r", "\t1\t\t2", {80, 3, {}}},
    {"Tab at start column 7 takes one column", "\t" + kBackspace + "\t\r", "\t", {80, 7, {}}},
    {"Tab near a row's end takes the rest of it", "1234\t5\r", "1234\t5", kNarrow},
    {"a Tab before the cursor grows when text goes in before it", "1\t2" + kHome + "abcdefg\r",
     "abcdefg1\t2", kAfterPrompt},
    {"Ctrl+W erases a Tab with its word",
     "12\t34\x17\x17"
     "5\r",
     "5", kAfterPrompt},
    // Moving and editing in the middle.
    {"Left and insert", "15" + kLeft + "2\r", "125", kAfterPrompt},
    {"Home and insert", "25" + kHome + "1\r", "125", kAfterPrompt},
    {"Ctrl+A and Ctrl+E",
     "25\x01"
     "1\x05"
     "0\r",
     "1250", kAfterPrompt},
    {"End after Home", "12" + kHome + kEnd + "3\r", "123", kAfterPrompt},
    {"Right moves over one character", "123" + kHome + kRight + kRight + "x\r", "12x3",
     kAfterPrompt},
    {"Right at the end does nothing", "1" + kRight + kRight + "2\r", "12", kAfterPrompt},
    {"Left at the start does nothing", kLeft + "1" + kLeft + kLeft + "2\r", "21", kAfterPrompt},
    {"Delete takes the character under the cursor", "1x23" + kHome + kRight + kDelete + "\r", "123",
     kAfterPrompt},
    {"Delete at the end does nothing", "12" + kDelete + "\r", "12", kAfterPrompt},
    {"Backspace in the middle", "1x2" + kLeft + kBackspace + "\r", "12", kAfterPrompt},
    {"Backspace at the start does nothing", "12" + kHome + kBackspace + "\r", "12", kAfterPrompt},
    {"Ctrl+K takes the rest", "12345" + kLeft + kLeft + kLeft + "\x0b\r", "12", kAfterPrompt},
    {"Ctrl+W takes the word before the cursor",
     "1 23 45\x17\x17"
     "6\r",
     "1 6", kAfterPrompt},
    {"Ctrl+W in the middle", "12 34" + kLeft + "\x17\r", "12 4", kAfterPrompt},
    {"Enter in the middle reads the whole line", "123" + kHome + "\r", "123", kAfterPrompt},
    {"UTF-8 moved over and deleted whole",
     "1\xc3\xa4\xe2\x82\xac"
     "2" +
         kLeft + kLeft + kBackspace + kDelete + "\r",
     "12", kAfterPrompt},
    // Escape and Ctrl+U clear, wherever the cursor is.
    {"Escape clears the line", "123" + kLeft + "\x1b" + kPause + "\x1b" + kPause + "7\r", "7",
     kAfterPrompt},
    {"Ctrl+U in the middle clears the line",
     "123" + kLeft +
         "\x15"
         "7\r",
     "7", kAfterPrompt},
    // Insert and overwrite.
    {"Insert overwrites", "123" + kHome + kInsert + "9\r", "923", kAfterPrompt},
    {"overwrite at the end appends", "12" + kInsert + "3\r", "123", kAfterPrompt},
    {"Insert twice inserts again", "13" + kLeft + kInsert + kInsert + "2\r", "123", kAfterPrompt},
    {"overwrite a Tab with a character", "\t1" + kHome + kInsert + "2\r", "21", kAfterPrompt},
    {"overwrite a character with a Tab", "123" + kHome + kInsert + "\t\r", "\t23", kAfterPrompt},
    {"overwrite a UTF-8 character",
     "\xc3\xa4"
     "1" +
         kHome + kInsert + "2\r",
     "21", kAfterPrompt},
    // History.
    {"Up recalls the newest line", kUp + "\r", "42.5", kWithHistory},
    {"Up twice the one before", kUp + kUp + "\r", "2", kWithHistory},
    {"Up stops at the oldest", kUp + kUp + kUp + kUp + kUp + "\r", "16", kWithHistory},
    {"Down goes back to newer lines", kUp + kUp + kUp + kDown + "\r", "2", kWithHistory},
    {"Down past the newest gives the line being typed", "7" + kUp + kUp + kDown + kDown + "8\r",
     "78", kWithHistory},
    {"Down without Up does nothing", "5" + kDown + "\r", "5", kWithHistory},
    {"a recalled line is edited", kUp + kBackspace + "7\r", "42.7", kWithHistory},
    {"a short recalled line erases a longer one", "123456789" + kUp + kUp + "\r", "2",
     kWithHistory},
    {"F3 brings back the previous line", kF3 + "\r", "42.5", kWithHistory},
    {"F3 brings back the rest from the cursor on", "43" + kF3 + "\r", "43.5", kWithHistory},
    {"F3 with the cursor past the previous line's end does nothing", "12345" + kF3 + "\r", "12345",
     kWithHistory},
    {"F3 in the middle replaces the rest", "9999" + kLeft + kLeft + kLeft + kF3 + "\r", "92.5",
     kWithHistory},
    {"F3 with nothing entered before does nothing", "1" + kF3 + "\r", "1", kAfterPrompt},
    // Long lines: rows of 10 columns and of 80.
    {"two rows of 10", "123456789012\r", "123456789012", kNarrow},
    {"a line ending at a row's end", "1234567\r", "1234567", kNarrow},
    {"Home across two rows", "123456789012" + kHome + "x\r", "x123456789012", kNarrow},
    {"Left across a row boundary", "12345678" + kLeft + kLeft + "x\r", "123456x78", kNarrow},
    {"Right across a row boundary", "12345678" + kHome + repeated(kRight, 7) + "x\r", "1234567x8",
     kNarrow},
    {"Backspace across a row boundary", "12345678" + kBackspace + kBackspace + "9\r", "1234569",
     kNarrow},
    {"Backspace at a full row's end", "1234567" + kBackspace + "\r", "123456", kNarrow},
    {"insert at the start of three rows", "1234567890123456789012" + kHome + "ab\r",
     "ab1234567890123456789012", kNarrow},
    {"delete at the start of three rows",
     "1234567890123456789012" + kHome + kDelete + kDelete + "\r", "34567890123456789012", kNarrow},
    {"Escape clears three rows", "1234567890123456789012" + kLeft + "\x1b" + kPause + "5\r", "5",
     kNarrow},
    {"history recall over two rows", kUp + kHome + "1\r", "142.5", {10, 8, {"42.5"}}},
    {"Tabs across rows of 10", "\t\t\t1" + kHome + "2\r", "2\t\t\t1", {10, 0, {}}},
    {"a long line on 80 columns",
     repeated("1234567890", 17) + kHome + kDelete + kEnd + kLeft + "x\r",
     "234567890" + repeated("1234567890", 15) + "123456789x0", kAfterPrompt},
    {"three rows of 80, edited in the first",
     repeated("1234567890", 20) + kHome + kRight + kInsert + "ab\r",
     "1ab4567890" + repeated("1234567890", 19),
     {80, 0, {}}},
};

TEST(LineEditor, GridShowsTheLine) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const Edited edited = edit(row.typed, row.place);
    EXPECT_EQ(Outcome::kLineDone, edited.outcome);
    EXPECT_EQ(row.line, edited.line);
  }
}

TEST(LineEditor, InsertModeStartsEveryLine) {
  LineEditor editor;
  editor.begin(0, 80);
  std::string echo;
  KeyEvent insert;
  insert.count = 2;
  insert.codes[0] = 224;
  insert.codes[1] = 82;
  editor.take(insert, echo);
  editor.clear();
  KeyEvent one;
  one.count = 1;
  one.codes[0] = '1';
  one.text[0] = '1';
  one.textSize = 1;
  editor.take(one, echo);
  KeyEvent home = insert;
  home.codes[1] = 71;
  editor.take(home, echo);
  KeyEvent two = one;
  two.codes[0] = two.text[0] = '2';
  editor.take(two, echo);
  EXPECT_EQ("21", editor.line());
}

TEST(LineEditor, HistoryKeepsARepeatOnceAndAHundredAtMost) {
  LineHistory history;
  history.add("1");
  history.add("1");
  history.add("");
  history.add("2");
  history.add("1");
  ASSERT_EQ(3u, history.size());
  EXPECT_EQ("1", history.line(0));
  EXPECT_EQ("2", history.line(1));
  for (int i = 0; i < 150; ++i) history.add(std::to_string(i));
  ASSERT_EQ(LineHistory::kMaxLines, history.size());
  EXPECT_EQ("149", history.line(0));
  EXPECT_EQ("50", history.line(99));
}

// The screen keeps what it showed when the width changes; from then on the
// rows are the new width's. The reprint draws the whole line again.
TEST(LineEditor, ReprintDrawsTheLineWithTheCursorInPlace) {
  const Edited typed = edit("12\t34" + kLeft + kLeft, kAfterPrompt);
  support::ScriptedBytes bytes = typedAtOnce("12\t34" + kLeft + kLeft);
  KeyStream stream;
  LineEditor editor;
  editor.begin(16, 80);
  std::string echo;
  KeyEvent key;
  while (stream.next(bytes, key)) editor.take(key, echo);
  std::string again;
  editor.reprint(again);
  TerminalGrid grid(80, 16);
  ASSERT_TRUE(grid.play(again)) << grid.error();
  EXPECT_EQ(trimmed(expectedCells("12\t34", 16, 80)), trimmed(grid.fromStart()));
  EXPECT_EQ(typed.cursor, grid.cursorCell());
}

TEST(LineEditor, CtrlCInterruptsAndLeavesTheRest) {
  const Edited edited = edit(
      "12\x03"
      "4\r");
  EXPECT_EQ(Outcome::kInterrupt, edited.outcome);
  EXPECT_EQ("12", edited.echo);
  EXPECT_EQ("4\r", edited.left);
}

// A middle edit of a long line rewrites from the cursor to the end, and
// a few bytes more to move back.
TEST(LineEditor, MiddleEditWritesTheRestAndAFewBytes) {
  const std::string line = repeated("1234567890", 30);
  support::ScriptedBytes bytes = typedAtOnce(line + repeated(kLeft, 150));
  KeyStream stream;
  LineEditor editor;
  editor.begin(16, 80);
  std::string echo;
  KeyEvent key;
  while (stream.next(bytes, key)) editor.take(key, echo);
  KeyEvent x;
  x.count = 1;
  x.codes[0] = x.text[0] = 'x';
  x.textSize = 1;
  echo.clear();
  editor.take(x, echo);
  EXPECT_LE(echo.size(), 151u + 16u);
}

// A terminal's line held 4095 characters; what is typed beyond is ignored,
// also a character that no longer fits whole.
TEST(LineEditor, LineIsBoundedAt4095Bytes) {
  const std::string full(kMaxLineBytes, '7');
  const Edited edited = edit(full + "8\xc3\xa4\r");
  EXPECT_EQ(Outcome::kLineDone, edited.outcome);
  EXPECT_EQ(full, edited.line);
  EXPECT_EQ(full + "\n", edited.echo);

  const std::string almost(kMaxLineBytes - 1, '7');
  const Edited edged = edit(almost + "\xc3\xa4" + "9\r");
  EXPECT_EQ(almost + "9", edged.line);

  // Erasing makes room again; overwriting at the bound takes the place of one.
  const Edited erased = edit(full + "\x7f" + "5\r");
  EXPECT_EQ(std::string(kMaxLineBytes - 1, '7') + "5", erased.line);
  const Edited overwritten = edit(full + kHome + kInsert + "5\r");
  EXPECT_EQ("5" + std::string(kMaxLineBytes - 1, '7'), overwritten.line);
}

}  // namespace
