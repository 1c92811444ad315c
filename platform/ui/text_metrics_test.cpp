#include "platform/ui/text_metrics.h"

#include "platform/ui/attributed_string.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(TextMetricsTest, SingleLineWidthFollowsTheDocumentedModel) {
  struct Case {
    const char* text;
    Font font;
    double width;
  };
  const Case cases[] = {
      // 4 wide + 3 narrow at 16, bold: (64 + 24) x 17/16.
      {"正在加载...", Font::boldSystem(16), 93.5},
      {"正在加载...", Font::system(16), 88},
      {"abc", Font::system(10), 15},
      {"，。￥", Font::system(10), 30},
      {"e\u0301", Font::system(10), 5},  // a combining accent adds nothing
      {"😀", Font::system(10), 10},
      {"ab\n正在加载", Font::system(10), 40},  // the widest line
      {"", Font::system(10), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(text::width(c.text, c.font), c.width);
  }
  // The line height is 1.25 times the font size.
  EXPECT_DOUBLE_EQ(text::lineHeight(Font::system(16)), 20);
}

TEST(TextMetricsTest, WrapsByWordsAndCharactersWithLineSpacing) {
  Font f = Font::system(10);
  struct Case {
    const char* text;
    double width;
    LineBreakMode mode;
    std::vector<std::string> lines;
  };
  // Expected lines keep their trailing blank, as in "hello ", because blanks hang on the line they
  // end.
  const Case cases[] = {
      {"正在加载正在加载", 35, LineBreakMode::WordWrap, {"正在加", "载正在", "加载"}},
      {"hello world", 30, LineBreakMode::WordWrap, {"hello ", "world"}},
      {"hello world", 30, LineBreakMode::CharWrap, {"hello ", "world"}},
      {"hello world", 45, LineBreakMode::CharWrap, {"hello wor", "ld"}},
      {"abcdefghij", 20, LineBreakMode::WordWrap, {"abcd", "efgh", "ij"}},
      {"ab 正在", 22, LineBreakMode::WordWrap, {"ab ", "正在"}},
      {"a\n\nb", 100, LineBreakMode::WordWrap, {"a", "", "b"}},
      {"正", 3, LineBreakMode::WordWrap, {"正"}},  // a line holds at least one code point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A line limit of 0 lets every wrapped line through.
    auto l = text::layout(c.text, f, {c.width, 0, c.mode, 0});
    EXPECT_EQ(l.lines, c.lines);
  }
  // Three lines of 12.5 make 37.5. A spacing of 4 adds two gaps for 45.5, and a limit of two lines
  // leaves 25 plus one gap, 29.
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35), 37.5);
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35, LineBreakMode::WordWrap, 4), 45.5);
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35, LineBreakMode::WordWrap, 4, 2), 29);
  // A height of 30 holds two whole lines, so the result is 25 high and not 30.
  EXPECT_EQ(text::boundingSize("正在加载正在加载", f, {35, 30}), (Size{30, 25}));
}

TEST(TextMetricsTest, TruncatesWithAnEllipsisAndShrinksToAMinimumScale) {
  Font f = Font::system(10);
  // The ellipsis takes 5 of the 35, leaving room for three wide characters in each truncating
  // mode.
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateTail), "正在加…");
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateHead), "…载数据");
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateMiddle), "正在…据");
  EXPECT_EQ(text::truncate("正在加载数据", f, 60, LineBreakMode::TruncateTail), "正在加载数据");
  // Clip keeps what fits on the first line and adds no ellipsis.
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::Clip), "正在加");
  // The text wraps to four lines. The second one takes up the rest of the paragraph again before
  // it is shortened, and 30 plus the ellipsis fills the 35 exactly.
  auto two = text::layout("正在加载正在加载正在", f, {35, 2, LineBreakMode::TruncateTail, 0});
  EXPECT_EQ(two.lines, (std::vector<std::string>{"正在加", "载正在…"}));
  EXPECT_TRUE(two.truncated);
  // The ten letters are 50 wide, so 25 needs a scale of 0.5; the next check raises the floor above
  // that.
  EXPECT_DOUBLE_EQ(text::shrinkScale("abcdefghij", f, 25, 0), 0.5);
  EXPECT_DOUBLE_EQ(text::shrinkScale("abcdefghij", f, 25, 0.7), 0.7);
  EXPECT_DOUBLE_EQ(text::shrinkScale("abc", f, 25, 0.5), 1);
}

TEST(TextMetricsTest, AttributedRunsCountUtf16AndMeasureInTheirOwnFonts) {
  TextAttributes bold;
  bold.font = Font::boldSystem(16);
  TextAttributes red;
  red.foregroundColor = Color::red();
  red.strikethroughStyle = kLineStyleSingle;
  AttributedString s("a😀b正c");
  // Ranges count UTF-16 units: 'a' is at 0, the emoji at 1 and 2, 'b' at 3, '正' at 4 and 'c' at 5.
  // The two ranges meet at 3 without overlapping, which splits the text into four runs.
  s.addAttributes(bold, {1, 2});
  s.addAttributes(red, {3, 2});
  auto runs = s.runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].range, (TextRange{0, 1}));
  EXPECT_EQ(runs[1].range, (TextRange{1, 2}));
  EXPECT_EQ(runs[1].text, "😀");
  EXPECT_EQ(runs[2].range, (TextRange{3, 2}));
  EXPECT_EQ(runs[2].text, "b正");
  EXPECT_EQ(runs[2].attributes.strikethroughStyle, kLineStyleSingle);
  EXPECT_EQ(runs[3].range, (TextRange{5, 1}));
  // 'a' 8 + emoji 17 (bold 16) + 'b' 8 + '正' 16 + 'c' 8 in the default system 16.
  auto l = text::layout(s, {}, Font::system(16));
  EXPECT_DOUBLE_EQ(l.size.width, 57);
  // Bold does not change the line height, so both fonts give 20.
  EXPECT_DOUBLE_EQ(l.size.height, 20);
  // A range past the end is clamped.
  s.addAttributes(bold, {5, 10});
  // The text has six units, so only the one at 5 is left of the ten asked for.
  EXPECT_EQ(s.runs().back().range, (TextRange{5, 1}));
}

TEST(TextMetricsTest, LabelsSizeThemselvesWithTheMetric) {
  Label label;
  label.setFont(Font::boldSystem(16));
  label.setText("正在加载...");
  label.sizeToFit();
  EXPECT_EQ(label.frame().size, (Size{94, 20}));  // 93.5 rounded up
  label.setNumberOfLines(0);
  label.setFont(Font::system(10));
  label.setText("正在加载正在加载");
  // The height of 37.5 is rounded up as well.
  EXPECT_EQ(label.sizeThatFits({35, 1000}), (Size{30, 38}));
  label.setNumberOfLines(1);
  label.setFrame({0, 0, 35, 13});
  EXPECT_EQ(label.textLayout().lines, (std::vector<std::string>{"正在加…"}));
  label.setText("abcdefghij");
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.5);
  label.setFrame({0, 0, 25, 13});
  // The text is 50 wide in a frame of 25, so size 10 is halved, just reaching the minimum factor.
  EXPECT_DOUBLE_EQ(label.effectiveFont().size, 5);
}

TEST(TextMetricsTest, ATextShrunkOntoItsWidthShowsWhole) {
  // Bold 14 needs 104.125 points; scaled down, its width comes back within
  // a rounding error of the 100 it was scaled to, and must not be cut.
  Label label({0, 0, 100, 40});
  label.setFont(Font::boldSystem(14));
  label.setText("活动积分（分）");
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.5);
  // Shows that the font really was scaled; without that, the checks below would not exercise the
  // rounding case.
  EXPECT_LT(label.effectiveFont().size, 14);
  auto shown = label.textLayout();
  EXPECT_FALSE(shown.truncated);
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"活动积分（分）"}));
}

}  // namespace
}  // namespace ui
