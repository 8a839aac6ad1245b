#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_sources.h"

namespace {

// Redirected input in the chunks a pipe might hand over.
class Chunks final : public ByteSource {
 public:
  explicit Chunks(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

  std::size_t refill(char* buffer, std::size_t capacity) override {
    while (next_ < chunks_.size() && pos_ == chunks_[next_].size()) {
      ++next_;
      pos_ = 0;
    }
    if (next_ == chunks_.size()) return 0;
    const std::string& chunk = chunks_[next_];
    const std::size_t count = std::min(capacity, chunk.size() - pos_);
    chunk.copy(buffer, count, pos_);
    pos_ += count;
    return count;
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  std::size_t pos_ = 0;
};

std::string readAll(BoundedLines& lines) {
  std::string all;
  char buffer[4096];
  for (std::size_t count; (count = lines.refill(buffer, sizeof buffer)) != 0;) {
    all.append(buffer, count);
  }
  return all;
}

struct Row {
  const char* name;
  std::vector<std::string> chunks;
  std::string expected;
};

TEST(BoundedLines, LongLinesAreCutEvery4095Bytes) {
  const std::string full(kMaxLineBytes, '1');
  const std::vector<Row> rows = {
      {"short lines pass unchanged", {"16\n2\n", "0\n"}, "16\n2\n0\n"},
      {"a line of exactly 4095 bytes keeps its own line end", {full + "\n"}, full + "\n"},
      {"one byte more is a second line", {full + "2\n"}, full + "\n2\n"},
      {"cut across chunks", {full.substr(0, 4000), full.substr(4000) + "34"}, full + "\n34"},
      {"twice the bound", {full + full + "5"}, full + "\n" + full + "\n5"},
      {"a line end resets the count",
       {std::string(4000, '1') + "\n" + std::string(4000, '2')},
       std::string(4000, '1') + "\n" + std::string(4000, '2')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Chunks chunks(row.chunks);
    BoundedLines lines(chunks);
    EXPECT_EQ(row.expected, readAll(lines));
  }
}

// /dev/zero: a number read must come to an end on it.
TEST(BoundedLines, EndlessLineFailsEachReadInBoundedTime) {
  class Zeros final : public ByteSource {
   public:
    std::size_t refill(char* buffer, std::size_t capacity) override {
      std::fill_n(buffer, capacity, '\0');
      return capacity;
    }
  } zeros;
  BoundedLines lines(zeros);
  LineChannel channel(lines);
  double field = 42;
  for (int i = 0; i < 3; ++i) {
    const ScanResult result = channel.readDouble(field);
    EXPECT_FALSE(result.gotDigit);
    EXPECT_FALSE(result.ended);
  }
  EXPECT_EQ(42, field);
}

}  // namespace
