/*
 * Checks the text, link, date, path, height and dialling helpers against literal results. Where a
 * helper depends on process-wide state, the test sets that state before the first call: a time
 * zone, a clock, a configuration, a home folder or recording kits. The zone, configuration and
 * home are local objects that live as long as their test, while the clock and the kits are put
 * back by its last statement.
 */
#include "core/ui/helpers/ui_utils.h"

#include "platform/base/main_loop.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(UIUtils, ParseLinkWrapsAddressesOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // In the quote case the address ends before the apostrophe: href is written in single quotes, so
  // an apostrophe taken into it would close the attribute early.
  const Case cases[] = {
      {"看 http://a.test/x/y 吧", "看 <a href='http://a.test/x/y'>http://a.test/x/y</a> 吧"},
      {"@bob #话题# https://b.test", "@bob #话题# <a href='https://b.test'>https://b.test</a>"},
      // The same address twice is wrapped once at each place.
      {"http://a.test http://a.test",
       "<a href='http://a.test'>http://a.test</a> <a href='http://a.test'>http://a.test</a>"},
      {"http://a.test/'onclick", "<a href='http://a.test/'>http://a.test/</a>'onclick"},
      {"no links here", "no links here"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UIUtils::parseLink(c.text), c.expected);
}

TEST(UIUtils, ParseContentSplitsAtHashSigns) {
  // Neighbouring signs leave empty pieces, which are dropped: the "##" between a and b adds
  // nothing to the result.
  EXPECT_EQ(UIUtils::parseContent("#a##b#c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(UIUtils::parseContent("话题"), (std::vector<std::string>{"话题"}));
  EXPECT_TRUE(UIUtils::parseContent("##").empty());
  EXPECT_TRUE(UIUtils::parseContent("").empty());
}

TEST(UIUtils, MillisecondTextsInTheLocalZone) {
  // Shanghai is eight hours ahead of UTC, so local midnight of the 5th is still the 4th in UTC; a
  // day judged in UTC would fail the first isToday check.
  ScopedLocalTimeZone zone("Asia/Shanghai");
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>(1767603600000LL));  // 17:00 local
  EXPECT_EQ(UIUtils::fomateString("1767603600000"), "2026-01-05 17:00:00");
  EXPECT_EQ(UIUtils::shortfomateString("1767603600000"), "01-05 17:00");
  EXPECT_TRUE(UIUtils::isToday("1767542400000"));    // local midnight
  EXPECT_FALSE(UIUtils::isToday("1767542399999"));   // a millisecond earlier
  EXPECT_EQ(UIUtils::dateFromFomate("01-05-2026", "MM-dd-yyyy"), std::optional<DateMs>(1767542400000LL));
  EXPECT_EQ(UIUtils::stringFromFomate(1767542400000LL, "yyyy/MM/dd"), "2026/01/05");
  platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
}

TEST(UIUtils, BaseUrlAndDocumentsPath) {
  platform::Config config = platform::Config::defaults();
  config.apiBase = "http://api.test/app";
  platform::ScopedConfig scoped(config);
  // The text is appended as it stands, so its own leading slash is the separator.
  EXPECT_EQ(UIUtils::baseUrlWithString("/a.png"), std::optional<std::string>("http://api.test/app/a.png"));
  EXPECT_EQ(UIUtils::baseUrlWithString(platform::Value::nothing()), std::nullopt);
  EXPECT_EQ(UIUtils::baseUrlWithString(platform::Value::null()), std::nullopt);

  platform::TempHome home;
  EXPECT_EQ(UIUtils::getDocumentsPath("x.plist"), home.path() / "Documents" / "x.plist");
}

TEST(UIUtilsText, TextHeightWrapsWithinTheWidth) {
  const ui::Font font = ui::Font::system(14);  // line height 17.5; a Han character 14 wide
  const double unlimited = 10000;
  // Seven characters of 14 fill the width of 98 exactly and stay on one line; the eighth wraps,
  // giving 2 x 17.5 = 35.
  EXPECT_DOUBLE_EQ(UIUtils::getTextViewHeigth("一二三四五六七", {98, unlimited}, font), 17.5);
  EXPECT_DOUBLE_EQ(UIUtils::getTextViewHeigth("一二三四五六七八", {98, unlimited}, font), 35);
  EXPECT_DOUBLE_EQ(UIUtils::getTextViewHeigth("a\nb\nc", {98, unlimited}, font), 52.5);
  EXPECT_DOUBLE_EQ(UIUtils::getTextViewHeigth("a\nb\nc", {98, 40}, font), 35);  // whole lines that fit
}

TEST(UIUtilsText, MakePhoneCallDialsOnlyTheNumber) {
  auto kits = platform::kits::installRecordingKits();
  EXPECT_TRUE(UIUtils::makePhoneCall("tel:400-820-8820"));
  EXPECT_TRUE(UIUtils::makePhoneCall("tel://010 1234,5678"));
  EXPECT_TRUE(UIUtils::makePhoneCall("138&x=javascript:alert(1)"));
  // Digits are picked from the whole text, not just its start: "138&x=javascript:alert(1)" gives
  // 138 and then the 1 in the brackets.
  EXPECT_EQ(kits.urlOpener->opened(),
            (std::vector<std::string>{"tel:400-820-8820", "tel:0101234,5678", "tel:1381"}));
  platform::kits::Kits::reset();
}

}  // namespace
}  // namespace nuvrel
