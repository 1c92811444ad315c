/*
 * Exercises the password-change screen from typing to the pop, against a simulated server and a
 * clock moved by hand. Typed entries are compared with the frames, error lines and bar button they
 * should produce; submissions are compared with the recorded calls, the stored password and the
 * controller stack. Unlike the number-change screen, this one sends nothing on opening, so an
 * empty call list proves that no submission went out.
 */
#include "member/password/chg_pwd_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/form/framed_field.h"
#include "platform/store/credential_store.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/member/password_test_env.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
using PwdScreen = ChgPwdViewController;

class ChgPwdTest : public sim::ScreenTest {
 protected:
  std::shared_ptr<PwdScreen> open(bool loggedIn = true) {
    if (loggedIn) f.loginDemoMember();
    return push(std::make_shared<PwdScreen>());
  }
  // Compares pointers, so rightBtn has to exist: two nulls would count as equal. The loading test
  // asserts the button for itself before it looks at the bar.
  static bool barHasDone(PwdScreen& s) { return s.navigationItem().rightBarButtonItem() == s.rightBtn; }
  // Reads the same store and key that loadData writes, so it shows what later logins would send.
  static std::optional<std::string> storedPassword() {
    return platform::CredentialStore::standard().item(settings_keys::kPassWordItem);
  }
};

TEST_F(ChgPwdTest, LoadsWithNeutralFramesHiddenErrorsAndNoDoneButton) {
  auto s = open();
  EXPECT_EQ(s->title(), "修改密码");
  EXPECT_TRUE(shows("账号安全"));
  EXPECT_EQ(s->view()->backgroundColor(), ui::Color::rgb(242, 242, 242));
  ASSERT_TRUE(s->rightBtn);
  EXPECT_EQ(s->rightBtn->title(), "完成");
  EXPECT_EQ(s->rightBtn->tintColor, ui::Color::rgb(80, 72, 75));
  // The button exists at this point but is kept out of the bar until the new entries pass.
  EXPECT_FALSE(s->navigationItem().rightBarButtonItem());
  for (auto* bg : {&s->pwdOldBg, &s->pwdNewBg, &s->pwdReNewBg}) {
    EXPECT_EQ((*bg)->layer().borderColor, FramedField::neutral());
    // Twice the left margin plus the width fills the 375-point page, so the right margin equals
    // the left one.
    EXPECT_EQ((*bg)->frame().x() * 2 + (*bg)->frame().width(), 375);
  }
  for (auto* err : {&s->pwdOldErr, &s->pwdNewErr, &s->pwdReNewErr}) {
    EXPECT_TRUE((*err)->isHidden());
    EXPECT_EQ((*err)->frame().maxX(), 365);
  }
  ASSERT_TRUE(s->memberInfo && s->memberInfo->member);
  EXPECT_EQ(s->memberInfo->member->memberPhone.text(), sim::kDemoPhone);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ChgPwdTest, FramesErrorsAndDoneFollowEachEntry) {
  struct Case {
    const char* oldPwd;
    const char* newPwd;
    const char* repeat;
    bool oldOk, newOk, repeatOk;
    const char* newErr;  // "" when hidden
    bool done;
  };
  // Row one is a letter short everywhere. In row two the dot spoils the new password, yet the
  // repetition passes, because it is judged by length and equality. Row three differs in the case
  // of one letter. The last two rows show that "完成" does not wait for an acceptable old password.
  const Case cases[] = {
      {"abcde", "abcde", "abcde", false, false, false, "请输入6到18位密码!", false},
      {"abcdef", "abc.def1", "abc.def1", true, false, true, "密码不能包含字符!", false},
      {"x", "abcdef", "abcdeF", false, true, false, "", false},
      {"", "abcdef", "abcdef", false, true, true, "", true},
      {"old", "Abc123xyz", "Abc123xyz", false, true, true, "", true},
  };
  auto s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.oldPwd) + " / " + c.newPwd + " / " + c.repeat);
    for (auto* field : {&s->pwdOld, &s->pwdNew, &s->pwdReNew}) (*field)->setText("");
    // Type each field, the repetition last so the bar reflects all three.
    ui::testing::typeText(*s->pwdOld, std::string(c.oldPwd) + " ");
    // The extra space and its removal give the old field an edit even when its entry is empty.
    // Without them the fourth row would leave that field's frame and error unjudged by its own
    // typing.
    s->pwdOld->deleteBackward();
    ui::testing::typeText(*s->pwdNew, c.newPwd);
    ui::testing::typeText(*s->pwdReNew, c.repeat);
    auto colour = [](bool ok) { return ok ? FramedField::acceptable() : FramedField::notAcceptable(); };
    EXPECT_EQ(s->pwdOldBg->layer().borderColor, colour(c.oldOk));
    EXPECT_EQ(s->pwdOldErr->isHidden(), c.oldOk);
    EXPECT_EQ(s->pwdNewBg->layer().borderColor, colour(c.newOk));
    EXPECT_EQ(s->pwdNewErr->isHidden(), std::string(c.newErr).empty());
    // A hidden label keeps its last words, so the text is compared only where it should be
    // visible.
    if (*c.newErr) {
      EXPECT_EQ(s->pwdNewErr->text(), c.newErr);
    }
    EXPECT_EQ(s->pwdReNewBg->layer().borderColor, colour(c.repeatOk));
    EXPECT_EQ(s->pwdReNewErr->isHidden(), c.repeatOk);
    EXPECT_EQ(barHasDone(*s), c.done);
  }
  // Breaking the new password takes "完成" away again.
  ASSERT_TRUE(s->pwdNew->becomeFirstResponder());
  // Leaves "Abc123xy", which is a valid password by itself; the button goes because the repetition
  // still ends in "z".
  s->pwdNew->deleteBackward();
  EXPECT_FALSE(s->navigationItem().rightBarButtonItem());
}

TEST_F(ChgPwdTest, FieldsStopAtEighteenCharacters) {
  auto s = open();
  for (auto* field : {&s->pwdOld, &s->pwdNew, &s->pwdReNew}) {
    // Of 26 letters typed one by one, 18 are accepted and the rest are refused.
    EXPECT_EQ(ui::testing::typeText(**field, "abcdefghijklmnopqrstuvwxyz"), 18);
    EXPECT_EQ((*field)->text(), "abcdefghijklmnopqr");
    (*field)->setText("abc");
    // A paste is cut, not refused as a whole: 3 characters are present, so the first 15 of the 23
    // pasted, D to R, still fit.
    ui::testing::paste(**field, "DEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ((*field)->text(), "abcDEFGHIJKLMNOPQR");
  }
  // A cut paste still refreshes the state: both entries now agree.
  EXPECT_TRUE(barHasDone(*s));
}

TEST_F(ChgPwdTest, EmptyOldPasswordToastsAndSendsNothing) {
  auto s = open();
  ui::testing::typeText(*s->pwdNew, "abcdef");
  ui::testing::typeText(*s->pwdReNew, "abcdef");
  // The button is available without an old password, so the check inside savePasswd has to catch
  // the empty entry.
  ASSERT_TRUE(barHasDone(*s));
  s->rightBtn->action();
  h().runPending();
  EXPECT_TRUE(shows("原密码不能为空"));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ChgPwdTest, ReturnKeyWalksTheFieldsAndNeverSubmits) {
  auto s = open();
  ui::testing::typeText(*s->pwdOld, "a1b2c3d4");
  s->pwdOld->tapReturnKey();
  EXPECT_TRUE(s->pwdNew->isFirstResponder());
  ui::testing::typeText(*s->pwdNew, "newpass1");
  s->pwdNew->tapReturnKey();
  EXPECT_TRUE(s->pwdReNew->isFirstResponder());
  ui::testing::typeText(*s->pwdReNew, "newpass1");
  // The form is complete and valid by now, so a return key that submitted would leave a call in
  // the list below.
  s->pwdReNew->tapReturnKey();
  h().advance(1);
  EXPECT_FALSE(s->pwdReNew->isFirstResponder());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ChgPwdTest, SuccessSendsUpperCasedPasswordsOverHttpsKeepsTheNewPasswordAndPopsHalfASecondLater) {
  // Starts from a known stored password, so that the value read later must come from this change.
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  auto s = open();
  ui::testing::typeText(*s->pwdOld, "a1b2c3d4");
  ui::testing::typeText(*s->pwdNew, "newpass1");
  ui::testing::typeText(*s->pwdReNew, "newpass1");
  s->rightBtn->action();
  // First the pending work runs, then a tenth of a second passes for the reply to arrive.
  h().runPending();
  h().advance(0.1);

  auto calls = f.calls(operation::changePassword);
  ASSERT_EQ(calls.size(), 1u);
  // Both passwords were typed in lower case and are expected in upper case; the repetition
  // supplies newPwd.
  EXPECT_EQ(calls[0].params, (Json{{"phoneCode", sim::kDemoPhone},
                                   {"pwd", "A1B2C3D4"},
                                   {"newPwd", "NEWPASS1"},
                                   {"memberId", sim::kDemoMemberId}}));
  ASSERT_TRUE(h().transport().lastRequest());
  // Finding the prefix at position 0 means that the address begins with it.
  EXPECT_EQ(h().transport().lastRequest()->url.rfind("https://", 0), 0u) << h().transport().lastRequest()->url;
  EXPECT_TRUE(shows("修改成功"));
  EXPECT_EQ(storedPassword(), std::optional<std::string>("NEWPASS1"));
  // The server's own record is checked too, so the change took effect there and not just on the
  // device.
  EXPECT_EQ(f.server().stateCopy()["members"][0]["pwd"], "NEWPASS1");
  EXPECT_TRUE(s->view()->isUserInteractionEnabled()) << "the indicator is gone";

  EXPECT_EQ(stackNames().back(), "ChgPwdViewController");
  // Reaches the pop timer first, then gives the animation time to end; before that the screen was
  // still on top.
  h().advance(0.5);
  h().advance(1);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"RootScreen"});
}

TEST_F(ChgPwdTest, RefusalAndLostReplyLeaveFormAndStoredPassword) {
  struct Case {
    const char* name;
    sim::Answer answer;
    const char* toast;  // "" for none
  };
  const Case cases[] = {
      {"wrong old password", sim::Answer::refuse("原密码错误"), "原密码错误"},
      {"lost reply", sim::Answer::none(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own environment, so the session, the override and the screen of one row do
    // not carry over to the next.
    testing::PasswordEnv e;
    e.f.loginDemoMember();
    platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
    e.f.override(operation::changePassword, c.answer);
    auto s = e.push(std::make_shared<PwdScreen>());
    // Set without typing, since savePasswd needs only the text and the old row's frame is not
    // looked at here.
    s->pwdOld->setText("wrong1");
    ui::testing::typeText(*s->pwdNew, "newpass1");
    ui::testing::typeText(*s->pwdReNew, "newpass1");
    s->rightBtn->action();
    e.h().advance(0.5);
    if (*c.toast) {
      EXPECT_TRUE(e.h().findText(c.toast)) << e.h().dump();
    }
    // Long enough to wait out the reply that does not come. After that the form must still hold
    // its text and take touches again.
    e.h().advance(11);
    EXPECT_FALSE(e.h().findText("修改成功"));
    EXPECT_EQ(storedPassword(), std::optional<std::string>(sim::kDemoPassword));
    EXPECT_EQ(s->pwdReNew->text(), "newpass1");
    EXPECT_TRUE(s->view()->isUserInteractionEnabled());
    // Together with the wait above this is far beyond the half-second delay, so no pop was
    // scheduled.
    e.h().advance(2);
    EXPECT_EQ(e.stackNames().back(), "ChgPwdViewController");
  }
}

TEST_F(ChgPwdTest, WithNobodyLoggedInNothingIsSentAndNoIndicatorStays) {
  auto s = open(false);
  // The old password is filled in as well, so that savePasswd gets past its empty check and stops
  // at the missing member.
  ui::testing::typeText(*s->pwdOld, "a1b2c3d4");
  ui::testing::typeText(*s->pwdNew, "newpass1");
  ui::testing::typeText(*s->pwdReNew, "newpass1");
  s->rightBtn->action();
  h().advance(1);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(s->view()->isUserInteractionEnabled());
}

}  // namespace
}  // namespace nuvrel
