/*
 * Drives a LimitedTextView on a simulated screen through pasting, typing, composing and focus
 * changes, then checks its text, labels and blocks. The fixture puts a view of 300 by 120 at (10,
 * 100) into a shown controller, and the expected frames follow from those numbers. Keyboard state
 * is shared between tests, so it is reset around each one.
 */
#include "core/ui/text/limited_text_view.h"

#include "testing/screen/screen_test.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvrel {
namespace {

class LimitedTextViewTest : public sim::ScreenTest {
 protected:
  LimitedTextViewTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {}
  void SetUp() override {
    // A primary language set by one test would otherwise decide in the next whether a composition
    // is cut.
    ui::Keyboard::shared().reset();
    screen = std::make_shared<ui::ViewController>();
    h().show(screen);
    input = std::make_shared<LimitedTextView>(ui::Rect{10, 100, 300, 120});
    screen->view()->addSubview(input);
  }
  void TearDown() override { ui::Keyboard::shared().reset(); }
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<LimitedTextView> input;
};

// Covers the cut, the count and the label's place together: the label's x is 10 + 300 - 105 = 205
// and its y is 100 + 120 = 220.
TEST_F(LimitedTextViewTest, TypingPastTheMaximumIsCutAndCounted) {
  input->addMaxTextLengthWithMaxLength(140, nullptr);
  input->resetCountLabel();
  ASSERT_TRUE(input->countLable());
  EXPECT_EQ(input->countLable()->text(), "0/140字");
  EXPECT_EQ(input->countLable()->frame(), (ui::Rect{10 + 300 - 105, 220, 100, 30}));
  EXPECT_EQ(input->countLable()->superview(), screen->view().get());

  ui::testing::paste(*input, std::string(150, 'a'));
  EXPECT_EQ(input->text(), std::string(140, 'a'));
  EXPECT_EQ(input->countLable()->text(), "140/140字");

  // The count says 140 whatever the maximum.
  input->addMaxTextLengthWithMaxLength(50, nullptr);
  // Lowering the maximum cuts nothing by itself; this edit makes 141 units, and its change
  // notification cuts them to 50.
  ui::testing::typeText(*input, "b");
  EXPECT_EQ(input->text(), std::string(50, 'a'));
  EXPECT_EQ(input->countLable()->text(), "50/140字");
  // A maximum of 0 or less keeps the one set.
  input->addMaxTextLengthWithMaxLength(0, nullptr);
  EXPECT_EQ(input->maxTextLength, 50);
}

TEST_F(LimitedTextViewTest, AnEmojiAtTheLimitIsNotSplit) {
  input->addMaxTextLengthWithMaxLength(10, nullptr);
  // The pasted text has 9 + 2 + 1 = 12 units, and a plain cut at 10 would fall between the emoji's
  // two halves, so 9 remain.
  ui::testing::paste(*input, std::string(9, 'a') + "😀" + "b");  // the emoji takes units 9 and 10
  EXPECT_EQ(input->text(), std::string(9, 'a'));
}

// Uses a limit of 5 and two committed characters, so the composition crosses the limit while it is
// still marked.
TEST_F(LimitedTextViewTest, AChineseCompositionStaysUntilCommittedAndRunsTheEventBlock) {
  int overLength = 0;
  input->addMaxTextLengthWithMaxLength(5, [&](LimitedTextView& view) {
    EXPECT_EQ(&view, input.get());
    ++overLength;
  });
  ui::testing::paste(*input, "今天");
  ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
  // Two units plus nine marked ones make 11, over the limit but left whole under zh-Hans.
  ASSERT_TRUE(input->setMarkedText("tianqihao"));
  EXPECT_EQ(input->text(), "今天tianqihao");  // composing: not cut
  // How many change notifications a marked edit posts is left open, so the count is kept as a base
  // for the later comparison.
  EXPECT_GE(overLength, 1);
  int duringComposition = overLength;
  // Now 2 + 4 = 6 units, still marked and uncut, so the block runs; unmarking then cuts to 5, and
  // the block finds nothing over the limit.
  ASSERT_TRUE(input->setMarkedText("天气很好"));
  input->unmarkText();
  EXPECT_EQ(input->text(), "今天天气很");  // committed: cut to 5
  EXPECT_EQ(overLength, duringComposition + 1);  // the marked edit of the result ran it once more

  // Under another input language a composition is cut at once.
  ui::Keyboard::shared().setPrimaryLanguage("ja-JP");
  input->setText("");
  ASSERT_TRUE(input->setMarkedText("abcdefg"));
  EXPECT_EQ(input->text(), "abcde");
}

// Visibility must follow both ways of changing the text, since edits go through the change handler
// and code goes through setText.
TEST_F(LimitedTextViewTest, PlaceholderFollowsTheTextAndKeepsTheLastNonEmptyOne) {
  input->setPlaceholder("亲，写点什么吧。");
  auto placeholder = input->PlaceholderLabel();
  EXPECT_FALSE(placeholder->isHidden());
  EXPECT_EQ(placeholder->text(), "亲，写点什么吧。");
  EXPECT_EQ(placeholder->font(), ui::Font::system(14));
  EXPECT_EQ(placeholder->textColor(), ui::Color::lightGray());
  h().window()->layoutIfNeeded();
  EXPECT_EQ(placeholder->frame().origin, (ui::Point{5, 7}));
  // The view is 300 wide and the label may take 300 - 10 = 290.
  EXPECT_LE(placeholder->frame().width(), 290);

  ui::testing::typeText(*input, "好");
  EXPECT_TRUE(placeholder->isHidden());
  ui::testing::typeText(*input, "");
  input->deleteBackward();
  EXPECT_FALSE(placeholder->isHidden());

  input->setText("从代码");
  EXPECT_TRUE(placeholder->isHidden());
  input->setText("");
  EXPECT_FALSE(placeholder->isHidden());

  input->setPlaceholder("");
  EXPECT_TRUE(placeholder->isHidden());
  // The empty placeholder hid the label without replacing the stored text.
  EXPECT_EQ(input->placeholder(), "亲，写点什么吧。");

  input->setPlaceholderOpacity(-3);
  EXPECT_EQ(placeholder->alpha(), 1);
  input->setPlaceholderOpacity(0.4);
  EXPECT_EQ(placeholder->alpha(), 0.4);
}

TEST_F(LimitedTextViewTest, BeginAndEndBlocksRunForThisViewOnly) {
  auto other = std::make_shared<LimitedTextView>(ui::Rect{10, 300, 300, 60});
  screen->view()->addSubview(other);
  std::vector<std::string> events;
  input->addTextViewBeginEvent([&](LimitedTextView&) { events.push_back("begin"); });
  input->addTextViewEndEvent([&](LimitedTextView&) { events.push_back("end"); });
  ASSERT_TRUE(input->becomeFirstResponder());
  // Moving focus to the other view ends editing in the first, which yields "end"; the other view's
  // own begin and typing must add nothing.
  ASSERT_TRUE(other->becomeFirstResponder());
  ui::testing::typeText(*other, "x");
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(LimitedTextViewTest, HeightAndMeasuring) {
  input->setUpdateHeight(200);
  EXPECT_EQ(input->frame(), (ui::Rect{10, 100, 300, 200}));
  EXPECT_EQ(input->updateHeight(), 200);
  float one = LimitedTextView::boundingRectWithSize({100, 1000}, "好", ui::Font::system(14));
  // Sixty wide letters cannot fit in 100 points, so they wrap to several lines and measure more
  // than twice the height of one.
  float many = LimitedTextView::boundingRectWithSize({100, 1000}, std::string(60, 'w'), ui::Font::system(14));
  EXPECT_GT(one, 0);
  EXPECT_GT(many, 2 * one);
}

}  // namespace
}  // namespace nuvrel
