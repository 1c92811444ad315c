/*
 * Runs the reset screen against a simulated server and clock, then compares row states, toasts and
 * the recorded requests. Most tests push the screen through open(), which also waits for the first
 * captcha, then type, tap and move the clock on by hand, so that delays and the countdown can be
 * read at exact moments. Tests that need a different server answer from the first request on, or a
 * small device, set that up before they push the screen.
 */
#include "member/password/forget_pwd_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/form/framed_field.h"
#include "member/login/login_view_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/member/password_test_env.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
using ResetScreen = ForgetPwdViewController;

// Holds the steps that the tests share. The harness h() and the recorded calls in f come from the
// base class.
class ForgetPwdTest : public sim::ScreenTest {
 protected:
  std::shared_ptr<ResetScreen> open() {
    auto s = push(std::make_shared<ResetScreen>());
    // The request goes out while the view loads. After this step its reply is in, and tests can
    // count on "cap1" as the held id.
    h().advance(0.1);  // the first captcha comes
    return s;
  }
  // A form that passes every check, typed as a person types it.
  void fill(ResetScreen& s, const std::string& password = "newpass1", const std::string& repeat = "newpass1") {
    // The SMS code is typed straight in without asking for one, so a test that uses fill records
    // no SMS request.
    ui::testing::typeText(*s.phoneField, sim::kDemoPhone);
    ui::testing::typeText(*s.imgCodeField, sim::kDemoCaptchaText);
    ui::testing::typeText(*s.codeField, sim::kDemoSmsCode);
    ui::testing::typeText(*s.passwdField, password);
    ui::testing::typeText(*s.rePasswdField, repeat);
  }
  // Compares the object, not its title. rightBtn is set once the view has loaded, so an empty bar
  // cannot pass as equal.
  static bool barHasDone(ResetScreen& s) { return s.navigationItem().rightBarButtonItem() == s.rightBtn; }
  static FieldState stateOf(const std::shared_ptr<ui::View>& bg) {
    // A view without a recorded state reads as Neutral here. That is why the load test looks at
    // the border colour instead.
    return FramedField::stateOf(*bg).value_or(FieldState::Neutral);
  }
};

TEST_F(ForgetPwdTest, LoadsNeutralWithDimmedSmsButtonAndAskesForTheFirstCaptcha) {
  auto s = open();
  EXPECT_EQ(s->title(), "忘记密码");
  EXPECT_TRUE(shows("登录"));
  EXPECT_FALSE(s->navigationItem().rightBarButtonItem());
  // The button already exists after loading although the bar is still empty; it waits for two
  // valid passwords.
  ASSERT_TRUE(s->rightBtn);
  EXPECT_EQ(s->rightBtn->title(), "完成");
  EXPECT_EQ(s->rightBtn->tintColor, ui::Color::rgb(80, 72, 75));
  for (auto* bg : {&s->phoneBg, &s->imgCodeFieldSuperView, &s->codeBg, &s->passwdBg, &s->rePasswdBg}) {
    EXPECT_EQ((*bg)->layer().borderColor, FramedField::neutral());
  }
  EXPECT_TRUE(s->passErr->isHidden());
  EXPECT_TRUE(s->rePassErr->isHidden());
  // The SMS button has its full colour from the start, and the alpha alone shows that it is
  // dimmed.
  EXPECT_EQ(s->getCodeBtn->backgroundColor(), FramedField::acceptable());
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 0.4);
  EXPECT_EQ(s->imgCodeView->layer().borderColor, ui::Color::rgb(216, 216, 216));
  EXPECT_EQ(s->imgCodeView->layer().borderWidth, 0.5);

  // The first captcha request names no id; the reply's id is held and its picture asked for.
  auto captchas = f.calls(operation::captchaImage);
  ASSERT_EQ(captchas.size(), 1u);
  EXPECT_EQ(captchas[0].params, Json::object());
  EXPECT_EQ(s->imgCodeId, "cap1");
  EXPECT_EQ(s->imgCodeUrl, "/upload/captcha/cap1.png");
  ASSERT_FALSE(h().imageFetcher().requested().empty());
  // The screen holds the address as the server sent it; the base address is added for the fetch.
  EXPECT_EQ(h().imageFetcher().requested().back(), GlobalUtils::addBaseUrl("/upload/captcha/cap1.png"));
}

TEST_F(ForgetPwdTest, RefreshDimsForOneAndAHalfSecondsAndSendsTheHeldId) {
  auto s = open();
  // Waits out a full dimming period before the tap, so that the 0.4 read below can come from this
  // tap alone.
  h().advance(1.5);
  ASSERT_TRUE(h().tap(s->refreshImgCodeBtn));
  EXPECT_DOUBLE_EQ(s->refreshImgCodeBtn->alpha(), 0.4);
  h().advance(0.1);
  auto captchas = f.calls(operation::captchaImage);
  ASSERT_EQ(captchas.size(), 2u);
  // The second request names the captcha it replaces: "cap1" goes out and "cap2" comes back.
  EXPECT_EQ(captchas[1].param("captchaId"), "cap1");
  EXPECT_EQ(s->imgCodeId, "cap2");
  // Together with the 0.1 above, 1.6 seconds have passed since the tap, just beyond the 1.5 of
  // dimming.
  h().advance(1.5);
  EXPECT_DOUBLE_EQ(s->refreshImgCodeBtn->alpha(), 1);

  // A failed captcha reply keeps the picture and the id on show.
  f.override(operation::captchaImage, sim::Answer::refuse("稍后再试"));
  ASSERT_TRUE(h().tap(s->refreshImgCodeBtn));
  h().advance(0.1);
  EXPECT_EQ(s->imgCodeId, "cap2");
}

TEST_F(ForgetPwdTest, SmsButtonFollowsTheCaptchaTextAndStillAnswersWhenDimmed) {
  auto s = open();
  // The button is at alpha 0.4 here, and the tap still has to bring a toast.
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().runPending();
  EXPECT_TRUE(shows("请输入图片中的内容!"));
  // One character is enough for the captcha rule.
  ui::testing::typeText(*s->imgCodeField, "2");
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 1);
  EXPECT_EQ(stateOf(s->imgCodeFieldSuperView), FieldState::Acceptable);
  s->imgCodeField->deleteBackward();
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 0.4);
  // Emptying the field again gives NotAcceptable, not the neutral state it had on loading.
  EXPECT_EQ(stateOf(s->imgCodeFieldSuperView), FieldState::NotAcceptable);
  ui::testing::typeText(*s->imgCodeField, " ");
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 0.4) << "blanks alone are no captcha text";
  EXPECT_TRUE(f.calls(operation::sendSmsCode).empty());
}

TEST_F(ForgetPwdTest, FieldsStopAtTheirLengthsAndFollowTheirRules) {
  auto s = open();
  // Ten digits are one short of a number. The eleventh, typed below, makes the row acceptable.
  ui::testing::typeText(*s->phoneField, "1380013800");
  EXPECT_EQ(stateOf(s->phoneBg), FieldState::NotAcceptable);
  ui::testing::typeText(*s->phoneField, "0");
  EXPECT_EQ(s->phoneField->text(), "138 0013 8000");
  EXPECT_EQ(stateOf(s->phoneBg), FieldState::Acceptable);
  // typeText returns how many characters the field took. "138 0013 8000" already fills the 13
  // places, so none fits.
  EXPECT_EQ(ui::testing::typeText(*s->phoneField, "9"), 0) << "a twelfth digit";
  EXPECT_TRUE(s->phoneField->deleteBackward()) << "a full field still deletes";
  s->phoneField->setText("");
  ui::testing::paste(*s->phoneField, "13800138000999");
  // Of the 14 pasted digits 13 remain, without spaces, because a cut edit is not regrouped.
  EXPECT_EQ(s->phoneField->text(), "1380013800099");

  ui::testing::typeText(*s->codeField, "12345");
  EXPECT_EQ(stateOf(s->codeBg), FieldState::NotAcceptable);
  // One place is left after "12345": the 6 goes in, 7 and 8 do not.
  EXPECT_EQ(ui::testing::typeText(*s->codeField, "678"), 1);
  EXPECT_EQ(s->codeField->text(), "123456");
  EXPECT_EQ(stateOf(s->codeBg), FieldState::Acceptable);

  EXPECT_EQ(ui::testing::typeText(*s->passwdField, "abcdefghijklmnopqrstu"), 18);
  EXPECT_EQ(s->passwdField->text(), "abcdefghijklmnopqr");
  EXPECT_EQ(ui::testing::typeText(*s->imgCodeField, "abcdefghijklmnopqrstu"), 21) << "the captcha field has no limit";
}

TEST_F(ForgetPwdTest, PasswordErrorsAndDoneFollowBothEntries) {
  struct Case {
    // The entries are typed; the remaining members say what the screen must show afterwards.
    const char* password;
    const char* repeat;
    const char* passErr;  // "" when hidden
    bool repeatOk;
    bool done;
  };
  // "abcde" fails on both rows, since the repetition needs six characters as well. "abc.def" shows
  // that the rows are judged apart: the repetition is accepted and the password is not. "abcdeF"
  // differs in case alone and still counts as unequal.
  const Case cases[] = {
      {"abcde", "abcde", "请输入6到18位密码!", false, false},
      {"abc.def", "abc.def", "密码不能包含字符!", true, false},
      {"abcdef", "abcdeF", "", false, false},
      {"abcdef", "abcdef", "", true, true},
      {"A1b2C3d4e5", "A1b2C3d4e5", "", true, true},
  };
  auto s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " / " + c.repeat);
    // typeText adds to what is there, so both fields are emptied before the next case.
    s->passwdField->setText("");
    s->rePasswdField->setText("");
    ui::testing::typeText(*s->passwdField, c.password);
    // The repetition is typed last, so it is judged against the finished password.
    ui::testing::typeText(*s->rePasswdField, c.repeat);
    EXPECT_EQ(s->passErr->isHidden(), std::string(c.passErr).empty());
    if (*c.passErr) {
      EXPECT_EQ(s->passErr->text(), c.passErr);
    }
    EXPECT_EQ(stateOf(s->passwdBg), *c.passErr ? FieldState::NotAcceptable : FieldState::Acceptable);
    EXPECT_EQ(s->rePassErr->isHidden(), c.repeatOk);
    EXPECT_EQ(stateOf(s->rePasswdBg), c.repeatOk ? FieldState::Acceptable : FieldState::NotAcceptable);
    EXPECT_EQ(barHasDone(*s), c.done);
  }
  // Either entry breaking it takes "完成" away at once.
  s->rePasswdField->deleteBackward();
  EXPECT_FALSE(s->navigationItem().rightBarButtonItem());
  // Puts back the character just deleted, so that both entries read "A1b2C3d4e5" again.
  ui::testing::typeText(*s->rePasswdField, "5");
  EXPECT_TRUE(barHasDone(*s));
  // The "!" breaks both conditions at once: the password has a character that is not permitted and
  // no longer equals its repetition.
  ui::testing::typeText(*s->passwdField, "!");
  EXPECT_FALSE(s->navigationItem().rightBarButtonItem());
}

TEST_F(ForgetPwdTest, SmsRequestChecksInOrderAndSendsThePurposeWithTheHeldCaptcha) {
  struct Case {
    const char* captcha;
    const char* phone;
    const char* toast;
  };
  // The order of the checks shows in the toasts: captcha text, then a missing number, then its
  // form. The last number has eleven digits and is refused all the same.
  const Case cases[] = {
      {"", "", "请输入图片中的内容!"},
      {" ", "13800138000", "请输入图片中的内容!"},
      {"2468", "", "手机号不能为空!"},
      {"2468", "12800138000", "手机格式不正确!"},
  };
  auto s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.captcha) + " / " + c.phone);
    s->imgCodeField->setText(c.captcha);
    // Sets the number grouped with spaces, the way it stands in the field after typing.
    s->phoneField->setText(GlobalUtils::getPhoneFormat(c.phone));
    ASSERT_TRUE(h().tap(s->getCodeBtn));
    h().runPending();
    EXPECT_TRUE(shows(c.toast));
    // Keeps one case's toast from being taken for the next one's; the first two cases expect the
    // same text.
    h().advance(3);
  }
  EXPECT_TRUE(f.calls(operation::sendSmsCode).empty());

  f.loginDemoMember();  // even then the reset names no member
  // The spaces have to be gone from both values in the request: "2468" and the bare number.
  s->imgCodeField->setText(" 24 68");
  s->phoneField->setText("138 0013 8000");
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().advance(0.1);
  auto sms = f.calls(operation::sendSmsCode);
  ASSERT_EQ(sms.size(), 1u);
  EXPECT_EQ(sms[0].params, (Json{{"phoneCode", sim::kDemoPhone},
                                 {"type", "resetPwd"},
                                 {"captchaId", "cap1"},
                                 {"captchaValue", "2468"}}));
  // rfind with position 0 gives 0 exactly when the address begins with the given scheme.
  EXPECT_EQ(h().transport().lastRequest()->url.rfind("http://", 0), 0u);
}

using ForgetPwdNoCaptchaTest = sim::ScreenTest;

TEST_F(ForgetPwdNoCaptchaTest, WithoutAHeldIdTheCaptchaPairIsLeftOut) {
  // Has to be in place before the push, because the screen asks for its captcha while loading.
  // This is also why the test does not use open().
  f.override(operation::captchaImage, sim::Answer::none());
  auto s = push(std::make_shared<ResetScreen>());
  // After eleven seconds without a reply the screen still has no id.
  h().advance(11);
  EXPECT_TRUE(s->imgCodeId.empty());
  ui::testing::typeText(*s->imgCodeField, "2468");
  ui::testing::typeText(*s->phoneField, sim::kDemoPhone);
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().advance(0.1);
  auto sms = f.calls(operation::sendSmsCode);
  ASSERT_EQ(sms.size(), 1u);
  // Compares the whole object, so a captcha id or value sent as an empty string would fail here
  // too.
  EXPECT_EQ(sms[0].params, (Json{{"phoneCode", sim::kDemoPhone}, {"type", "resetPwd"}}));
}

TEST_F(ForgetPwdTest, SmsRepliesBranchAndOnlyASentCodeStartsTheCountdown) {
  struct Case {
    const char* name;
    sim::Answer answer;
    const char* toast;  // "" for none
  };
  // The second answer succeeds as a request but says in checkResult that no code was sent. The
  // third never comes, so no toast is expected.
  const Case cases[] = {
      {"refused", sim::Answer::refuse("操作太频繁"), "操作太频繁"},
      {"not sent", sim::Answer::ok(Json{{"checkResult", "0"}, {"errorMsg", "该手机号尚未注册"}}), "该手机号尚未注册"},
      {"lost", sim::Answer::none(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own environment, so overrides, toasts and typed text do not carry over.
    testing::PasswordEnv e;
    e.f.override(operation::sendSmsCode, c.answer);
    auto s = e.push(std::make_shared<ResetScreen>());
    e.h().advance(0.1);
    ui::testing::typeText(*s->imgCodeField, "2468");
    ui::testing::typeText(*s->phoneField, sim::kDemoPhone);
    ASSERT_TRUE(e.h().tap(s->getCodeBtn));
    e.h().advance(0.5);
    if (*c.toast) {
      EXPECT_TRUE(e.shows(c.toast)) << e.h().dump();
    }
    // Long enough for the lost reply to be given up, after which the view has to take input again.
    e.h().advance(11);
    EXPECT_FALSE(e.shows("短信发送成功!"));
    // The title of a fresh button, not the one for sending again: no countdown has begun.
    EXPECT_EQ(s->getCodeBtn->currentTitle(), "获取验证码");
    EXPECT_TRUE(s->getCodeBtn->isUserInteractionEnabled());
    EXPECT_TRUE(s->view()->isUserInteractionEnabled()) << "the indicator is gone";
  }
}

TEST_F(ForgetPwdTest, SentCodeCountsDownFiftyNineSecondsOnTheClock) {
  auto s = open();
  ui::testing::typeText(*s->imgCodeField, "2468");
  ui::testing::typeText(*s->phoneField, sim::kDemoPhone);
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  // Handles what is due without moving the clock on, so the title can be read at its first value.
  h().runPending();
  EXPECT_TRUE(shows("短信发送成功!"));
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "59秒后重发");
  EXPECT_FALSE(s->getCodeBtn->isUserInteractionEnabled());
  h().advance(1);
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "58秒后重发");
  // 58 seconds have now passed and 59 - 58 leaves 1, shown with two digits. The button must still
  // refuse taps.
  h().advance(57);
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "01秒后重发");
  EXPECT_FALSE(s->getCodeBtn->isUserInteractionEnabled());
  // The 59th second ends the countdown; the button takes taps again under its new title.
  h().advance(1);
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "重新发送");
  EXPECT_TRUE(s->getCodeBtn->isUserInteractionEnabled());
  ASSERT_EQ(f.calls(operation::sendSmsCode).size(), 1u);
}

TEST_F(ForgetPwdTest, ResetChecksInOrderOnTheReturnKey) {
  struct Case {
    const char* phone;
    const char* code;
    const char* password;
    const char* repeat;
    const char* toast;
  };
  // Each row breaks one check and meets those before it, so the toast proves which check was
  // reached.
  const Case cases[] = {
      {"", "123456", "abcdef", "abcdef", "手机号不能为空!"},
      {"13800138000", "", "abcdef", "abcdef", "请输入验证码!"},
      {"13800138000", "123456", "", "abcdef", "请输入密码!"},
      {"13800138000", "123456", "abcdef", "", "请输入确认密码!"},
      {"13800138000", "123456", "abcdef", "abcdeg", "密码输入不匹配!"},
  };
  auto s = open();
  auto submit = [&](const char* phone, const char* code, const char* password, const char* repeat) {
    s->phoneField->setText(GlobalUtils::getPhoneFormat(phone));
    s->codeField->setText(code);
    s->passwdField->setText(password);
    s->rePasswdField->setText(repeat);
    // A failed assertion here leaves the lambda, not the test; the loop goes on with its next
    // statement.
    ASSERT_TRUE(s->rePasswdField->becomeFirstResponder());
    s->rePasswdField->tapReturnKey();
    h().runPending();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " / " + c.repeat + " -> " + c.toast);
    submit(c.phone, c.code, c.password, c.repeat);
    EXPECT_TRUE(shows(c.toast)) << h().dump();
    h().advance(3);
  }
  EXPECT_TRUE(f.calls(operation::changePassword).empty());

  // Without "完成" in the bar only these checks apply: entries that differ in
  // case alone, or that "完成" would not take, go to the server upper-cased.
  struct Sent {
    const char* password;
    const char* repeat;
    const char* newPwd;
  };
  for (const Sent& c : {Sent{"newpass1", "NEWPASS1", "NEWPASS1"}, Sent{"abc", "abc", "ABC"},
                        Sent{"abc.def", "ABC.def", "ABC.DEF"}}) {
    SCOPED_TRACE(c.newPwd);
    submit(sim::kDemoPhone, sim::kDemoSmsCode, c.password, c.repeat);
    // Each pair keeps the button away for its own reason: different case, fewer than six
    // characters, a dot.
    ASSERT_FALSE(barHasDone(*s));
    h().advance(0.1);
    auto resets = f.calls(operation::changePassword);
    ASSERT_FALSE(resets.empty());
    // The calls add up over the loop, so the last one belongs to this case; the count at the end
    // has to be three.
    EXPECT_EQ(resets.back().param("newPwd"), c.newPwd);
    EXPECT_FALSE(shows("密码输入不匹配!"));
    // The success pops the screen: back on it for the next case.
    h().advance(2);
    // The old screen has popped itself, so the next case needs a new one.
    s = open();
  }
  EXPECT_EQ(f.calls(operation::changePassword).size(), 3u);
}

TEST_F(ForgetPwdTest, ResetGoesOverHttpsUpperCasedAndPopsHalfASecondAfterTheToast) {
  auto s = open();
  fill(*s, "newpass1", "newpass1");
  ASSERT_TRUE(barHasDone(*s));
  // Runs the button's action directly instead of tapping in the bar.
  s->rightBtn->action();
  h().runPending();
  h().advance(0.1);
  auto resets = f.calls(operation::changePassword);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].params, (Json{{"phoneCode", sim::kDemoPhone},
                                    {"pwd", ""},
                                    {"newPwd", "NEWPASS1"},
                                    {"checkCode", sim::kDemoSmsCode}}));
  EXPECT_EQ(h().transport().lastRequest()->url.rfind("https://", 0), 0u);
  EXPECT_TRUE(shows("密码修改成功!"));
  // The server holds the password in upper case, as it was sent.
  EXPECT_EQ(f.server().stateCopy()["members"][0]["pwd"], "NEWPASS1");
  // 0.1 of the 0.5 seconds has passed, so the screen must still be on top.
  EXPECT_EQ(stackNames().back(), "ForgetPwdViewController");
  // The first step fires the timer; the second gives the animated pop time to finish.
  h().advance(0.5);
  h().advance(1);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"RootScreen"});
}

TEST_F(ForgetPwdTest, FromTheLoginLinkAndBackToTheLoginScreen) {
  // Starts from the real login screen, so that the link to the reset and the way back are both
  // covered.
  auto stack = f.showStack(std::make_shared<LoginViewController>());
  ASSERT_TRUE(h().tap("忘记密码"));
  h().advance(1);
  ASSERT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController", "ForgetPwdViewController"}));
  auto s = std::dynamic_pointer_cast<ResetScreen>(stack->topViewController());
  ASSERT_TRUE(s);
  fill(*s, "Newpass1", "Newpass1");
  ASSERT_TRUE(s->rePasswdField->becomeFirstResponder());
  s->rePasswdField->tapReturnKey();
  h().advance(0.1);
  EXPECT_TRUE(shows("密码修改成功!"));
  h().advance(1.5);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LoginViewController"});
  // The reset returns to the login screen without logging in.
  EXPECT_TRUE(f.calls(operation::login).empty());
}

TEST_F(ForgetPwdTest, RefusedResetToastsAndKeepsTheForm) {
  auto s = open();
  fill(*s);
  // Replaces the demo code with a wrong one after the valid form was filled in.
  s->codeField->setText("654321");
  s->rightBtn->action();
  h().advance(0.1);
  EXPECT_TRUE(shows("短信验证码错误"));
  EXPECT_EQ(s->passwdField->text(), "newpass1");
  EXPECT_TRUE(s->view()->isUserInteractionEnabled());
  // Far beyond the half second after which a success would have popped the screen.
  h().advance(3);
  EXPECT_EQ(stackNames().back(), "ForgetPwdViewController");
}

class ForgetPwdSmallScreenTest : public sim::ScreenTest {
 protected:
  // This device is 480 high, the one height that isSmallScreen accepts.
  ForgetPwdSmallScreenTest() : ScreenTest(platform::DeviceProfile::phone320x480()) {}
};

TEST_F(ForgetPwdSmallScreenTest, PasswordFieldsLiftTheViewAndPutItBack) {
  auto s = push(std::make_shared<ResetScreen>());
  const double before = s->view()->frame().y();
  const double height = s->view()->frame().height();
  // The screen's own formula, worked out from the height before anything moves. The assertion
  // below stops the test if there would be no lift to observe.
  const int lift = 232 - static_cast<int>(height - 216);
  ASSERT_GT(lift, 0) << "the view is " << height << " high";
  ASSERT_TRUE(s->passwdField->becomeFirstResponder());
  h().advance(0.3);
  EXPECT_EQ(s->view()->frame().y(), -lift);
  ASSERT_TRUE(s->rePasswdField->becomeFirstResponder());
  h().advance(0.3);
  // Moving from one password field to the other must leave the view at the same lift, neither
  // doubled nor put back.
  EXPECT_EQ(s->view()->frame().y(), -lift);
  s->rePasswdField->resignFirstResponder();
  h().advance(0.3);
  // The old y comes back, which shows that the place recorded was the one before the lift.
  EXPECT_EQ(s->view()->frame().y(), before);
}

}  // namespace
}  // namespace nuvrel
