/*
 * Checks lengths, cuts, conversions and upper-casing with one-, three- and four-byte characters,
 * where byte counts and UTF-16 counts differ.
 */
#include "platform/base/utf.h"

#include <gtest/gtest.h>

namespace platform::utf {
namespace {

TEST(Utf, LengthsInUtf16Units) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("中文"), 2u);
  EXPECT_EQ(utf16Length("a😀"), 3u);
}

TEST(Utf, CutsNeverSplitASurrogatePair) {
  EXPECT_EQ(cutToUtf16("ab😀", 3), "ab");
  EXPECT_EQ(cutToUtf16("ab😀", 4), "ab😀");
  EXPECT_EQ(cutToUtf16("中文字", 2), "中文");
  EXPECT_EQ(cutToUtf16("abc", 10), "abc");
  // The range covers exactly the emoji's two units, which are four bytes in UTF-8.
  EXPECT_EQ(utf16Substr("a😀b中", 1, 2), "😀");
  EXPECT_EQ(utf16Substr("a😀b中", 3, 5), "b中");
  // A location past the end clamps to the end, leaving an empty range.
  EXPECT_EQ(utf16Substr("abc", 5, 1), "");
  EXPECT_EQ(byteOffsetOfUtf16("中a", 1), 3u);
}

TEST(Utf, ValidationAndConversion) {
  EXPECT_TRUE(isValidUtf8("中文😀"));
  // A two-byte lead with nothing after it.
  EXPECT_FALSE(isValidUtf8("\xc3"));
  EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));  // an encoded surrogate
  EXPECT_FALSE(isValidUtf8("\xc0\xaf"));      // overlong "/"
  EXPECT_EQ(fromUtf16(toUtf16("a😀中")), "a😀中");
  EXPECT_EQ(toUtf16("😀").size(), 2u);
  // 0xFF can not start a sequence, so it alone is replaced and the "y" after it survives.
  EXPECT_EQ(fromCodePoints(toCodePoints("x\xffy")), "x\xEF\xBF\xBDy");
}

TEST(Utf, UpperCasing) {
  EXPECT_EQ(toUpperAscii("abc123ä"), "ABC123ä");
  EXPECT_EQ(toUpper("abc ä ß"), "ABC Ä SS");
  EXPECT_EQ(toUpper("中a"), "中A");
}

}  // namespace
}  // namespace platform::utf
