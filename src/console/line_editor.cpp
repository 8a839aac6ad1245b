#include "line_editor.h"

namespace {

constexpr int kInterruptKey = 3;  // Ctrl+C
constexpr int kEraseKey = 8;      // Backspace; the decoder turns 127 into 8
constexpr int kDeleteCode = 127;  // Ctrl+Backspace on a PC console
constexpr int kKillLineKey = 21;  // Ctrl+U
constexpr int kTab = '\t';

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

LineEditor::Outcome LineEditor::take(const KeyEvent& key, std::string& echo) {
  // Function and cursor keys have no character and no place in a line.
  if (!key.hasCharacter()) return Outcome::kEditing;
  const int code = key.codes[0];
  if (code == '\r' || code == '\n') {
    echo += '\n';
    return Outcome::kLineDone;
  }
  if (code == kInterruptKey) return Outcome::kInterrupt;
  if (code == kEraseKey || code == kDeleteCode) {
    eraseLastCharacter(echo);
    return Outcome::kEditing;
  }
  if (code == kKillLineKey) {
    while (!line_.empty()) eraseLastCharacter(echo);
    return Outcome::kEditing;
  }
  // Every other control key, Ctrl+D and a lone Escape among them, is ignored.
  if (code < 0x20 && code != kTab) return Outcome::kEditing;
  if (key.textSize == 0 || line_.size() + key.textSize > kMaxLine) return Outcome::kEditing;
  line_.append(key.text, key.textSize);
  echo.append(key.text, key.textSize);
  return Outcome::kEditing;
}

// A UTF-8 character goes as a whole; on the screen it took one column.
void LineEditor::eraseLastCharacter(std::string& echo) {
  if (line_.empty()) return;
  while (line_.size() > 1 && isContinuationByte(line_.back())) line_.pop_back();
  line_.pop_back();
  echo += "\b \b";
}
