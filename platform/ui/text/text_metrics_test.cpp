#include "platform/ui/text/text_metrics.h"

#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/label.h"

#include "platform/base/utf.h"

#include <gtest/gtest.h>

#include <cmath>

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
    auto l = text::layout(c.text, f, {c.width, 0, c.mode, 0});
    EXPECT_EQ(l.lines, c.lines);
  }
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35), 37.5);
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35, LineBreakMode::WordWrap, 4), 45.5);
  EXPECT_DOUBLE_EQ(text::wrappedHeight("正在加载正在加载", f, 35, LineBreakMode::WordWrap, 4, 2), 29);
  EXPECT_EQ(text::boundingSize("正在加载正在加载", f, {35, 30}), (Size{30, 25}));
}

TEST(TextMetricsTest, ClosingPunctuationNeverStartsALineNorOpeningEndsOne) {
  for (char32_t cp : std::u32string(U"，。、！？）」』》】：；…”’!?),.;:ー\u0301")) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_FALSE(text::mayStartLine(cp));
    EXPECT_TRUE(text::mayEndLine(cp));
  }
  for (char32_t cp : std::u32string(U"（「『《【“‘(")) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_FALSE(text::mayEndLine(cp));
    EXPECT_TRUE(text::mayStartLine(cp));
  }
  for (char32_t cp : std::u32string(U"一好aZ9 -")) {
    EXPECT_TRUE(text::mayStartLine(cp) && text::mayEndLine(cp)) << static_cast<unsigned>(cp);
  }

  // Wide code points are 10 points, narrow ones 5.
  Font f = Font::system(10);
  struct Case {
    const char* text;
    double width;
    LineBreakMode mode;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // The code point before the mark goes down with it.
      {"一二三四五。六七", 50, LineBreakMode::WordWrap, {"一二三四", "五。六七"}},
      {"一二三四五。六七", 50, LineBreakMode::CharWrap, {"一二三四", "五。六七"}},
      {"你好！！再见", 30, LineBreakMode::WordWrap, {"你", "好！！", "再见"}},
      {"名字：张三（男）", 30, LineBreakMode::WordWrap, {"名字：", "张三", "（男）"}},
      {"这是一个测试）结束", 30, LineBreakMode::WordWrap, {"这是一", "个测", "试）结", "束"}},
      // Opening marks go down with what follows them.
      {"一二三四（五六", 50, LineBreakMode::WordWrap, {"一二三四", "（五六"}},
      {"一二三四\u201C五\u201D", 45, LineBreakMode::WordWrap, {"一二三四", "\u201C五\u201D"}},
      {"一二ー三", 20, LineBreakMode::WordWrap, {"一", "二ー", "三"}},
      // A word too long for the line breaks where the rule lets it.
      {"abcd)", 20, LineBreakMode::WordWrap, {"abc", "d)"}},
      // Latin text wraps after blanks as before.
      {"Hello, world!", 35, LineBreakMode::WordWrap, {"Hello, ", "world!"}},
      {"abc (def)", 25, LineBreakMode::WordWrap, {"abc ", "(def)"}},
      // Nowhere to break but before the mark: a line still holds something.
      {"好。", 10, LineBreakMode::WordWrap, {"好", "。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text::layout(c.text, f, {c.width, 0, c.mode, 0}).lines, c.lines);
  }
}

TEST(TextMetricsTest, TruncatesWithAnEllipsisAndShrinksToAMinimumScale) {
  Font f = Font::system(10);
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateTail), "正在加…");
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateHead), "…载数据");
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::TruncateMiddle), "正在…据");
  EXPECT_EQ(text::truncate("正在加载数据", f, 60, LineBreakMode::TruncateTail), "正在加载数据");
  EXPECT_EQ(text::truncate("正在加载数据", f, 35, LineBreakMode::Clip), "正在加");
  auto two = text::layout("正在加载正在加载正在", f, {35, 2, LineBreakMode::TruncateTail, 0});
  EXPECT_EQ(two.lines, (std::vector<std::string>{"正在加", "载正在…"}));
  EXPECT_TRUE(two.truncated);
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
  EXPECT_DOUBLE_EQ(l.size.height, 20);
  // A range past the end is clamped.
  s.addAttributes(bold, {5, 10});
  EXPECT_EQ(s.runs().back().range, (TextRange{5, 1}));
}

void expectSameLayout(const text::Layout& a, const text::Layout& b) {
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.lineWidths, b.lineWidths);
  EXPECT_EQ(a.lineRanges, b.lineRanges);
  EXPECT_EQ(a.size, b.size);
  EXPECT_EQ(a.truncated, b.truncated);
}

TEST(TextMetricsTest, WithoutAWidthEachParagraphIsOneLineAsWithAWideOne) {
  // No width to wrap in is read straight from the text; a width wider than
  // any line goes through the wrapping: both must agree.
  const char* texts[] = {
      "",
      "abc",
      "ab \u3000 ",
      "  \n",
      "a\n\nb\n",
      "\n",
      "正在加载 data…\n第二行  \nthird",
      "e\u0301x\xff\xfe tail \xe4\xb8",  // invalid bytes read as U+FFFD
      "😀 a😀b\n😀",
  };
  const LineBreakMode modes[] = {LineBreakMode::WordWrap, LineBreakMode::Clip, LineBreakMode::TruncateTail,
                                 LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle};
  for (const char* t : texts) {
    for (LineBreakMode mode : modes) {
      for (int lines = 0; lines <= 3; ++lines) {
        SCOPED_TRACE(::testing::Message() << t << " mode " << static_cast<int>(mode) << " lines " << lines);
        text::LayoutParams wide{1e9, lines, mode, 3};
        text::LayoutParams unlimited{text::kUnlimited, lines, mode, 3};
        expectSameLayout(text::layout(t, Font::boldSystem(12), unlimited), text::layout(t, Font::boldSystem(12), wide));
        AttributedString s(t);
        TextAttributes big;
        big.font = Font::system(20);
        s.addAttributes(big, {1, 3});
        expectSameLayout(text::layout(s, unlimited, Font::system(10)), text::layout(s, wide, Font::system(10)));
      }
    }
  }
}

TEST(TextMetricsTest, ALongTextIsReadOnlyAsFarAsItsLinesCanShow) {
  // 100 points at 10 points: 20 narrow code points a line. Two lines show
  // at most a few hundred bytes of a text of a megabyte, so the layout of the
  // long text must equal that of a part of it that still fills more lines.
  Font f = Font::system(10);
  std::string words;
  for (int i = 0; words.size() < 1000000; ++i) words += (i % 7 == 0 ? "正在 " : "word ") + std::to_string(i) + " ";
  const std::string part = words.substr(0, 600);
  for (LineBreakMode mode : {LineBreakMode::WordWrap, LineBreakMode::CharWrap, LineBreakMode::Clip}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto whole = text::layout(words, f, {100, 2, mode, 0});
    expectSameLayout(whole, text::layout(part, f, {100, 2, mode, 0}));
    ASSERT_EQ(whole.lines.size(), 2u);
    EXPECT_TRUE(whole.truncated);
  }
  // Truncating lines keep what fits of the end of the paragraph (at the head
  // or in the middle): the same lines as its beginning and its end glued
  // together, and the last line's range reaches the real end.
  const std::string end = " 最后的话 the end";
  const std::string paragraph = words + end;
  const std::string glued = part + words.substr(words.size() - 300) + end;
  for (LineBreakMode mode : {LineBreakMode::TruncateTail, LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto whole = text::layout(paragraph + "\nnext", f, {100, 2, mode, 0});
    auto expected = text::layout(glued + "\nnext", f, {100, 2, mode, 0});
    EXPECT_EQ(whole.lines, expected.lines);
    EXPECT_EQ(whole.lineWidths, expected.lineWidths);
    ASSERT_EQ(whole.lineRanges.size(), 2u);
    EXPECT_EQ(whole.lineRanges[1].end(), platform::utf::utf16Length(paragraph));
    EXPECT_EQ(whole.lines[1].find("the end") != std::string::npos, mode != LineBreakMode::TruncateTail);
  }
  // One line of a label as wide as the text: only its size is worked out.
  Label label;
  label.setText(words);
  EXPECT_EQ(label.sizeThatFits({}).height, 22);  // 17-point type
  EXPECT_DOUBLE_EQ(label.sizeThatFits({}).width, std::ceil(text::width(words.substr(0, words.size() - 1), label.font())));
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
  EXPECT_EQ(label.sizeThatFits({35, 1000}), (Size{30, 38}));
  label.setNumberOfLines(1);
  label.setFrame({0, 0, 35, 13});
  EXPECT_EQ(label.textLayout().lines, (std::vector<std::string>{"正在加…"}));
  label.setText("abcdefghij");
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.5);
  label.setFrame({0, 0, 25, 13});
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
  EXPECT_LT(label.effectiveFont().size, 14);
  auto shown = label.textLayout();
  EXPECT_FALSE(shown.truncated);
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"活动积分（分）"}));
}

}  // namespace
}  // namespace ui
