/*
 * Pins the exact text of the request writer and the way enciphered bodies are read back. The
 * writer tests compare whole strings, so a change in order, quoting or blanks shows up at once.
 * The cipher tests first install the default configuration, since enciphering and deciphering both
 * look up the request key there.
 */
#include "core/net/envelope.h"

#include "core/net/my_encrypt.h"
#include "platform/base/json.h"
#include "platform/store/config.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

TEST(EnvelopeTest, WritesTheEnvelopeCharacterForCharacter) {
  // Numbers and a text are mixed on purpose: 7 and "10" must both come out quoted, in the order
  // they were inserted.
  Json params = Json::object();
  params["memberId"] = 7;
  params["pageSize"] = "10";
  params["pageNumber"] = 1;
  EXPECT_EQ(envelopeText("517", params),
            R"({"functionCode":"517","paramList":{"memberId":"7","pageSize":"10","pageNumber":"1"}})");
  EXPECT_EQ(envelopeText("1", Json::object()), R"({"functionCode":"1","paramList":{}})");
  // A default Json is null, unlike the empty object one line up, yet both must give an empty
  // paramList.
  EXPECT_EQ(envelopeText("1", Json()), R"({"functionCode":"1","paramList":{}})");
}

// One row of the writer table: the input is parsed from JSON first, so params and written differ
// only where the writer changes the form of a value.
struct WriterCase {
  const char* name;
  const char* params;  // JSON of the parameter map
  const char* written;
};

TEST(EnvelopeTest, ValueWriterCases) {
  const WriterCase cases[] = {
      {"nested map", R"({"a":{"b":{"c":1}}})", R"({"a":{"b":{"c":"1"}}})"},
      {"map inside a list", R"({"l":[{"k":"v","n":2}]})", R"({"l":[{"k":"v","n":"2"}]})"},
      {"list inside a list", R"({"l":[[1,2],[],["x"]]})", R"({"l":[[1,2],[],["x"]]})"},
      {"list of numbers", R"({"ids":[1,2,3]})", R"({"ids":[1,2,3]})"},
      {"texts in a list are quoted", R"({"names":["a b","c"]})", R"({"names":["a b","c"]})"},
      {"injection through a list text", R"({"names":["a\",\"admin\":\"1"]})", R"({"names":["a\",\"admin\":\"1"]})"},
      {"flags in a list", R"({"f":[true,false]})", R"({"f":[1,0]})"},
      {"null in a list", R"({"n":[null]})", R"({"n":[""]})"},
      {"zero", R"({"n":0})", R"({"n":"0"})"},
      {"YES", R"({"b":true})", R"({"b":"1"})"},
      {"NO", R"({"b":false})", R"({"b":"0"})"},
      {"decimal", R"({"d":9.9,"e":-0.5})", R"({"d":"9.9","e":"-0.5"})"},
      {"null", R"({"z":null})", R"({"z":""})"},
      {"backslash doubled", R"({"p":"a\\b"})", R"({"p":"a\\b"})"},
      {"quote escaped", R"({"q":"say \"hi\""})", R"({"q":"say \"hi\""})"},
      {"control characters", R"({"c":"a\nb\tc\r\u0001\u001f\b\f"})", R"({"c":"a\nb\tc\r\u0001\u001f\b\f"})"},
      {"slash and Chinese unescaped", R"({"s":"a/b 中文，"})", R"({"s":"a/b 中文，"})"},
      {"escaped names", R"({"k\"\\":"v"})", R"({"k\"\\":"v"})"},
      {"empty key stays named", R"({"":"v"})", R"({"":"v"})"},
      {"empty text", R"({"e":""})", R"({"e":""})"},
      {"empty list and map", R"({"l":[],"m":{}})", R"({"l":[],"m":{}})"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    auto params = platform::parseJson(c.params);
    // A fatal failure leaves the whole test, so the rows after an unparsable one are not run; it
    // also guards the dereference below.
    ASSERT_TRUE(params);
    std::string text;
    // No pair name is passed, so the map is written as a bare top-level object.
    envelope::convertObject(*params, text);
    EXPECT_EQ(text, c.written);
    // What goes out is always valid JSON and reads back as texts.
    EXPECT_TRUE(platform::parseJson(text)) << text;
  }
}

TEST(EnvelopeTest, WriterAppendsInPlaceUnderAName) {
  std::string text = "{";
  // The writer adds only the name, colon and value; the braces and the comma between members are
  // the caller's job, which is why the expected text has no closing brace.
  envelope::convertObject(Json("517"), text, "functionCode");
  text += ",";
  envelope::convertObject(Json::array({1, "a"}), text, "list");
  EXPECT_EQ(text, R"({"functionCode":"517","list":[1,"a"])");
  std::string bare;
  // Without a name a top-level number stays bare, just like a list element.
  envelope::convertObject(Json(5), bare);
  EXPECT_EQ(bare, "5");
}

TEST(EnvelopeTest, EnvelopeKeepsTheParameterOrderAndRoundTripsThroughTheCipher) {
  platform::ScopedConfig config(platform::Config::defaults());
  Json params = Json::object();
  // zeta goes in before alpha so that a map sorting its keys would fail the comparison.
  params["zeta"] = "最后";
  // The C++ literal is v followed by one backslash; the envelope text holds two, and parsing
  // brings it back to one.
  params["alpha"] = Json::array({Json::object({{"k", "v\\"}})});
  const std::string text = envelopeText("320", params);
  EXPECT_EQ(text, R"({"functionCode":"320","paramList":{"zeta":"最后","alpha":[{"k":"v\\"}]}})");

  auto jsonData = encipherText(text);
  ASSERT_TRUE(jsonData);
  EXPECT_EQ(MyEncrypt::decryptUseDES(*jsonData, platform::Config::current().requestKey), text);
  auto parsed = decipherJson(*jsonData);
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["paramList"]["alpha"][0]["k"], "v\\");
  EXPECT_EQ(parsed->begin().key(), "functionCode");
}

TEST(EnvelopeTest, DecipherJsonRefusesBrokenBodies) {
  platform::ScopedConfig config(platform::Config::defaults());
  EXPECT_EQ(decipherJson("not base64!"), std::nullopt);
  EXPECT_EQ(decipherJson(""), std::nullopt);
  EXPECT_EQ(decipherJson(*encipherText("{\"status\":")), std::nullopt);  // deciphers, not JSON
  EXPECT_EQ(decipherJson(*encipherText("\"\xff\"")), std::nullopt);       // not UTF-8
  // Nesting deeper than the limit is refused before parsing; brackets in
  // strings do not count.
  const std::string deep = std::string(kMaxReplyNesting + 1, '[') + std::string(kMaxReplyNesting + 1, ']');
  EXPECT_EQ(decipherJson(*encipherText(deep)), std::nullopt);
  // Far past the limit and never closed: the refusal has to come without recursing once per
  // bracket, which could exhaust the stack.
  EXPECT_EQ(parseReplyJson(std::string(200000, '[')), std::nullopt);
  const std::string limit = std::string(kMaxReplyNesting, '[') + std::string(kMaxReplyNesting, ']');
  EXPECT_TRUE(parseReplyJson(limit));
  // The escaped quote does not end the string, so the brackets after it are still text. The real
  // depth is 2, the object and the list in b.
  const std::string bracketsInText = R"({"a":"[[[[\"[[[[","b":[1]})";
  EXPECT_TRUE(parseReplyJson(bracketsInText));

  auto reply = decipherJson(*encipherText(R"({"status":1,"errorMsg":"","data":null})"));
  ASSERT_TRUE(reply);
  // A reply is parsed directly and does not pass through the writer, so status is still a number
  // here.
  EXPECT_EQ((*reply)["status"], 1);
}

}  // namespace
}  // namespace nuvrel
