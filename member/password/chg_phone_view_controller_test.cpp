/*
 * Drives the number-change screen against a simulated server and a clock the tests move by hand.
 * The fixture logs the demo member in, pushes the screen and lets the first captcha arrive; the
 * tests then fill the fields, fire the buttons and advance time so that replies, toasts, the
 * countdown and the pop can happen. They judge the result by the visible texts, the recorded
 * server calls, the session's member and the stored login name.
 */
#include "member/password/chg_phone_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/form/framed_field.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/member/password_test_env.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
using PhoneScreen = ChgPhoneViewController;

// Bare digits, the form the requests carry. The field groups them as "139 0013 9000", so comparing
// a request with this constant also shows that the spaces were removed.
constexpr const char* kNewPhone = "13900139000";

class ChgPhoneTest : public sim::ScreenTest {
 protected:
  // The login comes before the push, so the screen already finds a member while it loads. With
  // open(false) the screen loads without one and oldPhone stays empty.
  std::shared_ptr<PhoneScreen> open(bool loggedIn = true) {
    if (loggedIn) f.loginDemoMember();
    auto s = push(std::make_shared<PhoneScreen>());
    h().advance(0.1);  // the first captcha comes
    return s;
  }
  // Types instead of calling setText, so the entries pass through the screen's own editing rules,
  // including the grouping of the number.
  void fill(PhoneScreen& s, const std::string& password = "a1b2c3d4") {
    ui::testing::typeText(*s.phoneNewField, kNewPhone);
    ui::testing::typeText(*s.imgCodeField, sim::kDemoCaptchaText);
    ui::testing::typeText(*s.codeField, sim::kDemoSmsCode);
    ui::testing::typeText(*s.pwdField, password);
  }
  // This screen's neutral frames are light grey, so that colour has to be given for a frame to be
  // read back as Neutral.
  static std::optional<FieldState> stateOf(const std::shared_ptr<ui::View>& bg) {
    return FramedField::stateOf(*bg, FramedField::lightGrey());
  }
};

TEST_F(ChgPhoneTest, LoadsWithTheCurrentNumberLightFramesAndDoneInTheBar) {
  auto s = open();
  EXPECT_EQ(s->title(), "修改手机号");
  EXPECT_TRUE(shows("账号安全"));
  ASSERT_EQ(s->navigationItem().rightBarButtonItem(), s->rightBtn);
  EXPECT_EQ(s->rightBtn->title(), "完成");
  EXPECT_EQ(s->oldPhone, "138 0013 8000");
  EXPECT_TRUE(shows("更换手机号后,下次登录可使用新手机号登录"));
  EXPECT_TRUE(shows("当前手机号：138 0013 8000"));
  for (auto* bg : {&s->phoneNewBg, &s->codeBg, &s->pwdBg, &s->imgCodeFieldSuperView}) {
    EXPECT_EQ(stateOf(*bg), FieldState::Neutral);
  }
  // The captcha's frame is left out here: these three span the 375-point width with equal margins,
  // 10 + 355 + 10.
  for (auto* bg : {&s->phoneNewBg, &s->codeBg, &s->pwdBg}) {
    EXPECT_EQ((*bg)->frame().x(), 10);
    EXPECT_EQ((*bg)->frame().width(), 355);
  }
  // Dimmed because no captcha text has been entered yet. Dimming changes the alpha and nothing
  // else, which is why later tests can still tap the button in this state.
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 0.4);
  EXPECT_TRUE(s->delPhoneBtn->isHidden());
  // The labels are checked relative to what stands above them, so a change of row height does not
  // break the test.
  EXPECT_EQ(s->tipLabel->frame().y(), s->codeBg->frame().maxY() + 20);
  EXPECT_EQ(s->oldPhoneLabel->frame().y(), s->tipLabel->frame().maxY() + 10);
  EXPECT_EQ(s->imgCodeId, "cap1");
}

TEST_F(ChgPhoneTest, FieldsFollowTheirRulesAndTheClearButtonFollowsTheNumber) {
  auto s = open();
  ui::testing::typeText(*s->phoneNewField, "139");
  EXPECT_FALSE(s->delPhoneBtn->isHidden());
  EXPECT_EQ(stateOf(s->phoneNewBg), FieldState::NotAcceptable);
  // Typing appends: "139" and "00139000" make 11 digits, shown in groups of 3, 4 and 4. With the
  // two spaces that is 13 characters, exactly kPhoneMaxLength, so the next digit is refused and
  // typeText reports 0 accepted characters.
  ui::testing::typeText(*s->phoneNewField, "00139000");
  EXPECT_EQ(s->phoneNewField->text(), "139 0013 9000");
  EXPECT_EQ(stateOf(s->phoneNewBg), FieldState::Acceptable);
  EXPECT_EQ(ui::testing::typeText(*s->phoneNewField, "1"), 0);
  ASSERT_TRUE(h().tap(s->delPhoneBtn));
  EXPECT_EQ(s->phoneNewField->text(), "");
  EXPECT_TRUE(s->delPhoneBtn->isHidden());

  ui::testing::typeText(*s->imgCodeField, "x");
  // One character is enough to brighten the button; deleting it empties the field and dims the
  // button again.
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 1);
  EXPECT_EQ(stateOf(s->imgCodeFieldSuperView), FieldState::Acceptable);
  s->imgCodeField->deleteBackward();
  EXPECT_DOUBLE_EQ(s->getCodeBtn->alpha(), 0.4);

  EXPECT_EQ(ui::testing::typeText(*s->codeField, "1234567"), 6);
  EXPECT_EQ(stateOf(s->codeBg), FieldState::Acceptable);
  // Five letters are one short of acceptable, and the sixth, appended below, turns the frame.
  ui::testing::typeText(*s->pwdField, "abcde");
  EXPECT_EQ(stateOf(s->pwdBg), FieldState::NotAcceptable);
  ui::testing::typeText(*s->pwdField, "f");
  EXPECT_EQ(stateOf(s->pwdBg), FieldState::Acceptable);

  // Leaving the number hides the clear button; coming back to a filled field shows it.
  s->phoneNewField->setText("139");
  ASSERT_TRUE(s->phoneNewField->becomeFirstResponder());
  EXPECT_FALSE(s->delPhoneBtn->isHidden());
  ASSERT_TRUE(s->phoneNewField->resignFirstResponder());
  EXPECT_TRUE(s->delPhoneBtn->isHidden());
}

TEST_F(ChgPhoneTest, SubmitChecksInOrderAndSendsNothing) {
  struct Case {
    const char* phone;
    const char* code;
    const char* password;
    const char* toast;
  };
  // Each row has one bad entry beside valid ones, so the toast can be traced to that entry.
  // "12900139000" has the full 11 digits and is still refused, which shows that the number is
  // judged by more than its length.
  const Case cases[] = {
      {"", "123456", "a1b2c3", "手机格式不正确"},
      {"12900139000", "123456", "a1b2c3", "手机格式不正确"},
      {"13900139000", "12345", "a1b2c3", "验证码格式不正确"},
      {"13900139000", "123456", "a1b2c", "密码格式不正确"},
  };
  auto s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    s->phoneNewField->setText(GlobalUtils::getPhoneFormat(c.phone));
    s->codeField->setText(c.code);
    s->pwdField->setText(c.password);
    s->rightBtn->action();
    h().runPending();
    EXPECT_TRUE(shows(c.toast));
    // The first two rows expect the same words, so a toast left from the first could satisfy the
    // second. The pause keeps the rows apart.
    h().advance(3);
  }
  EXPECT_TRUE(f.calls(operation::changePhone).empty());
}

TEST_F(ChgPhoneTest, SmsRequestNamesTheNewNumberAndTheMemberThenCountsDown) {
  auto s = open();
  // Both the captcha and the number are empty here, so this toast proves that the captcha is
  // checked first. The following taps mend one entry at a time to reach the next check.
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().runPending();
  EXPECT_TRUE(shows("请输入图片中的内容!"));
  h().advance(3);
  ui::testing::typeText(*s->imgCodeField, "2468");
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().runPending();
  EXPECT_TRUE(shows("手机号不能为空!"));
  h().advance(3);
  ui::testing::typeText(*s->phoneNewField, "12900139000");
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().runPending();
  EXPECT_TRUE(shows("手机格式不正确!"));
  h().advance(3);
  EXPECT_TRUE(f.calls(operation::sendSmsCode).empty());

  s->phoneNewField->setText(GlobalUtils::getPhoneFormat(kNewPhone));
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().runPending();
  auto sms = f.calls(operation::sendSmsCode);
  ASSERT_EQ(sms.size(), 1u);
  // The whole object is compared, so an extra parameter would fail as well as a missing one.
  EXPECT_EQ(sms[0].params, (Json{{"phoneCode", kNewPhone},
                                 {"type", "register"},
                                 {"captchaId", "cap1"},
                                 {"captchaValue", "2468"},
                                 {"memberId", sim::kDemoMemberId}}));
  EXPECT_TRUE(shows("短信发送成功!"));
  // The count starts at 59 as soon as the reply is handled. After 58 seconds it stands at 01,
  // padded to two digits, and one more second gives the button back with its resend title.
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "59秒后重发");
  EXPECT_FALSE(s->getCodeBtn->isUserInteractionEnabled());
  h().advance(58);
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "01秒后重发");
  h().advance(1);
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "重新发送");
  EXPECT_TRUE(s->getCodeBtn->isUserInteractionEnabled());
}

using ChgPhoneNoCaptchaTest = sim::ScreenTest;

TEST_F(ChgPhoneNoCaptchaTest, WithoutAHeldIdTheListSkipsToTheMember) {
  f.loginDemoMember();
  f.override(operation::captchaImage, sim::Answer::none());
  // The answer arrives as a successful reply whose checkResult reports a refusal. The screen has
  // to look inside it, show errorMsg and leave the countdown alone.
  f.override(operation::sendSmsCode, sim::Answer::ok(Json{{"checkResult", "0"}, {"errorMsg", "请输入图片验证码"}}));
  auto s = push(std::make_shared<PhoneScreen>());
  h().advance(11);
  // The captcha text is still needed to get past the screen's own check; without it no request
  // would go out.
  ui::testing::typeText(*s->imgCodeField, "2468");
  ui::testing::typeText(*s->phoneNewField, kNewPhone);
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().advance(0.1);
  auto sms = f.calls(operation::sendSmsCode);
  ASSERT_EQ(sms.size(), 1u);
  // Both captcha parameters are missing although "2468" was typed: without an id the text is not
  // sent either.
  EXPECT_EQ(sms[0].params, (Json{{"phoneCode", kNewPhone}, {"type", "register"}, {"memberId", sim::kDemoMemberId}}));
  EXPECT_TRUE(shows("请输入图片验证码"));
  EXPECT_EQ(s->getCodeBtn->currentTitle(), "获取验证码") << "no countdown";
}

TEST_F(ChgPhoneTest, SuccessMovesTheSessionAndLoginNameToTheNewNumberAndPops) {
  auto s = open();
  fill(*s, "a1b2c3d4");
  // The password's return key submits.
  ASSERT_TRUE(s->pwdField->becomeFirstResponder());
  s->pwdField->tapReturnKey();
  h().runPending();
  h().advance(0.1);
  auto changes = f.calls(operation::changePhone);
  ASSERT_EQ(changes.size(), 1u);
  // phoneCode is the number being replaced and newPhoneCode the new one, without its spaces. The
  // password was typed in lower case and travels in upper case.
  EXPECT_EQ(changes[0].params, (Json{{"phoneCode", sim::kDemoPhone},
                                     {"newPhoneCode", kNewPhone},
                                     {"pwd", "A1B2C3D4"},
                                     {"checkCode", sim::kDemoSmsCode}}));
  EXPECT_EQ(h().transport().lastRequest()->url.rfind("https://", 0), 0u);
  EXPECT_TRUE(shows("手机号修改成功!"));
  EXPECT_EQ(GlobalUtils::getInstance().getMember()->memberPhone.text(), kNewPhone);
  // Opens a fresh store on the standard file, so the new number must have reached the file and not
  // just the memory of the shared store.
  EXPECT_EQ(platform::SettingsStore(platform::SettingsStore::standardFile()).text(settings_keys::kUserName),
            std::optional<std::string>(kNewPhone))
      << "the next login screen offers the new number";
  EXPECT_TRUE(s->view()->isUserInteractionEnabled());
  EXPECT_EQ(stackNames().back(), "ChgPhoneViewController");
  // The first step reaches the half-second pop timer; the second leaves time for the animated pop
  // to finish before the stack is read.
  h().advance(0.5);
  h().advance(1);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"RootScreen"});
}

TEST_F(ChgPhoneTest, RefusedChangeKeepsTheOldNumberEverywhere) {
  auto s = open();
  // "wrong1" is six characters long and passes the screen's own check, so the refusal comes from
  // the server.
  fill(*s, "wrong1");
  s->rightBtn->action();
  h().advance(0.1);
  EXPECT_TRUE(shows("密码错误"));
  EXPECT_EQ(GlobalUtils::getInstance().getMember()->memberPhone.text(), sim::kDemoPhone);
  EXPECT_EQ(platform::SettingsStore::standard().text(settings_keys::kUserName),
            std::optional<std::string>(sim::kDemoPhone));
  // Three seconds are well past the half-second pop delay, so a pop started by mistake would show
  // in the stack.
  h().advance(3);
  EXPECT_EQ(stackNames().back(), "ChgPhoneViewController");
}

TEST_F(ChgPhoneTest, WithNobodyLoggedInNothingIsSentAndNoIndicatorStays) {
  auto s = open(false);
  // A completely valid form, so that the missing member, and not a failed check, is what stops
  // both requests.
  fill(*s);
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  s->rightBtn->action();
  h().advance(1);
  EXPECT_TRUE(f.calls(operation::sendSmsCode).empty());
  EXPECT_TRUE(f.calls(operation::changePhone).empty());
  // A busy indicator left standing would keep the view from taking touches.
  EXPECT_TRUE(s->view()->isUserInteractionEnabled());
  EXPECT_EQ(s->oldPhone, "");
}

}  // namespace
}  // namespace nuvrel
