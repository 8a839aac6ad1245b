#include "line_editor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc_key_codes.h"

namespace {

constexpr int kInterruptKey = 3;  // Ctrl+C
constexpr int kEraseKey = 8;      // Backspace; the decoder turns 127 into 8
constexpr int kDeleteCode = 127;  // Ctrl+Backspace on a PC console
constexpr int kHomeKey = 1;       // Ctrl+A
constexpr int kEndKey = 5;        // Ctrl+E
constexpr int kKillRestKey = 11;  // Ctrl+K
constexpr int kKillLineKey = 21;  // Ctrl+U
constexpr int kKillWordKey = 23;  // Ctrl+W
constexpr int kEscape = 27;
constexpr int kTab = '\t';

constexpr std::size_t kTabStop = 8;
// Moves of up to this many columns are written as backspaces or as the text
// passed over, which every console understands and costs no more.
constexpr std::size_t kShortMove = 4;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void appendMove(std::size_t count, char direction, std::string& echo) {
  echo += "\x1b[";
  if (count != 1) echo += std::to_string(count);
  echo += direction;
}

}  // namespace

void LineEditor::begin(std::size_t startColumn, std::size_t width, const LineHistory* history) {
  width_ = width == 0 ? kDefaultWidth : width;
  start_ = startColumn % width_;
  history_ = history;
  line_.clear();
  cursor_ = 0;
  overwrite_ = false;  // every line starts inserting
  cellStart_.assign(1, 0);
  shown_.clear();
  shownCells_ = 0;
  at_ = 0;
  wrapPending_ = false;
  browse_ = 0;
  draft_.clear();
}

void LineEditor::setWidth(std::size_t width) {
  if (width == 0) width = kDefaultWidth;
  if (width == width_) return;
  width_ = width;
  start_ %= width_;
  // Tabs may take other widths now; the screen keeps what it shows.
  layoutFrom(0);
}

std::size_t LineEditor::characterStart(std::size_t pos) const {
  while (pos > 0 && pos < line_.size() && isContinuationByte(line_[pos])) --pos;
  return pos;
}

std::size_t LineEditor::nextCharacter(std::size_t pos) const {
  if (pos >= line_.size()) return line_.size();
  ++pos;
  while (pos < line_.size() && isContinuationByte(line_[pos])) ++pos;
  return pos;
}

// Columns of the characters from byte `pos` on (a character's start); those
// before it keep theirs. A Tab reaches the next tab stop of its row, or the
// row's end; a UTF-8 character takes one column.
void LineEditor::layoutFrom(std::size_t pos) {
  cellStart_.resize(line_.size() + 1);
  std::size_t cell = cellStart_[pos];
  for (std::size_t i = pos; i < line_.size(); ++i) {
    cellStart_[i] = cell;
    if (isContinuationByte(line_[i])) continue;
    if (line_[i] == '\t') {
      const std::size_t column = (start_ + cell) % width_;
      cell += std::min((column / kTabStop + 1) * kTabStop, width_) - column;
    } else {
      ++cell;
    }
  }
  cellStart_[line_.size()] = cell;
}

void LineEditor::setLine(std::string line, std::size_t cursor) {
  line_ = std::move(line);
  cursor_ = std::min(cursor, line_.size());
  // A cut that broke a character (a recalled line at the bound) drops its rest.
  std::size_t end = line_.size();
  while (end > 0 && isContinuationByte(line_[end - 1])) --end;
  if (end > 0 && end < line_.size()) {
    const auto lead = static_cast<unsigned char>(line_[end - 1]);
    const std::size_t need = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0xC0 && line_.size() - (end - 1) < need) line_.resize(end - 1);
  }
  cursor_ = characterStart(std::min(cursor_, line_.size()));
}

void LineEditor::insertCharacter(std::string_view text) {
  const std::size_t replaced =
      overwrite_ && cursor_ < line_.size() ? nextCharacter(cursor_) - cursor_ : 0;
  if (line_.size() - replaced + text.size() > kMaxLineBytes) return;
  line_.replace(cursor_, replaced, text);
  cursor_ += text.size();
}

// Up and Down: the line being typed is kept while older ones are shown.
void LineEditor::recall(std::size_t browse) {
  if (history_ == nullptr || browse > history_->size() || browse == browse_) return;
  if (browse_ == 0) draft_ = line_;
  browse_ = browse;
  std::string recalled(browse == 0 ? std::string_view(draft_) : history_->line(browse - 1));
  if (recalled.size() > kMaxLineBytes) recalled.resize(kMaxLineBytes);
  const std::size_t end = recalled.size();
  setLine(std::move(recalled), end);
}

// F3, as on the PC: the previous line's characters from the cursor's
// character position on take the place of the rest of this line.
void LineEditor::copyRestOfPrevious() {
  if (history_ == nullptr || history_->size() == 0) return;
  const std::string_view previous = history_->line(0);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < cursor_; ++i) characters += isContinuationByte(line_[i]) ? 0 : 1;
  std::size_t from = 0;
  for (; from < previous.size(); ++from) {
    if (isContinuationByte(previous[from])) continue;
    if (characters == 0) break;
    --characters;
  }
  if (from >= previous.size()) return;
  std::string copied = line_.substr(0, cursor_);
  copied.append(previous.substr(from, kMaxLineBytes - std::min(kMaxLineBytes, copied.size())));
  const std::size_t end = copied.size();
  setLine(std::move(copied), end);
}

LineEditor::Outcome LineEditor::take(const KeyEvent& key, std::string& echo) {
  const std::size_t before = cursor_;
  if (key.count == 2) {
    // Keys held with a modifier have codes of their own and are ignored whole.
    const std::optional<PcKey> pressed = plainPcKey(key.codes[0], key.codes[1]);
    if (!pressed) return Outcome::kEditing;
    switch (*pressed) {
      case PcKey::kLeft:
        cursor_ = characterStart(cursor_ == 0 ? 0 : cursor_ - 1);
        break;
      case PcKey::kRight:
        cursor_ = nextCharacter(cursor_);
        break;
      case PcKey::kHome:
        cursor_ = 0;
        break;
      case PcKey::kEnd:
        cursor_ = line_.size();
        break;
      case PcKey::kDelete:
        line_.erase(cursor_, nextCharacter(cursor_) - cursor_);
        break;
      case PcKey::kInsert:
        overwrite_ = !overwrite_;
        break;
      case PcKey::kUp:
        recall(browse_ + 1);
        break;
      case PcKey::kDown:
        if (browse_ > 0) recall(browse_ - 1);
        break;
      case PcKey::kF3:
        copyRestOfPrevious();
        break;
      default:
        return Outcome::kEditing;  // every other key without a character
    }
    refresh(echo);
    return Outcome::kEditing;
  }
  if (!key.hasCharacter()) return Outcome::kEditing;
  const int code = key.codes[0];
  if (code == '\r' || code == '\n') {
    // The whole line is read, wherever the cursor is: the line end after it.
    cursor_ = line_.size();
    refresh(echo);
    echo += '\n';
    wrapPending_ = false;
    return Outcome::kLineDone;
  }
  if (code == kInterruptKey) return Outcome::kInterrupt;
  if (code == kEraseKey || code == kDeleteCode) {
    if (cursor_ > 0) {
      cursor_ = characterStart(cursor_ - 1);
      line_.erase(cursor_, before - cursor_);
    }
  } else if (code == kKillLineKey || code == kEscape) {
    line_.clear();
    cursor_ = 0;
  } else if (code == kKillWordKey) {
    // A word as the terminal's line mode takes it: blanks, then non-blanks.
    std::size_t from = cursor_;
    while (from > 0 && isBlank(line_[from - 1])) --from;
    while (from > 0 && !isBlank(line_[from - 1])) --from;
    line_.erase(from, cursor_ - from);
    cursor_ = from;
  } else if (code == kKillRestKey) {
    line_.resize(cursor_);
  } else if (code == kHomeKey) {
    cursor_ = 0;
  } else if (code == kEndKey) {
    cursor_ = line_.size();
  } else if (code < 0x20 && code != kTab) {
    return Outcome::kEditing;  // every other control key, Ctrl+D among them
  } else {
    if (key.textSize == 0) return Outcome::kEditing;
    insertCharacter({key.text, key.textSize});
  }
  refresh(echo);
  return Outcome::kEditing;
}

void LineEditor::reprint(std::string& echo) {
  shown_.clear();
  shownCells_ = 0;
  at_ = 0;
  wrapPending_ = false;
  refresh(echo);
}

// Writes the cells from the first character that differs from what the
// screen shows to the end (and blanks over what the line no longer takes),
// then puts the cursor in place.
void LineEditor::refresh(std::string& echo) {
  const std::size_t common = std::min(shown_.size(), line_.size());
  // Typing and erasing at the end leave the common part as it was: one
  // memcmp then, rather than a loop over a line of up to 4095 bytes per key.
  std::size_t same = std::memcmp(shown_.data(), line_.data(), common) == 0 ? common : 0;
  while (same < common && shown_[same] == line_[same]) ++same;
  same = characterStart(same);
  layoutFrom(same);
  const std::size_t cells = cellStart_[line_.size()];
  const bool erasedAtEnd = same == line_.size() && cursor_ == same && at_ == shownCells_ &&
                           !wrapPending_ &&
                           (start_ + cells) / width_ == (start_ + shownCells_) / width_;
  if (erasedAtEnd && shownCells_ > cells) {
    // As a terminal's line mode rubs out: back, blank, back, column by column.
    for (std::size_t k = cells; k < shownCells_; ++k) echo += "\b \b";
    shown_ = line_;
    shownCells_ = cells;
    at_ = cells;
  } else if (same < line_.size() || same < shown_.size()) {
    moveTo(cellStart_[same], echo);
    writeCells(cellStart_[same], cells, echo);
    if (shownCells_ > cells) {
      // Past a row's end a terminal wraps at the next character by itself.
      echo.append(shownCells_ - cells, ' ');
      at_ = shownCells_;
      wrapPending_ = (start_ + at_) % width_ == 0;
    }
    shown_ = line_;
    shownCells_ = cells;
  }
  moveTo(cellStart_[cursor_], echo);
}

// Writes the line's cells [from, to); the console's cursor is at `from`.
void LineEditor::writeCells(std::size_t from, std::size_t to, std::string& echo) {
  if (from >= to) return;
  auto i = static_cast<std::size_t>(
      std::upper_bound(cellStart_.begin(), cellStart_.end() - 1, from) - cellStart_.begin() - 1);
  i = characterStart(i);
  while (i < line_.size() && cellStart_[i] < to) {
    const std::size_t next = nextCharacter(i);
    if (line_[i] == '\t') {
      echo.append(std::min(cellStart_[next], to) - std::max(cellStart_[i], from), ' ');
    } else {
      echo.append(line_, i, next - i);
    }
    i = next;
  }
  at_ = to;
  wrapPending_ = (start_ + at_) % width_ == 0;
}

// A row filled to its end: the console's cursor goes to the next row now, so
// that the moves that follow start from a place every console agrees on.
void LineEditor::settleWrap(std::string& echo) {
  if (!wrapPending_) return;
  echo += " \b";
  wrapPending_ = false;
}

void LineEditor::moveTo(std::size_t cell, std::string& echo) {
  if (cell == at_) return;
  settleWrap(echo);
  const std::size_t fromRow = (start_ + at_) / width_;
  const std::size_t toRow = (start_ + cell) / width_;
  const std::size_t fromColumn = (start_ + at_) % width_;
  const std::size_t toColumn = (start_ + cell) % width_;
  if (fromRow == toRow && cell > at_ && cell - at_ <= kShortMove) {
    writeCells(at_, cell, echo);
    return;
  }
  if (toRow < fromRow) appendMove(fromRow - toRow, 'A', echo);
  if (toRow > fromRow) appendMove(toRow - fromRow, 'B', echo);
  if (toColumn < fromColumn) {
    if (fromColumn - toColumn <= kShortMove) {
      echo.append(fromColumn - toColumn, '\b');
    } else {
      appendMove(fromColumn - toColumn, 'D', echo);
    }
  } else if (toColumn > fromColumn) {
    appendMove(toColumn - fromColumn, 'C', echo);
  }
  at_ = cell;
}
