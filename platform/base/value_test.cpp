/*
 * Covers the JSON parser and writer first and then Value, which is built on their trees. The Value
 * tests run tables of inputs through text and the integer read, then check that absent, null and
 * empty stay distinct even though all three count as empty.
 */
#include "platform/base/value.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Json, KeepsTypesAndInsertionOrder) {
  auto parsed = parseJson(R"({"a":1,"b":1.5,"c":null,"d":"x","e":[true]})");
  ASSERT_TRUE(parsed);
  const Json& j = *parsed;
  EXPECT_TRUE(j["a"].is_number_integer());
  EXPECT_TRUE(j["b"].is_number_float());
  EXPECT_TRUE(j["c"].is_null());
  EXPECT_TRUE(j["d"].is_string());
  EXPECT_TRUE(j["e"][0].is_boolean());
  // Parsing and writing back must give the same characters, including key order and the 1.5.
  EXPECT_EQ(toCompactJson(j), R"({"a":1,"b":1.5,"c":null,"d":"x","e":[true]})");

  Json built;
  built["z"] = "中文/";
  built["a"] = 1;
  // "z" stays ahead of "a" because it was inserted first, and neither the Chinese text nor the
  // slash is escaped.
  EXPECT_EQ(toCompactJson(built), R"({"z":"中文/","a":1})");
}

TEST(Json, MalformedGivesNothing) {
  EXPECT_FALSE(parseJson("{\"a\":"));
  EXPECT_FALSE(parseJson(""));
  // This byte can not occur in UTF-8, so the text is refused.
  EXPECT_FALSE(parseJson("\xff"));
}

TEST(Json, DeepNestingIsRefusedBeforeParsing) {
  EXPECT_FALSE(parseJson(std::string(400000, '['))) << "must not exhaust the stack";
  // Exactly the permitted depth must pass; the wrapped version two lines down is one level deeper
  // and must fail.
  const std::string atLimit = std::string(kMaxJsonNesting, '[') + std::string(kMaxJsonNesting, ']');
  EXPECT_TRUE(parseJson(atLimit));
  EXPECT_FALSE(parseJson("[" + atLimit + "]"));
  // The text also holds an escaped quote, so a depth scan has to step over escapes to know where
  // the text ends.
  EXPECT_TRUE(parseJson("{\"a\":\"" + std::string(1000, '[') + "\\\"\"}")) << "brackets in texts do not count";
}

TEST(Value, TextOfEachKind) {
  // The integer 9007199254740993 is 2^53 + 1, which a double can not hold; a detour through double
  // would change its last digit.
  struct Case {
    Value value;
    std::string text;
  } cases[] = {
      {Value(9.9), "9.9"},     {Value(10), "10"},          {Value(10.0), "10"},   {Value(true), "1"},
      {Value(false), "0"},     {Value("abc"), "abc"},      {Value(), ""},         {Value::null(), ""},
      {Value(0.1), "0.1"},     {Value(-2.5), "-2.5"},      {Value(int64_t{9007199254740993}), "9007199254740993"},
      {Value(Json::array({1, "a"})), R"([1,"a"])"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.text(), c.text);
}

// Reading stops at the first character that does not fit, so "12.9" gives 12, and a text of too
// many digits saturates instead of wrapping.
TEST(Value, LenientIntegerRead) {
  struct Case {
    Value value;
    int64_t expected;
  } cases[] = {
      {Value(" 12ab"), 12}, {Value("x"), 0},   {Value("-7"), -7},   {Value("+3"), 3},  {Value(""), 0},
      {Value(), 0},         {Value(9.9), 9},   {Value(true), 1},    {Value("  "), 0},  {Value("12.9"), 12},
      {Value::null(), 0},   {Value("\t5"), 5}, {Value("99999999999999999999"), INT64_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.intValue(), c.expected) << c.value.text();
  // The currency sign after the digits ends the number without spoiling it.
  EXPECT_DOUBLE_EQ(Value(" 9.90元").doubleValue(), 9.9);
  // strtod would accept this word, so the check on the first character has to turn it into 0.
  EXPECT_DOUBLE_EQ(Value("inf").doubleValue(), 0);
}

TEST(Value, NothingNullAndEmptyAreToldApart) {
  Json reply = {{"n", nullptr}, {"e", ""}};
  // One value for each way a field can be blank: key missing, JSON null, and a text of length
  // zero.
  Value absent = Value::member(reply, "missing"), null = Value::member(reply, "n"), empty = Value::member(reply, "e");
  EXPECT_TRUE(absent.isNothing());
  EXPECT_FALSE(absent.isNull());
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isNothing());
  EXPECT_TRUE(empty.hasValue());
  EXPECT_TRUE(empty.isString());
  for (const Value* v : {&absent, &null, &empty}) EXPECT_TRUE(v->isEmpty());
  EXPECT_FALSE(absent == null);
  EXPECT_FALSE(null == empty);
  // An array has no keys, so the lookup gives nothing instead of throwing.
  EXPECT_TRUE(Value::member(Json::array(), "x").isNothing());
}

}  // namespace
}  // namespace platform
