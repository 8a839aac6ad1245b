#include "console_parts/bounded_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_parts/number_reader.h"
#include "scripted_bytes.h"

namespace {

// Redirected input in the chunks a pipe might hand over (an empty chunk is a
// read that brings nothing new).
using Chunks = support::ScriptedBytes;

std::string readAll(BoundedLines& lines) {
  std::string all;
  char buffer[4096];
  for (BytesRead got;
       (got = lines.read(buffer, sizeof buffer, -1)).status != BytesRead::Status::kEnded;) {
    all.append(buffer, got.count);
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
  support::ScriptedBytes zeros(std::vector<std::string>{});
  zeros.thenForEver('\0', std::size_t(-1));
  BoundedLines lines(zeros);
  NumberReader channel(lines);
  double field = 42;
  for (int i = 0; i < 3; ++i) {
    const ScanResult result = channel.readDouble(field);
    EXPECT_FALSE(result.gotDigit);
    EXPECT_FALSE(result.ended);
  }
  EXPECT_EQ(42, field);
}

}  // namespace
