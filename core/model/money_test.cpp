/*
 * Checks yuanToFen against a table of accepted and refused texts, then fenToYuanText on a few
 * amounts, one of them negative.
 */
#include "core/model/money.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(MoneyTest, YuanTextsBecomeFenByDecimalParsingRoundedToTheNearestFen) {
  struct Case {
    const char* yuan;
    std::optional<int64_t> fen;
  };
  // "9.995" carries into the yuan, "0.2949" shows that the third decimal alone decides the
  // rounding, and the twenty-digit text overflows the parse of the whole part.
  const Case cases[] = {
      {"9.90", 990}, {"0.01", 1},       {"12.5", 1250},     {"8", 800},          {"1500", 150000},
      {"12.", 1200}, {"0.00", 0},       {"", std::nullopt}, {".5", std::nullopt}, {"1.001", 100},
      {"0.295", 30},  {"1.994", 199}, {"9.995", 1000}, {"0.2949", 29},
      {"-1", std::nullopt}, {" 1", std::nullopt}, {"5abc", std::nullopt}, {"1.2.3", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yuan);
    EXPECT_EQ(yuanToFen(c.yuan), c.fen);
  }
  EXPECT_EQ(fenToYuanText(990), "9.90");
  EXPECT_EQ(fenToYuanText(1), "0.01");
  EXPECT_EQ(fenToYuanText(150000), "1500.00");
  EXPECT_EQ(fenToYuanText(-250), "-2.50");
}

}  // namespace
}  // namespace nuvrel
