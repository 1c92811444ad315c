/*
 * Checks the GlobalUtils helpers that need no logged-in member: validators, text formatting,
 * version comparison, dates, and the pinyin grouping of communities. Most cases are tables whose
 * rows sit on both sides of a limit, and they use EXPECT so that one failing row does not hide the
 * next. Cases that change process-wide state put it back: the configuration and the time zone
 * through scoped objects, the main loop's clock and the TZ variable by hand at the end of the
 * test.
 */
#include "core/session/global_utils.h"

#include "platform/base/main_loop.h"
#include "platform/store/config.h"

#include <gtest/gtest.h>

#include <memory>

namespace nuvrel {
namespace {

using platform::Value;

// The text is a Value rather than a string, so that a row can also pass nothing or null, which the
// validators must refuse like any bad text.
struct ValidationCase {
  Value text;
  bool expected;
};

TEST(GlobalUtilsValidation, MobileNumbers) {
  const ValidationCase cases[] = {
      {"13800138000", true},          {"18912345678", true},       {"14012345678", true},
      {"16612345678", true},          {"17012345678", true},       {"15512345678", true},
      {"15412345678", false},         // 154 is not issued
      {"12345678901", false},         // no such prefix
      {"19912345678", false},         //
      {"1380013800", false},          // 10 digits
      {"138001380001", false},        // 12 digits
      {"１３８００１３８０００", false},  // full-width digits
      {"13８00138000", false},        // one full-width digit
      {"1380013800a", false},         {" 13800138000", false},     {"13800138000\n", false},
      {"158,1234567", false},         // the comma of "[^4,\D]" is no digit either
      {"", false},                    {Value::nothing(), false},   {Value::null(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalUtils::validateMobile(c.text), c.expected) << c.text.text();
}

TEST(GlobalUtilsValidation, Passwords) {
  // The length limits are inclusive: 6 and 18 characters pass, 5 and 19 fail. The other refused
  // rows each have a permitted length or a character outside ASCII letters and digits.
  const ValidationCase cases[] = {
      {"abc123", true},
      {"ABCdef123456789012", true},    // 18
      {"abc12", false},                // 5
      {"ABCdef1234567890123", false},  // 19
      {"abc12_", false},
      {"abc 123", false},
      {"abc１２３", false},
      {"密码abc123", false},
      {Value::nothing(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalUtils::validatePwd(c.text), c.expected) << c.text.text();
}

TEST(GlobalUtilsValidation, EmailZipCodeCaptchaAndHanCharacters) {
  // The ending after the last dot passes with two letters (cn) or three (com), and fails with one
  // or five. The row with a trailing space shows that the whole text must match, not just a part
  // of it.
  const ValidationCase emails[] = {
      {"a.b+c@mail.example.com", true}, {"x@y.cn", true},        {"x@y.c", false},
      {"x@y.comxx", false},             {"@y.com", false},       {"x y@z.com", false},
      {"x@y.com ", false},              {Value::null(), false},
  };
  for (const auto& c : emails) EXPECT_EQ(GlobalUtils::validateEmail(c.text), c.expected) << c.text.text();

  // Six ASCII digits of which the first is not 0; a full-width digit is refused even though it
  // looks like a number.
  const ValidationCase zipCodes[] = {
      {"100080", true}, {"010080", false}, {"10008", false}, {"1000800", false}, {"１00080", false}, {"", false},
  };
  for (const auto& c : zipCodes) EXPECT_EQ(GlobalUtils::validateZipCode(c.text), c.expected) << c.text.text();

  EXPECT_TRUE(GlobalUtils::validateImaCheckCode("a"));
  EXPECT_FALSE(GlobalUtils::validateImaCheckCode(""));
  EXPECT_FALSE(GlobalUtils::validateImaCheckCode(Value::null()));

  // One Han character anywhere is enough, so this answers "contains", not "consists of".
  EXPECT_TRUE(GlobalUtils::isChiness("abc北"));
  EXPECT_TRUE(GlobalUtils::isChiness("一"));
  // U+9FA5, the upper end of the range whose lower end, U+4E00, is the row above.
  EXPECT_TRUE(GlobalUtils::isChiness("龥"));
  EXPECT_FALSE(GlobalUtils::isChiness("abc"));
  EXPECT_FALSE(GlobalUtils::isChiness("〇"));  // below U+4E00
  EXPECT_FALSE(GlobalUtils::isChiness(Value::nothing()));
}

TEST(GlobalUtilsText, GetStrAndNotEmptyTellTheThreeStatesApart) {
  struct Case {
    Value value;
    bool notEmpty;
    std::string str;
  };
  // The number 0 counts as not empty and prints as "0"; nothing, null and the empty text all give
  // "".
  const Case cases[] = {
      {Value::nothing(), false, ""}, {Value::null(), false, ""}, {"", false, ""},
      {"x", true, "x"},              {0, true, "0"},              {9.9, true, "9.9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalUtils::notEmpty(c.value), c.notEmpty) << c.str;
    EXPECT_EQ(GlobalUtils::getStr(c.value), c.str);
  }
}

TEST(GlobalUtilsText, PhoneFormatGroupsThreeFourFour) {
  EXPECT_EQ(GlobalUtils::getPhoneFormat("13800138000"), "138 0013 8000");
  // Spaces fall after the third and seventh digits and only when more follow, so seven digits end
  // without a trailing space. In the last row the twelfth digit is dropped.
  EXPECT_EQ(GlobalUtils::getPhoneFormat("1380013"), "138 0013");
  EXPECT_EQ(GlobalUtils::getPhoneFormat("13"), "13");
  EXPECT_EQ(GlobalUtils::getPhoneFormat(""), "");
  EXPECT_EQ(GlobalUtils::getPhoneFormat("138001380009"), "138 0013 8000");
}

TEST(GlobalUtilsText, AddBaseUrlPrefixesOnlyRelativeTexts) {
  platform::Config config = platform::Config::defaults();
  config.apiBase = "http://api.test:8080/app";
  platform::ScopedConfig scoped(config);
  EXPECT_EQ(GlobalUtils::addBaseUrl("/upload/head.png"), "http://api.test:8080/app/upload/head.png");
  // The base is joined as it stands and no slash is added, so a relative path without a leading
  // slash runs into the base's last segment.
  EXPECT_EQ(GlobalUtils::addBaseUrl("upload/a.png"), "http://api.test:8080/appupload/a.png");
  EXPECT_EQ(GlobalUtils::addBaseUrl("http://cdn.test/a.png"), "http://cdn.test/a.png");
  EXPECT_EQ(GlobalUtils::addBaseUrl("https://cdn.test/a.png"), "https://cdn.test/a.png");
  EXPECT_EQ(GlobalUtils::addBaseUrl(""), "http://api.test:8080/app");
}

TEST(GlobalUtilsText, ReplacPlaceholder) {
  EXPECT_EQ(GlobalUtils::replacPlaceholder("%s 与 %s"), "%@ 与 %@");
  // A plain text replacement: the second percent sign and the first "s" form the match. "%%" is
  // not treated as an escaped percent sign.
  EXPECT_EQ(GlobalUtils::replacPlaceholder("%%ss"), "%%@s");
  EXPECT_EQ(GlobalUtils::replacPlaceholder(""), "");
  EXPECT_EQ(GlobalUtils::replacPlaceholder(Value::null()), "");
}

TEST(GlobalUtilsText, IsUpdateComparesDottedNumbers) {
  struct Case {
    const char* mine;
    const char* other;
    bool later;
  };
  // True means the second version is later. Parts compare as numbers from the left, so 1.2 is
  // before 1.10 because 2 < 10, and 1.0.9 is before 1.1 because 0 < 1 settles it at the second
  // part. Missing parts count as zero, which makes 2.0 and 2.0.0 equal.
  const Case cases[] = {
      {"1.0.9", "1.1", true}, {"2.0", "2.0.0", false}, {"3", "2.9", false}, {"1.2", "1.10", true},
      {"1.0", "1", false},    {"2.5.0", "2.5.1", true}, {"2.5.1", "2.5.0", false}, {"", "1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalUtils::isUpdate(c.mine, c.other), c.later) << c.mine << " vs " << c.other;
}

TEST(GlobalUtilsDates, FormatAndParseInThePinnedZone) {
  ScopedLocalTimeZone zone("Asia/Shanghai");
  EXPECT_EQ(GlobalUtils::getDataStr(0, "yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
  EXPECT_EQ(GlobalUtils::strToDate("1970-01-01 08:00:00", "yyyy-MM-dd HH:mm:ss"), std::optional<DateMs>(0));
  // Local midnight, since the pattern has no time fields: 2026-01-05 00:00 in Shanghai is 16:00
  // UTC on the day before.
  EXPECT_EQ(GlobalUtils::strToDate("2026-01-05", "yyyy-MM-dd"), std::optional<DateMs>(1767542400000LL));
  // Texts that do not fit the pattern as a whole.
  for (const char* bad : {"2026-02-30", "2026-01-05 extra", "05/01/2026", "", "2026-1x-05"}) {
    EXPECT_EQ(GlobalUtils::strToDate(bad, "yyyy-MM-dd"), std::nullopt) << bad;
  }
}

TEST(GlobalUtilsDates, NowFollowsTheClockAndTheZone) {
  auto clock = std::make_shared<platform::ManualClock>(1767603600000LL);  // 2026-01-05 09:00 UTC
  // From here the time moves only through advance(), so the expected texts are exact.
  platform::MainLoop::main().reset(clock);
  {
    ScopedLocalTimeZone zone("Asia/Shanghai");
    EXPECT_EQ(GlobalUtils::getNowStr(), "2026-01-05 17:00:00");
    // Moves from 17:00:00 to 17:01:01.5. The text drops the half second, while getNowDate() keeps
    // it: 1767603600000 + 61500.
    platform::MainLoop::main().advance(61.5);
    EXPECT_EQ(GlobalUtils::getNowStr(), "2026-01-05 17:01:01");
    EXPECT_EQ(GlobalUtils::getNowDate(), 1767603661500LL);
  }
  // Without a zone of our own the device's zone (TZ) applies.
  const char* saved = getenv("TZ");
  // Copied before setenv(), which may invalidate the pointer that getenv() returned.
  std::string previous = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  // The same instant, 09:01:01 UTC, at New York's winter offset of five hours behind.
  EXPECT_EQ(GlobalUtils::getNowStr(), "2026-01-05 04:01:01");
  // A TZ that was unset is removed again rather than left empty, as the two can mean different
  // zones.
  if (saved) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
  tzset();
  // The main loop is shared by the whole process, so later tests would otherwise see the stopped
  // clock.
  platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
}

// Offers the areaName() accessor that sortArray() reads, without pulling in the session's own
// community type.
struct Community {
  std::string name;
  const std::string& areaName() const { return name; }
};

TEST(GlobalUtilsPinyin, TransliteratesWithoutToneMarks) {
  EXPECT_EQ(GlobalUtils::zhTopinyin("北京"), "bei jing");
  // Syllables are parted by single spaces, the space already in the text is not doubled, and Latin
  // letters keep their case.
  EXPECT_EQ(GlobalUtils::zhTopinyin("八里庄 A座"), "ba li zhuang A zuo");
  EXPECT_EQ(GlobalUtils::zhTopinyin("1号院"), "1hao yuan");
}

TEST(GlobalUtilsPinyin, SortArrayKeepsEveryCommunity) {
  std::vector<Community> list = {{"北京"}, {"白云"}, {"百云"}, {"八里庄"}, {"1号院"}};
  // The keys are "BA LI ZHUANG", "BAI YUN" twice and "BEI JING". The space after "BA" sorts before
  // the "I" of "BAI", which puts 八里庄 first. 1号院 starts with a digit and so falls under "#".
  auto sections = GlobalUtils::sortArray(list);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].letter, "B");
  std::vector<std::string> names;
  for (const auto& c : sections[0].items) names.push_back(c.name);
  // Same key "BAI YUN": both kept, in list order.
  EXPECT_EQ(names, (std::vector<std::string>{"八里庄", "白云", "百云", "北京"}));
  EXPECT_EQ(sections[1].letter, "#");
  ASSERT_EQ(sections[1].items.size(), 1u);
  EXPECT_EQ(sections[1].items[0].name, "1号院");

  // Equal keys keep list order, not the order of the characters (百 follows 白).
  auto reversed = GlobalUtils::sortArray(std::vector<Community>{{"百云"}, {"1号院"}, {"白云"}});
  ASSERT_EQ(reversed.size(), 2u);
  ASSERT_EQ(reversed[0].items.size(), 2u);
  EXPECT_EQ(reversed[0].items[0].name, "百云");
  EXPECT_EQ(reversed[0].items[1].name, "白云");
}

TEST(GlobalUtilsPinyin, SortArrayOrdersGroupsAToZAndTakesPointers) {
  // Names with no leading letter, the empty name and the null pointer must all land in "#",
  // without the null being dereferenced. "zoo" and "Ärger" check that lower case and accents still
  // lead to Z and A.
  std::vector<std::shared_ptr<Community>> list = {
      std::make_shared<Community>(Community{"朝阳"}), std::make_shared<Community>(Community{"安贞"}),
      std::make_shared<Community>(Community{"zoo"}),  std::make_shared<Community>(Community{"#3"}),
      std::make_shared<Community>(Community{""}),     nullptr,
      std::make_shared<Community>(Community{"Ärger"}),
  };
  auto sections = GlobalUtils::sortArray(list);
  std::vector<std::string> letters;
  size_t total = 0;
  for (const auto& s : sections) {
    letters.push_back(s.letter);
    total += s.items.size();
  }
  EXPECT_EQ(letters, (std::vector<std::string>{"A", "C", "Z", "#"}));
  // Nothing is dropped: A has two, C and Z one each, and "#" three, which makes the seven put in.
  EXPECT_EQ(total, list.size());
  ASSERT_EQ(sections[0].items.size(), 2u);
  EXPECT_EQ(sections[0].items[0]->name, "安贞");  // "AN ZHEN" before "ARGER"
  EXPECT_EQ(sections[0].items[1]->name, "Ärger");
  EXPECT_EQ(sections[2].items[0]->name, "zoo");
  // No input gives no sections at all, not even an empty "#".
  EXPECT_TRUE(GlobalUtils::sortArray(std::vector<Community>{}).empty());
}

}  // namespace
}  // namespace nuvrel
