#include "format/text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatText, RealsAndIntegersInOrder) {
  EXPECT_EQ(formatText("AB %d= %g mm2\n", {3, 569.1462}), "AB 3= 569.146 mm2\n");
  EXPECT_EQ(formatText("d%d=%g, l%d=%g\n", {2, 9.853, 2, 12.0}), "d2=9.853, l2=12\n");
  EXPECT_EQ(formatText("Anz. li+di = %d\n", {-7}), "Anz. li+di = -7\n");
}

TEST(FormatText, OtherTextIsCopied) {
  EXPECT_EQ(formatText("100% %x %", {}), "100% %x %");
  EXPECT_EQ(formatText("%g and %g", {1.5}), "1.5 and %g");
}

}  // namespace
