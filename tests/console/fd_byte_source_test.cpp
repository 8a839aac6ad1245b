// The line channel on real descriptors: a pipe, and a pseudo-terminal in its
// normal line mode, the way a number read meets them at run time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "line_channel.h"

#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

namespace {

void writeAllTo(int fd, std::string_view bytes) {
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
}

class Pty : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, ::openpty(&master_, &slave_, nullptr, nullptr, nullptr)); }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
  }
  void hangUp() {
    ::close(master_);
    master_ = -1;
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(Pty, EndOfFileKeyIsAnEmptyLine) {
  // Ctrl+D on an empty line, then a number: the read goes on and takes it.
  writeAllTo(master_, std::string("\x04") + "42\n");
  FdByteSource source(slave_);
  LineChannel channel(source);
  int field = 0;
  const ScanResult result = channel.readInt(field);
  EXPECT_EQ(42, field);
  EXPECT_FALSE(result.ended);
}

TEST_F(Pty, EndOfFileKeyEndsANumberBeingTyped) {
  // "12" then Ctrl+D twice: the first hands 12 over, the second reads as a line end.
  writeAllTo(master_, std::string("12\x04\x04") + "3\n");
  FdByteSource source(slave_);
  LineChannel channel(source);
  int field = 0;
  channel.readInt(field);
  EXPECT_EQ(12, field);
  channel.readInt(field);
  EXPECT_EQ(3, field);
}

TEST_F(Pty, HungUpTerminalEndsTheInput) {
  writeAllTo(master_, std::string("\x04") + "1\n");  // lets the source see the terminal work first
  FdByteSource source(slave_);
  LineChannel channel(source);
  int field = 0;
  channel.readInt(field);
  ASSERT_EQ(1, field);
  hangUp();
  for (int i = 0; i < 3; ++i) {
    const ScanResult result = channel.readInt(field);
    EXPECT_TRUE(result.ended);
    EXPECT_FALSE(result.gotDigit);
  }
  EXPECT_EQ(1, field);
  field = 9;
  channel.readIntInRange("?", field, 1, 8, [](std::string_view) {});
  EXPECT_EQ(9, field);
}

TEST(Pipe, RedirectedInputEndsForGood) {
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  writeAllTo(ends[1], "5\n");
  ::close(ends[1]);
  FdByteSource source(ends[0]);
  LineChannel channel(source);
  int field = 0;
  EXPECT_FALSE(channel.readInt(field).ended);
  EXPECT_EQ(5, field);
  double real = 1.5;
  EXPECT_TRUE(channel.readDouble(real).ended);
  EXPECT_EQ(1.5, real);
  ::close(ends[0]);
}

}  // namespace
