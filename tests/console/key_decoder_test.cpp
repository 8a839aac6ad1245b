#include "key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "key_stream.h"

namespace {

// Key bytes as typed: each burst arrives at once, and between two bursts lies
// a pause longer than the Escape timeout.
class TypedBytes final : public ConsoleBytes {
 public:
  explicit TypedBytes(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

  std::ptrdiff_t read(unsigned char* buffer, std::size_t capacity, int timeoutMs) override {
    ++calls;
    while (burst_ < bursts_.size()) {
      const std::string& current = bursts_[burst_];
      if (pos_ < current.size()) {
        const std::size_t count = std::min(capacity, current.size() - pos_);
        std::memcpy(buffer, current.data() + pos_, count);
        pos_ += count;
        return static_cast<std::ptrdiff_t>(count);
      }
      if (timeoutMs >= 0 && !paused_) {
        paused_ = true;  // a timed wait sees the pause once
        return kTimedOut;
      }
      ++burst_;
      pos_ = 0;
      paused_ = false;
    }
    if (timeoutMs >= 0) return kTimedOut;
    exhausted = true;  // the reader would wait for ever here
    buffer[0] = 'Z';
    return 1;
  }

  bool allTaken() const {
    return burst_ == bursts_.size() ||
           (burst_ + 1 == bursts_.size() && pos_ == bursts_.back().size());
  }

  int calls = 0;
  bool exhausted = false;

 private:
  std::vector<std::string> bursts_;
  std::size_t burst_ = 0;
  std::size_t pos_ = 0;
  bool paused_ = false;
};

struct KeyRow {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<int> codes;  // what successive reads return
};

const std::vector<KeyRow> kKeys = {
    // Keys with a character.
    {"x", {"x"}, {120}},
    {"X", {"X"}, {88}},
    {"Enter", {"\r"}, {13}},
    {"Tab", {"\t"}, {9}},
    {"space", {" "}, {32}},
    {"Ctrl+A", {"\x01"}, {1}},
    {"Ctrl+C", {"\x03"}, {3}},
    {"Backspace", {"\x7f"}, {8}},
    {"Ctrl+H", {"\x08"}, {8}},
    {"a umlaut", {"\xc3\xa4"}, {228}},
    {"y with diaeresis, the last code", {"\xc3\xbf"}, {255}},
    {"no-break space", {"\xc2\xa0"}, {160}},
    {"euro sign, beyond 255: a question mark", {"\xe2\x82\xacz"}, {'?', 'z'}},
    {"emoji, four bytes: a question mark", {"\xf0\x9f\x98\x80z"}, {'?', 'z'}},
    {"stray continuation byte", {"\x80z"}, {'z'}},
    {"overlong form", {"\xc0\x80z"}, {'z'}},
    {"lead byte before a letter", {"\xc3z"}, {'z'}},
    {"lead byte cut off by a pause", {"\xc3", "b"}, {'b'}},
    {"several keys at once", {"ab\x1b[Ac"}, {'a', 'b', 224, 72, 'c'}},
    // Escape alone, and Escape before a byte that starts no sequence.
    {"lone Escape", {"\x1b", "x"}, {27, 'x'}},
    {"Alt+x", {"\x1bx"}, {27, 'x'}},
    {"Escape twice", {"\x1b\x1b"}, {27, 27}},
    {"Alt+[", {"\x1b["}, {27, '['}},
    {"Alt+O", {"\x1bO"}, {27, 'O'}},
    // Function keys.
    {"F1", {"\x1bOP"}, {0, 59}},
    {"F2", {"\x1bOQ"}, {0, 60}},
    {"F3", {"\x1bOR"}, {0, 61}},
    {"F4", {"\x1bOS"}, {0, 62}},
    {"F5", {"\x1b[15~"}, {0, 63}},
    {"F6", {"\x1b[17~"}, {0, 64}},
    {"F7", {"\x1b[18~"}, {0, 65}},
    {"F8", {"\x1b[19~"}, {0, 66}},
    {"F9", {"\x1b[20~"}, {0, 67}},
    {"F10", {"\x1b[21~"}, {0, 68}},
    {"F11", {"\x1b[23~"}, {224, 133}},
    {"F12", {"\x1b[24~"}, {224, 134}},
    {"Linux console F1", {"\x1b[[A"}, {0, 59}},
    {"Linux console F5", {"\x1b[[E"}, {0, 63}},
    {"rxvt F1", {"\x1b[11~"}, {0, 59}},
    {"rxvt F4", {"\x1b[14~"}, {0, 62}},
    {"Shift+F1", {"\x1b[1;2P"}, {0, 84}},
    {"Shift+F1, modifier after ESC O", {"\x1bO2P"}, {0, 84}},
    {"Alt+F2", {"\x1b[1;3Q"}, {0, 105}},
    {"Ctrl+F4, the a form", {"\x1b[1;5S"}, {0, 97}},
    {"Shift+F5", {"\x1b[15;2~"}, {0, 88}},
    {"Ctrl+F8, the e form", {"\x1b[19;5~"}, {0, 101}},
    {"Shift+F10", {"\x1b[21;2~"}, {0, 93}},
    {"Ctrl+F10, the compute letter g", {"\x1b[21;5~"}, {0, 103}},
    {"Alt+F10, the quit letter q", {"\x1b[21;3~"}, {0, 113}},
    {"Shift+F11", {"\x1b[23;2~"}, {224, 135}},
    {"Shift+F12", {"\x1b[24;2~"}, {224, 136}},
    {"Ctrl+F11", {"\x1b[23;5~"}, {224, 137}},
    {"Ctrl+F12", {"\x1b[24;5~"}, {224, 138}},
    {"Alt+F11", {"\x1b[23;3~"}, {224, 139}},
    {"Alt+F12", {"\x1b[24;3~"}, {224, 140}},
    {"Ctrl+Shift+F10 has no code", {"\x1b[21;6~z"}, {'z'}},
    // The cursor and editing block.
    {"Up", {"\x1b[A"}, {224, 72}},
    {"Down", {"\x1b[B"}, {224, 80}},
    {"Right", {"\x1b[C"}, {224, 77}},
    {"Left", {"\x1b[D"}, {224, 75}},
    {"Up, application mode", {"\x1bOA"}, {224, 72}},
    {"Down, application mode", {"\x1bOB"}, {224, 80}},
    {"Right, application mode", {"\x1bOC"}, {224, 77}},
    {"Left, application mode", {"\x1bOD"}, {224, 75}},
    {"Home", {"\x1b[H"}, {224, 71}},
    {"End", {"\x1b[F"}, {224, 79}},
    {"Home, application mode", {"\x1bOH"}, {224, 71}},
    {"End, application mode", {"\x1bOF"}, {224, 79}},
    {"Home, VT220", {"\x1b[1~"}, {224, 71}},
    {"End, VT220", {"\x1b[4~"}, {224, 79}},
    {"Home, rxvt", {"\x1b[7~"}, {224, 71}},
    {"End, rxvt", {"\x1b[8~"}, {224, 79}},
    {"Insert", {"\x1b[2~"}, {224, 82}},
    {"Delete", {"\x1b[3~"}, {224, 83}},
    {"PgUp", {"\x1b[5~"}, {224, 73}},
    {"PgDn", {"\x1b[6~"}, {224, 81}},
    {"Shift+Up keeps the plain code", {"\x1b[1;2A"}, {224, 72}},
    {"Shift+Delete keeps the plain code", {"\x1b[3;2~"}, {224, 83}},
    {"Ctrl+Left", {"\x1b[1;5D"}, {224, 115}},
    {"Ctrl+Right", {"\x1b[1;5C"}, {224, 116}},
    {"Ctrl+End", {"\x1b[1;5F"}, {224, 117}},
    {"Ctrl+PgDn", {"\x1b[6;5~"}, {224, 118}},
    {"Ctrl+Home", {"\x1b[1;5H"}, {224, 119}},
    {"Ctrl+PgUp", {"\x1b[5;5~"}, {224, 132}},
    {"Ctrl+Up", {"\x1b[1;5A"}, {224, 141}},
    {"Ctrl+Down", {"\x1b[1;5B"}, {224, 145}},
    {"Ctrl+Insert", {"\x1b[2;5~"}, {224, 146}},
    {"Ctrl+Delete", {"\x1b[3;5~"}, {224, 147}},
    {"Alt+Home", {"\x1b[1;3H"}, {224, 151}},
    {"Alt+Up", {"\x1b[1;3A"}, {224, 152}},
    {"Alt+PgUp", {"\x1b[5;3~"}, {224, 153}},
    {"Alt+Left", {"\x1b[1;3D"}, {224, 155}},
    {"Alt+Right", {"\x1b[1;3C"}, {224, 157}},
    {"Alt+End", {"\x1b[1;3F"}, {224, 159}},
    {"Alt+Down", {"\x1b[1;3B"}, {224, 160}},
    {"Alt+PgDn", {"\x1b[6;3~"}, {224, 161}},
    {"Alt+Insert", {"\x1b[2;3~"}, {224, 162}},
    {"Alt+Delete", {"\x1b[3;3~"}, {224, 163}},
    {"Ctrl+Shift+Up counts as Ctrl", {"\x1b[1;6A"}, {224, 141}},
    {"Ctrl+Alt+Delete counts as Ctrl", {"\x1b[3;7~"}, {224, 147}},
    // Sequences of no key are read to their end and skipped.
    {"unknown number", {"\x1b[99~z"}, {'z'}},
    {"private mode report", {"\x1b[?25hz"}, {'z'}},
    {"focus in", {"\x1b[Iz"}, {'z'}},
    {"mouse report", {"\x1b[<0;12;5Mz"}, {'z'}},
    {"three parameters", {"\x1b[1;5;2Az"}, {'z'}},
    {"unknown after ESC O", {"\x1bOZz"}, {'z'}},
    {"unknown Linux console key", {"\x1b[[Zz"}, {'z'}},
    {"sequence cut off by a pause", {"\x1b[1;", "a"}, {'a'}},
};

// The codes in the order readKey hands them out.
std::vector<int> codesOf(KeyStream& stream, ConsoleBytes& bytes, std::size_t wanted) {
  std::vector<int> codes;
  KeyEvent key;
  while (codes.size() < wanted && stream.next(bytes, key)) {
    for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
  }
  return codes;
}

TEST(KeyStream, KeysGiveTheirCodes) {
  for (const KeyRow& row : kKeys) {
    SCOPED_TRACE(row.name);
    TypedBytes bytes(row.bursts);
    KeyStream stream;
    EXPECT_EQ(row.codes, codesOf(stream, bytes, row.codes.size()));
    EXPECT_FALSE(bytes.exhausted) << "waited for a key that was never typed";
    EXPECT_TRUE(bytes.allTaken());
    EXPECT_EQ(0u, stream.pending());
  }
}

// Typed ahead in one burst: each key is taken alone, the rest waits in order,
// and no byte is asked of the console twice.
TEST(KeyStream, KeysTypedAheadWaitInOrder) {
  TypedBytes bytes({"a\x1b[21~\xc3\xa4\r"});
  KeyStream stream;
  KeyEvent key;
  ASSERT_TRUE(stream.next(bytes, key));
  EXPECT_EQ('a', key.codes[0]);
  EXPECT_EQ(std::string("a"), std::string(key.text, key.textSize));
  EXPECT_EQ(1, bytes.calls);
  ASSERT_TRUE(stream.next(bytes, key));
  EXPECT_EQ(2, key.count);
  EXPECT_EQ(68, key.codes[1]);
  EXPECT_EQ(0u, key.textSize);
  ASSERT_TRUE(stream.next(bytes, key));
  EXPECT_EQ(228, key.codes[0]);
  EXPECT_EQ(std::string("\xc3\xa4"), std::string(key.text, key.textSize));
  ASSERT_TRUE(stream.next(bytes, key));
  EXPECT_EQ('\r', key.codes[0]);
  EXPECT_EQ(1, bytes.calls);
}

// Every complete sequence of the table is a key exactly when its last byte
// has come, and nothing shorter is taken for a key of its own.
TEST(KeyDecoder, SequencesWaitForTheirLastByte) {
  for (const KeyRow& row : kKeys) {
    const std::string& bytes = row.bursts.front();
    const bool oneKeyWithoutCharacter = row.bursts.size() == 1 && row.codes.size() == 2 &&
                                        (row.codes[0] == 0 || row.codes[0] == 224);
    if (!oneKeyWithoutCharacter) continue;
    SCOPED_TRACE(row.name);
    for (std::size_t length = 1; length < bytes.size(); ++length) {
      EXPECT_EQ(KeyDecoding::Outcome::kNeedMore, decodeKey(bytes.substr(0, length), false).outcome)
          << "after " << length << " bytes";
    }
    const KeyDecoding whole = decodeKey(bytes, false);
    EXPECT_EQ(KeyDecoding::Outcome::kKey, whole.outcome);
    EXPECT_EQ(bytes.size(), whole.used);
  }
}

// Whatever the bytes, a decoding makes progress within them and gives codes
// of the two kinds only, so the key read can neither stall nor overrun.
TEST(KeyDecoder, AnyBytesMakeProgress) {
  const std::string alphabet = "\x1b\x1b[O;~12356x\x7f\x80\xa4\xc3\xe2\xf0\xff?<";
  std::mt19937 random(2230);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes(1 + random() % 10, ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    for (const bool noMoreBytes : {false, true}) {
      const KeyDecoding d = decodeKey(bytes, noMoreBytes);
      if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
        ASSERT_FALSE(noMoreBytes);
        continue;
      }
      ASSERT_GE(d.used, 1u);
      ASSERT_LE(d.used, bytes.size());
      if (d.outcome == KeyDecoding::Outcome::kKey && d.count == 1) {
        ASSERT_GE(d.codes[0], 0);
        ASSERT_LE(d.codes[0], 255);
      } else if (d.outcome == KeyDecoding::Outcome::kKey) {
        ASSERT_EQ(2, d.count);
        ASSERT_TRUE(d.codes[0] == 0 || d.codes[0] == 224);
      }
    }
  }
}

}  // namespace
