/*
 * Checks how script text becomes a list of steps, and that screens can be made from their names.
 * The parser tests hand a few lines to parseScript and read back the kind and fields of each step,
 * or, for a line it must refuse, the message left in the error string. No step is run here, so
 * nothing needs a window or a main loop. The last test asks makeTourScreen for every listed name
 * and compares the class name of what comes back.
 */
#include "app/script.h"
#include "app/tour_screens.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel::app {
namespace {

using K = ScriptStep::Kind;

TEST(ScriptTest, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
  auto steps = parseScript(
      "# the tour\n"
      "\n"
      "wait 3.5\n"
      "tap 跳过 3\n"
      "tapat 10 20.5\n"
      "type 13800138000\n"
      "compose nihao 你好\n"
      "pull down\n"
      "pull up\n"
      "back\n"
      "open ShopViewController\n"
      "shake\n"
      "background\n"
      "foreground\n"
      "expect 登录\n"
      "  shot login-1  \r\n");
  // ASSERT rather than EXPECT, since the dereference below needs a result. Of the 16 lines the
  // comment and the blank one give no step, which leaves 14.
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 14u);
  const auto& s = *steps;
  EXPECT_EQ(s[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 3.5);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].kind, K::Tap);
  EXPECT_EQ(s[1].text, "跳过 3");  // inner blanks belong to the text
  EXPECT_EQ(s[2].kind, K::TapAt);
  EXPECT_DOUBLE_EQ(s[2].y, 20.5);
  EXPECT_EQ(s[3].text, "13800138000");
  EXPECT_EQ(s[4].kind, K::Compose);
  // The first word goes to `extra`, what follows it to `text`.
  EXPECT_EQ(s[4].extra, "nihao");
  EXPECT_EQ(s[4].text, "你好");
  EXPECT_TRUE(s[5].down);
  EXPECT_FALSE(s[6].down);
  EXPECT_EQ(s[7].kind, K::Back);
  EXPECT_EQ(s[8].kind, K::Open);
  EXPECT_EQ(s[8].text, "ShopViewController");
  EXPECT_EQ(s[9].kind, K::Shake);
  EXPECT_EQ(s[10].kind, K::Background);
  EXPECT_EQ(s[11].kind, K::Foreground);
  EXPECT_EQ(s[12].kind, K::Expect);
  EXPECT_EQ(s[13].kind, K::Shot);
  // The indent, the trailing blanks and the carriage return are all gone from the name.
  EXPECT_EQ(s[13].text, "login-1");
}

TEST(ScriptTest, ScrollTakesASignedDistance) {
  auto steps = parseScript("scroll 600\nscroll -250.5\n");
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 2u);
  EXPECT_EQ((*steps)[0].kind, K::Scroll);
  EXPECT_DOUBLE_EQ((*steps)[0].distance, 600);
  // A negative distance is valid here, unlike the seconds of a wait or the scale of a pinch.
  EXPECT_DOUBLE_EQ((*steps)[1].distance, -250.5);
}

TEST(ScriptTest, IndexTakesATitleAndPinchAScale) {
  auto steps = parseScript("index Z\npinch 2.5\npinch 0.5\n");
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 3u);
  EXPECT_EQ((*steps)[0].kind, K::Index);
  EXPECT_EQ((*steps)[0].text, "Z");
  EXPECT_EQ((*steps)[1].kind, K::Pinch);
  EXPECT_DOUBLE_EQ((*steps)[1].scale, 2.5);
  EXPECT_DOUBLE_EQ((*steps)[2].scale, 0.5);
  // A scale must be above 0, and 11 is already too much. NaN needs its own case because it
  // compares false with any bound, so a plain "too small or too large" check lets it pass.
  for (const char* bad : {"index", "pinch", "pinch wide", "pinch 0", "pinch -2", "pinch 11", "pinch nan"}) {
    std::string error;
    EXPECT_FALSE(parseScript(bad, &error)) << bad;
    // The first five characters are the step's word, as "index" and "pinch" are both that long:
    // "pinch -2" must give "pinch needs". A word of another length would need a different cut.
    EXPECT_NE(error.find(std::string(bad).substr(0, 5) + " needs"), std::string::npos) << error;
  }
}

TEST(ScriptTest, RefusesBadLinesNamingTheLine) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"jump", "unknown step"},
      {"tap", "tap needs a text"},
      {"wait", "wait needs seconds"},
      {"wait soon", "wait needs seconds"},
      {"wait -1", "wait needs seconds"},
      {"wait nan", "wait needs seconds"},
      {"tapat 10", "tapat needs X Y"},
      {"tapat 10 20 30", "tapat needs X Y"},
      {"pull sideways", "pull needs down or up"},
      {"scroll far", "scroll needs a distance"},
      {"scroll nan", "scroll needs a distance"},
      {"compose nihao", "compose needs PINYIN TEXT"},
      {"back now", "back takes nothing"},
      {"open", "open needs a screen name"},
      {"open Shop View", "open needs a screen name"},
      // Shot names become file names: nothing that leaves the shots folder.
      {"shot ../escape", "shot needs a name"},
      {"shot /etc/passwd", "shot needs a name"},
      {"shot a b", "shot needs a name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(std::string("wait 1\n") + c.line + "\n", &error)) << c.line;
    EXPECT_NE(error.find("line 2: "), std::string::npos) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
  }
}

// Steps for a view without text, a long press, blanks, emptying a field and
// scrolling to a text.
TEST(ScriptTest, ReadsTheStepsForViewsPressesBlanksEmptyingAndScrollingTo) {
  auto steps = parseScript("tapview bottom-未签到\nlongpress 复制 链接\nspace 3\nclear\nscrollto 去 邀请\n");
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 5u);
  const auto& s = *steps;
  EXPECT_EQ(s[0].kind, K::TapView);
  EXPECT_EQ(s[0].text, "bottom-未签到");
  EXPECT_EQ(s[1].kind, K::LongPress);
  EXPECT_EQ(s[1].text, "复制 链接");
  EXPECT_EQ(s[2].kind, K::Space);
  EXPECT_EQ(s[2].count, 3);
  EXPECT_EQ(s[3].kind, K::Clear);
  EXPECT_EQ(s[4].kind, K::ScrollTo);
  EXPECT_EQ(s[4].text, "去 邀请");

  // A count is a whole number from 1, and 101 is over the limit.
  const char* refused[][2] = {
      {"tapview", "tapview needs a name"},       {"tapview a b", "tapview needs one name"},
      {"longpress", "longpress needs a text"},   {"space", "space needs a count"},
      {"space 0", "space needs a count"},        {"space 1.5", "space needs a count"},
      {"space 101", "space needs a count"},      {"clear all", "clear takes nothing"},
      {"scrollto", "scrollto needs a text"},
  };
  for (const auto& [line, why] : refused) {
    std::string error;
    EXPECT_FALSE(parseScript(std::string(line) + "\n", &error)) << line;
    EXPECT_NE(error.find(std::string("line 1: ") + why), std::string::npos) << line << " -> " << error;
  }
}

TEST(TourScreensTest, EachNameMakesItsScreenAndOtherNamesNothing) {
  const auto names = tourScreenNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto screen = makeTourScreen(name);
    // Stops at a null screen, which the next line would dereference; the trace above tells which
    // name it was.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), name);
  }
  EXPECT_FALSE(makeTourScreen("NoSuchViewController"));
  EXPECT_FALSE(makeTourScreen(""));
}

}  // namespace
}  // namespace nuvrel::app
