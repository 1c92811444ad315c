/*
 * Drives text fields and a text view by typing, pasting and composing, then checks what the
 * delegate was asked, what was posted and how the keyboard follows. The field cases share a
 * fixture whose delegate records each proposed edit before judging it; the text view case sets
 * itself up. The main loop, notification center, keyboard and first responder outlive a single
 * test, so set-up resets the first three and tear-down gives up focus. An input accepts edits only
 * while it is editing, and the typing helpers tap it first when it is not first responder.
 */
#include "platform/ui/text/text_input.h"

#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// Digits only, at most 11 of them: the phone-number field's rule.
struct PhoneRule : TextFieldDelegate {
  // Holds refused edits too, since an edit is recorded before the rule is applied.
  std::vector<std::pair<TextRange, std::string>> asked;
  bool keepEditing = false;
  bool shouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
    asked.emplace_back(r, s);
    if (s.find_first_not_of("0123456789") != std::string::npos) return false;
    // Size after the edit: a twelfth digit gives 11 - 0 + 1 = 12 and is refused, while pasting 11
    // digits over 11 selected ones gives 11 and passes. Bytes and UTF-16 units can be mixed here
    // only because the text is plain digits.
    return f.text().size() - r.length + s.size() <= 11;
  }
  bool textFieldShouldEndEditing(TextField&) override { return !keepEditing; }
};

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a manual clock the keyboard's delayed did-show and did-hide wait until a test advances
    // the time.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    platform::NotificationCenter::defaultCenter().reset();
    Keyboard::shared().reset();
    root = std::make_shared<testing::TestRoot>(Rect{0, 0, 375, 667});
    field = std::make_shared<TextField>(Rect{10, 100, 300, 40});
    field->delegate = rule;
    field->addTarget(this, [this](Control&) { ++changed; }, kControlEventEditingChanged);
    root->addSubview(field);
  }
  void TearDown() override {
    // The first responder is global, so focus is dropped while the field and its root still exist.
    // The keyboard is reset afterwards because resigning may start it sliding down.
    if (auto* r = Responder::firstResponder()) r->resignFirstResponder();
    Keyboard::shared().reset();
  }
  std::shared_ptr<testing::TestRoot> root;
  std::shared_ptr<TextField> field;
  // The field holds its delegate weakly; this member is what keeps the rule alive.
  std::shared_ptr<PhoneRule> rule = std::make_shared<PhoneRule>();
  int changed = 0;
};

TEST_F(TextInputTest, TypingGoesThroughTheVetoOneCharacterAtATime) {
  int notified = 0;
  auto token = platform::NotificationCenter::defaultCenter().observe(
      kTextFieldTextDidChangeNotification, [&](const platform::Notification&) { ++notified; }, field.get());
  EXPECT_EQ(testing::typeText(*field, "13800138000"), 11);
  EXPECT_EQ(field->text(), "13800138000");
  EXPECT_EQ(changed, 11);
  EXPECT_EQ(notified, 11);
  ASSERT_EQ(rule->asked.size(), 11u);
  // The fifth character goes in at the caret after four others, so its range starts at 4 and
  // replaces nothing.
  EXPECT_EQ(rule->asked[4].first, (TextRange{4, 0}));
  EXPECT_EQ(rule->asked[4].second, "0");
  // A twelfth digit and a letter are refused and change nothing.
  EXPECT_EQ(testing::typeText(*field, "5a"), 0);
  EXPECT_EQ(field->text(), "13800138000");
  EXPECT_EQ(changed, 11);
  // Deleting asks with the range of the last character and an empty replacement.
  EXPECT_TRUE(field->deleteBackward());
  EXPECT_EQ(rule->asked.back().first, (TextRange{10, 1}));
  EXPECT_EQ(field->text(), "1380013800");
}

TEST_F(TextInputTest, PasteIsOneEditAndAVetoedPasteChangesNothing) {
  EXPECT_TRUE(testing::paste(*field, "13800138000"));
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(rule->asked.size(), 1u);
  EXPECT_EQ(rule->asked[0].second, "13800138000");
  // With everything selected the paste would replace all 11 digits; the dashes alone get it
  // refused, and the old text must survive.
  field->setSelectedRange({0, 11});
  EXPECT_FALSE(testing::paste(*field, "138-0013-8000"));
  EXPECT_EQ(field->text(), "13800138000");
  EXPECT_EQ(changed, 1);
}

TEST_F(TextInputTest, CompositionIsMarkedUntilCommittedAndRangesCountUtf16) {
  // The digits-only rule would refuse the emoji and the letters, so this part runs without a
  // delegate.
  field->delegate.reset();
  ASSERT_TRUE(field->becomeFirstResponder());
  testing::typeText(*field, "😀");
  Keyboard::shared().setPrimaryLanguage("zh-Hans");
  ASSERT_TRUE(field->setMarkedText("n"));
  // Each call replaces the whole composition, so "n" followed by "ni" leaves "ni", not "nni".
  ASSERT_TRUE(field->setMarkedText("ni"));
  EXPECT_EQ(field->text(), "😀ni");
  EXPECT_EQ(field->markedTextRange(), (TextRange{2, 2}));  // the emoji counts two units
  EXPECT_EQ(field->primaryLanguage(), "zh-Hans");
  ASSERT_TRUE(field->setMarkedText("你"));
  EXPECT_EQ(field->markedText(), "你");
  field->unmarkText();
  EXPECT_FALSE(field->markedTextRange());
  EXPECT_EQ(field->text(), "😀你");

  // The helper does the same, each step passing the delegate.
  struct Any : PhoneRule {
    bool shouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
      asked.emplace_back(r, s);
      return true;
    }
  };
  // Must stay in scope until the composition is done, as the field keeps only a weak reference.
  auto any = std::make_shared<Any>();
  field->delegate = any;
  EXPECT_TRUE(testing::compose(*field, "hao", "好"));
  EXPECT_EQ(field->text(), "😀你好");
  EXPECT_EQ(any->asked.size(), 4u);  // h, ha, hao, 好
}

TEST_F(TextInputTest, KeyboardFollowsTheFirstResponderAndPostsItsFrames) {
  platform::NotificationCenter::defaultCenter().setRecording(true);
  // Keeps only names that begin with "Keyboard", so the field's own editing notifications do not
  // disturb the expected order.
  auto names = [] {
    std::vector<std::string> out;
    for (auto& n : platform::NotificationCenter::defaultCenter().posted())
      if (n.name.rfind("Keyboard", 0) == 0) out.push_back(n.name);
    return out;
  };
  auto other = std::make_shared<TextField>(Rect{10, 200, 300, 40});
  root->addSubview(other);
  testing::drag(*field, 0, 0);  // a tap
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(field->isEditing());
  EXPECT_EQ(names(), (std::vector<std::string>{kKeyboardWillChangeFrameNotification, kKeyboardWillShowNotification}));
  // Gives the first post of that name, or an empty notification when there is none.
  auto keyboardPost = [](const std::string& name) {
    for (auto& n : platform::NotificationCenter::defaultCenter().posted())
      if (n.name == name) return n;
    return platform::Notification{};
  };
  auto shown = keyboardPost(kKeyboardWillShowNotification);
  ASSERT_TRUE(shown.info<Rect>(kKeyboardFrameEndUserInfoKey));
  Rect screen = Screen::mainScreen().bounds();
  EXPECT_EQ(*shown.info<Rect>(kKeyboardFrameEndUserInfoKey), (Rect{0, screen.height() - 216, screen.width(), 216}));
  EXPECT_EQ(*shown.info<double>(kKeyboardAnimationDurationUserInfoKey), Keyboard::kAnimationDuration);
  platform::MainLoop::main().advance(Keyboard::kAnimationDuration);
  EXPECT_EQ(names().back(), kKeyboardDidShowNotification);

  // Moving to another field keeps the keyboard up.
  size_t before = names().size();
  EXPECT_TRUE(other->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(names().size(), before);

  EXPECT_TRUE(endEditing(*root, false));
  EXPECT_FALSE(Responder::firstResponder());
  // The clock has not moved since the resignation, so did-hide is still pending and will-hide is
  // the last post.
  EXPECT_EQ(names().back(), kKeyboardWillHideNotification);
  EXPECT_EQ(keyboardPost(kKeyboardWillHideNotification).info<Rect>(kKeyboardFrameEndUserInfoKey)->y(), screen.height());
}

TEST_F(TextInputTest, EndEditingRespectsTheDelegateUnlessForced) {
  int ended = 0;
  auto token = platform::NotificationCenter::defaultCenter().observe(
      kTextFieldTextDidEndEditingNotification, [&](const platform::Notification&) { ++ended; }, field.get());
  // Listens for a different sender. Were the sender ignored, this would add 100 and the final
  // count of 1 would fail.
  auto unrelated = platform::NotificationCenter::defaultCenter().observe(
      kTextFieldTextDidEndEditingNotification, [&](const platform::Notification&) { ended += 100; }, root.get());
  ASSERT_TRUE(field->becomeFirstResponder());
  rule->keepEditing = true;
  EXPECT_FALSE(endEditing(*root, false));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(endEditing(*root, true));
  EXPECT_FALSE(field->isFirstResponder());
  // The refused attempt posts nothing; only the forced one counts.
  EXPECT_EQ(ended, 1);
  field->setEnabled(false);
  EXPECT_FALSE(field->becomeFirstResponder());
}

TEST_F(TextInputTest, FieldShowsPlaceholderDotsAndClearsThroughItsButton) {
  field->placeholder = "请输入手机号";
  EXPECT_EQ(field->displayedText(), "请输入手机号");
  field->setText("123");
  field->secureTextEntry = true;
  EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");
  field->clearButtonMode = TextFieldViewMode::WhileEditing;
  EXPECT_FALSE(field->tapClearButton());  // not editing: no button
  field->becomeFirstResponder();
  EXPECT_TRUE(field->tapClearButton());
  EXPECT_EQ(field->text(), "");
  // Only the clear button's edit counts, because setting "123" from code sends no editing-changed
  // event.
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(field->tapClearButton());  // empty: no button
}

TEST(TextViewTest, EditsTellTheDelegateAndHeightFollowsInsetsAndPadding) {
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  struct Limit : TextViewDelegate {
    int changes = 0;
    bool shouldChangeTextInRange(TextView& v, TextRange, const std::string& s) override {
      // Deletions and edits during a composition pass; otherwise the limit is six bytes. After
      // "abcdef", "g" would make 6 + 1 = 7 and is refused, as is "h".
      return s.empty() || v.markedTextRange() || v.text().size() + s.size() <= 6;
    }
    void textViewDidChange(TextView&) override { ++changes; }
  };
  auto root = std::make_shared<testing::TestRoot>(Rect{0, 0, 375, 667});
  auto view = std::make_shared<TextView>(Rect{0, 0, 110, 50});
  auto limit = std::make_shared<Limit>();
  view->setDelegate(limit);
  root->addSubview(view);
  EXPECT_EQ(testing::typeText(*view, "abcdefgh"), 6);
  EXPECT_EQ(limit->changes, 6);
  EXPECT_EQ(view->text(), "abcdef");

  // 12-point text: 6 points a Latin letter, 15 a line; 100 points inside the padding.
  view->setText(std::string(34, 'x'));  // 204 points: three lines of 16 letters
  EXPECT_EQ(view->fittingHeight(), 3 * 15 + 16);
  view->textContainerInset = {0, 0, 0, 0};
  view->lineFragmentPadding = 0;
  // Without padding 18 letters take 108 of the 110 points, leaving 16 for the second line.
  EXPECT_EQ(view->fittingHeight(), 2 * 15);  // 110 wide: two lines of 18 letters
  // Typing made the view first responder, and there is no fixture here to release it before the
  // view is destroyed.
  view->resignFirstResponder();
  Keyboard::shared().reset();
}

}  // namespace
}  // namespace ui
