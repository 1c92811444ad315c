/*
 * Pins down the string functions at their edges: positions around a surrogate pair, starts and
 * limits outside the text, empty or absent arguments, and equivalent spellings. Index results are
 * collected in a table, while the other groups are checked directly. The functions keep no state
 * between calls, so no fixture is needed.
 */
#include "core/ui/text/string_category.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// The mixed text has 1 + 2 + 1 + 1 + 1 = 6 units, so 6 is the first index outside it, and index 1
// is the emoji's first half.
TEST(StringCategoryTest, SearchesCountUtf16UnitsAndMissesGiveMinusOne) {
  // "a😀b云c": the emoji takes two units, so "b" sits at 3.
  const std::string text = "a😀b云c";
  struct Case {
    const char* name;
    int32_t got;
    int32_t want;
  };
  // The calls run while the table is being built; got holds the finished result.
  const Case cases[] = {
      {"indexOfString found", indexOfString(text, "b云"), 3},
      {"indexOfString absent", indexOfString(text, "x"), -1},
      {"indexOfString empty argument", indexOfString(text, ""), -1},
      {"indexOfString from before", indexOfString("abcabc", "bc", 2), 4},
      {"indexOfString from the hit", indexOfString("abcabc", "bc", 4), 4},
      {"indexOfString running past the end", indexOfString("abcabc", "bc", 5), -1},
      {"indexOfString from beyond the end", indexOfString("abc", "c", 9), -1},
      {"indexOfString negative start", indexOfString("abc", "a", -3), 0},
      {"indexOfChar", indexOfChar(text, u'云'), 4},
      {"indexOfChar from after it", indexOfChar("abcab", u'a', 1), 3},
      {"indexOfChar start at the length", indexOfChar("abc", u'c', 3), -1},
      {"indexOfChar absent", indexOfChar("abc", u'z'), -1},
      {"lastIndexOfChar", lastIndexOfChar("abcab", u'b'), 4},
      {"lastIndexOfChar empty text", lastIndexOfChar("", u'b'), -1},
      {"lastIndexOfChar from 3 finds position 1", lastIndexOfChar("abcde", u'b', 3), 1},
      {"lastIndexOfChar from beyond the end", lastIndexOfChar("abcde", u'e', 40), 4},
      {"lastIndexOfChar negative start", lastIndexOfChar("abcde", u'a', -1), -1},
      {"lastIndexOfString", lastIndexOfString("abcabc", "bc"), 4},
      {"lastIndexOfString absent", lastIndexOfString("abcabc", "cb"), -1},
      {"lastIndexOfString within a limit", lastIndexOfString("abcabc", "bc", 5), 1},
      {"lastIndexOfString limit holds it wholly", lastIndexOfString("abcabc", "bc", 6), 4},
      {"lastIndexOfString limit beyond the end", lastIndexOfString("abcabc", "ab", 60), 3},
      {"charAt high surrogate", static_cast<int32_t>(charAt(text, 1)), 0xD83D},
      {"charAt CJK", static_cast<int32_t>(charAt(text, 4)), 0x4E91},
      {"charAt outside", static_cast<int32_t>(charAt(text, 6)), 0},
  };
  // The row's name goes into the message, since a failure here would otherwise not tell which call
  // it came from.
  for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(StringCategoryTest, EmptyAndAbsentArgumentsGiveFalse) {
  EXPECT_FALSE(contains("abc", ""));
  EXPECT_FALSE(startsWith("abc", ""));
  EXPECT_FALSE(endsWith("abc", ""));
  EXPECT_FALSE(equals("abc", std::nullopt));
  EXPECT_FALSE(equalsIgnoreCase("abc", std::nullopt));
  // Two empty texts are equal: the rule that an empty argument gives false holds for the three
  // searches above, not for equality.
  EXPECT_TRUE(equals("", std::string_view("")));

  EXPECT_TRUE(contains("锦绣花园", "花"));
  EXPECT_TRUE(startsWith("http://x", "http"));
  EXPECT_TRUE(endsWith("a.png", ".png"));
  // The suffix is longer than the text, which must give false rather than read before its start.
  EXPECT_FALSE(endsWith("png", "a.png"));
  EXPECT_TRUE(equals("云币", std::string_view("云币")));
  EXPECT_FALSE(equals("Abc", std::string_view("abc")));
  EXPECT_TRUE(equalsIgnoreCase("ÄBC", std::string_view("äbc")));
}

TEST(StringCategoryTest, ComparisonsAreSignedAndCanonical) {
  EXPECT_EQ(compareTo("abc", "abd"), -1);
  EXPECT_EQ(compareTo("abd", "abc"), 1);
  EXPECT_EQ(compareTo("abc", "abc"), 0);
  // "é" precomposed and as "e" with a combining accent.
  EXPECT_EQ(compareTo("caf\u00e9", "cafe\u0301"), 0);
  // "B" is 0x42 and "a" is 0x61, so "B" sorts first; after folding, "b" follows "a" and the sign
  // turns round.
  EXPECT_EQ(compareTo("B", "a"), -1);
  EXPECT_EQ(compareToIgnoreCase("B", "a"), 1);
  EXPECT_EQ(compareToIgnoreCase("HELLO", "hello"), 0);
}

TEST(StringCategoryTest, SubstringsCaseTrimReplaceAndSplit) {
  EXPECT_EQ(substringFromIndex("abcdef", 3, 3), "");
  EXPECT_EQ(substringFromIndex("abcdef", 4, 2), "");
  EXPECT_EQ(substringFromIndex("abcdef", 1, 4), "bcd");
  // The emoji fills units 1 and 2, so the range [1, 3) takes it whole.
  EXPECT_EQ(substringFromIndex("a😀b", 1, 3), "😀");
  EXPECT_EQ(substringFromIndex("abc", -5, 99), "abc");

  // Full case mapping can lengthen a text: one "ß" becomes two letters.
  EXPECT_EQ(toUpperCase("straße"), "STRASSE");
  EXPECT_EQ(toLowerCase("ÀB云"), "àb云");

  // The space between the two characters survives, and the ideographic space U+3000 at the end
  // counts as a blank.
  EXPECT_EQ(trim(" \t\n 云 币\r\n\u3000"), "云 币");
  EXPECT_EQ(trim("   "), "");

  EXPECT_EQ(replaceAll("a.b.c", ".", "-"), "a-b-c");
  // Both arguments are literal: "*" is no pattern and the backslash refers to no group.
  EXPECT_EQ(replaceAll("a*b", "*", "\\1"), "a\\1b");
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");

  EXPECT_EQ(split("2.5.0", "."), (std::vector<std::string>{"2", "5", "0"}));
  // Four separators give five pieces, with empty ones at both ends and between the neighbouring
  // dots.
  EXPECT_EQ(split(".a..b.", "."), (std::vector<std::string>{"", "a", "", "b", ""}));
  EXPECT_EQ(split("", "."), (std::vector<std::string>{""}));
  EXPECT_EQ(split("a, b", ", "), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace nuvrel
