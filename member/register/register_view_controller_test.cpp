/*
 * Drives the two screens of the earlier registration flow through a simulated app: text is typed,
 * buttons are tapped, the clock is moved by hand, and the server's answers can be replaced per
 * operation. Each test starts from open(), which puts the first screen on top of a login screen;
 * openSetPwd() goes one screen further. What the screens did is then read from the recorded
 * requests, the toasts, the fields' frames and the navigation stack. Overrides for requests sent
 * on opening have to be in place before open() is called.
 */
#include "core/session/global_utils.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/form/framed_field.h"
#include "member/login/login_view_controller.h"
#include "testing/member/captcha_picture_test_support.h"
#include "member/register/register_view_controller.h"
#include "member/register/set_pwd_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

constexpr const char* kEarlierRegisterPhone = "13912345678";

class EarlierRegisterTest : public sim::ScreenTest {
 protected:
  EarlierRegisterTest() { f.useFakeShell(); }

  // The login screen lies underneath so that a finished registration has something to cut the
  // stack back to. Running the pending work lets the first captcha reply arrive, which gives the
  // screen its captcha id.
  std::shared_ptr<RegisterViewController> open() {
    login = std::make_shared<LoginViewController>();
    stack = f.showStack(login);
    auto screen = std::make_shared<RegisterViewController>();
    stack->pushViewController(screen, false);
    h().runPending();
    return screen;
  }

  // The first screen filled in and "下一步" taken.
  std::shared_ptr<SetPwdViewController> openSetPwd() { return next(open()); }
  // Empties both fields first, so it also works on a screen that a test has already filled. Only
  // the area is set in the result, because the next step needs no other level. The bar item is
  // there to be used only while the agreement is ticked. Returns null, with a failed expectation,
  // when the password screen did not open.
  std::shared_ptr<SetPwdViewController> next(const std::shared_ptr<RegisterViewController>& screen) {
    screen->phoneField->setText("");
    screen->codeField->setText("");
    h().typeText(*screen->phoneField, kEarlierRegisterPhone);
    h().typeText(*screen->codeField, sim::kDemoSmsCode);
    auto area = std::make_shared<Area>();
    area->areaId = platform::Value(int64_t{101});
    area->areaName = "锦绣花园";
    area->districtId = platform::Value(int64_t{310115});
    AddressResult result;
    result.area = area;
    screen->updateAddr(result);
    screen->navigationItem().rightBarButtonItem()->action();
    h().advance(1);
    auto next = std::dynamic_pointer_cast<SetPwdViewController>(stack->topViewController());
    EXPECT_TRUE(next);
    return next;
  }

  std::shared_ptr<BaseNavigationController> stack;
  std::shared_ptr<LoginViewController> login;
  // A reference to the fixture's own list, so shells presented later in a test show up here.
  const std::vector<std::shared_ptr<sim::FakeShell>>& shells = f.shells();
};

TEST_F(EarlierRegisterTest, GetCodeButtonFollowsTheImageCodeAndFramesFollowTheFields) {
  auto screen = open();
  EXPECT_EQ(screen->title(), "免费注册");
  EXPECT_EQ(FramedField::stateOf(*screen->phoneBg), FieldState::Neutral);
  EXPECT_FALSE(screen->getCodeBtn->isEnabled());
  EXPECT_DOUBLE_EQ(screen->getCodeBtn->alpha(), 0.4);

  h().typeText(*screen->imgCodeField, "2");
  EXPECT_TRUE(screen->getCodeBtn->isEnabled());
  EXPECT_DOUBLE_EQ(screen->getCodeBtn->alpha(), 1.0);
  EXPECT_EQ(FramedField::stateOf(*screen->imgCkectFieldSuperView), FieldState::Acceptable);
  // An emptied field counts as not acceptable; it does not go back to the neutral frame it had at
  // load.
  screen->imgCodeField->deleteBackward();
  EXPECT_FALSE(screen->getCodeBtn->isEnabled());
  EXPECT_EQ(FramedField::stateOf(*screen->imgCkectFieldSuperView), FieldState::NotAcceptable);

  // Seven digits are grouped while typing but are still too few; four more complete the number.
  h().typeText(*screen->phoneField, "1391234");
  EXPECT_EQ(screen->phoneField->text(), "139 1234");
  EXPECT_EQ(FramedField::stateOf(*screen->phoneBg), FieldState::NotAcceptable);
  h().typeText(*screen->phoneField, "5678");
  EXPECT_EQ(FramedField::stateOf(*screen->phoneBg), FieldState::Acceptable);
  // typeText returns how many characters got in. The field already holds thirteen, eleven digits
  // and two spaces, so the extra digit is refused.
  EXPECT_EQ(h().typeText(*screen->phoneField, "9"), 0);

  screen->phoneField->setText("");
  // An overlong paste is cut to thirteen characters and left without spaces, unlike typed digits.
  h().paste(*screen->phoneField, "123456789012345");
  EXPECT_EQ(screen->phoneField->text(), "1234567890123");

  h().typeText(*screen->codeField, "12345");
  EXPECT_EQ(FramedField::stateOf(*screen->codeBg), FieldState::NotAcceptable);
  // The 6 fills the field and the 7 is refused, which must leave the frame acceptable.
  h().typeText(*screen->codeField, "67");
  EXPECT_EQ(screen->codeField->text(), "123456");
  EXPECT_EQ(FramedField::stateOf(*screen->codeBg), FieldState::Acceptable);
}

TEST_F(EarlierRegisterTest, AgreementBoxShowsAndHidesNext) {
  auto screen = open();
  EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->rightBtn);
  // Unticking removes the item altogether, and ticking again must bring back the same object, not
  // a copy.
  ASSERT_TRUE(h().tap(screen->licentCheckBtn));
  EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), nullptr);
  ASSERT_TRUE(h().tap(screen->licentCheckBtn));
  EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->rightBtn);
}

TEST_F(EarlierRegisterTest, SmsRequestChecksThenBranchesOnTheReply) {
  auto screen = open();
  // The request checked further down carries this id, so the test is pointless without it.
  ASSERT_TRUE(screen->imgCodeId());
  struct Check {
    const char* imgCode;
    const char* phone;
    const char* toast;
  };
  // The rows follow the order of the checks: the image code first, then an empty number, then one
  // of the wrong form.
  const Check checks[] = {
      {"", kEarlierRegisterPhone, "请输入图片中的内容!"},
      {"2468", "", "手机号不能为空!"},
      {"2468", "2391234567", "手机格式不正确!"},
  };
  for (const Check& c : checks) {
    screen->imgCodeField->setText(c.imgCode);
    screen->phoneField->setText(c.phone);
    // Called directly because the button is locked while the image code is empty, as in the first
    // row.
    screen->getCodeBtnAction();
    EXPECT_TRUE(shows(c.toast)) << c.toast;
    // Time passes between rows so that one row's toast is not taken for the next one's.
    h().advance(3);
  }
  EXPECT_TRUE(f.calls(operation::sendSmsCode).empty());

  screen->imgCodeField->setText("");
  // Typed rather than set, because typing posts the change that unlocks the button for the tap
  // below.
  h().typeText(*screen->imgCodeField, "2468");
  screen->phoneField->setText("139 1234 5678");
  ASSERT_TRUE(h().tap(screen->getCodeBtn));
  h().runPending();
  auto calls = f.calls(operation::sendSmsCode);
  ASSERT_EQ(calls.size(), 1u);
  // The number was entered with spaces and has to leave without them.
  EXPECT_EQ(calls[0].params, (Json{{"phoneCode", kEarlierRegisterPhone},
                                   {"type", "register"},
                                   {"captchaId", *screen->imgCodeId()},
                                   {"captchaValue", "2468"}}));
  EXPECT_TRUE(shows("短信发送成功!"));
  // The countdown shows 59 at once, reaches 01 after 58 seconds and frees the button one second
  // later.
  EXPECT_EQ(screen->getCodeBtn->currentTitle(), "59秒后重发");
  EXPECT_FALSE(screen->getCodeBtn->isUserInteractionEnabled());
  h().advance(58);
  EXPECT_EQ(screen->getCodeBtn->currentTitle(), "01秒后重发");
  h().advance(1);
  EXPECT_EQ(screen->getCodeBtn->currentTitle(), "重新发送");
  EXPECT_TRUE(screen->getCodeBtn->isUserInteractionEnabled());

  struct Reply {
    sim::Answer answer;
    const char* toast;
  };
  // The three ways to fail: an accepted request whose body reports a failed check, an outright
  // refusal, and no answer at all.
  const Reply replies[] = {
      {sim::Answer::ok(Json{{"checkResult", "0"}, {"errorMsg", "该手机号已注册"}}), "该手机号已注册"},
      {sim::Answer::refuse("请求过于频繁"), "请求过于频繁"},
      {sim::Answer::none(), "网络繁忙，请稍后重试!"},
  };
  for (const Reply& r : replies) {
    f.override(operation::sendSmsCode, r.answer);
    ASSERT_TRUE(h().tap(screen->getCodeBtn));
    // The wait is long because the unanswered request has to run out before its toast appears.
    EXPECT_TRUE(h().waitUntil([&] { return shows(r.toast); }, 11)) << r.toast;
    // No failure may start a countdown; otherwise the tap of the next row would not get through.
    // The title is still the one left by the finished countdown.
    EXPECT_FALSE(screen->countdown().isCounting()) << r.toast;
    EXPECT_EQ(screen->getCodeBtn->currentTitle(), "重新发送");
    h().advance(3);
  }
}

TEST_F(EarlierRegisterTest, WithoutACaptchaIdOnlyNumberAndPurposeGo) {
  // Set before open(), since the captcha is asked for as soon as the screen loads.
  f.override(operation::captchaImage, sim::Answer::refuse("忙"));
  auto screen = open();
  EXPECT_FALSE(screen->imgCodeId());
  screen->imgCodeField->setText("2468");
  screen->phoneField->setText(kEarlierRegisterPhone);
  screen->getCodeBtnAction();
  h().runPending();
  ASSERT_EQ(f.calls(operation::sendSmsCode).size(), 1u);
  // The image code typed above is dropped too: without an id the server could not match it to a
  // picture.
  EXPECT_EQ(f.calls(operation::sendSmsCode)[0].params, (Json{{"phoneCode", kEarlierRegisterPhone}, {"type", "register"}}));
}

TEST_F(EarlierRegisterTest, CommunityChoiceShowsItsLevelsAndReopensThem) {
  auto screen = open();
  AddressResult result;
  result.province = std::make_shared<Province>();
  result.province->provinceName = "上海市";
  result.province->provinceId = platform::Value(int64_t{310000});
  result.city = std::make_shared<City>();
  result.city->cityName = "上海市";
  result.city->provinceId = platform::Value(int64_t{310000});
  result.district = std::make_shared<District>();
  result.district->districtName = "浦东新区";
  result.district->cityId = platform::Value(int64_t{310100});
  result.area = std::make_shared<Area>();
  result.area->areaName = "锦绣花园";
  result.area->areaId = platform::Value(int64_t{101});
  result.area->districtId = platform::Value(int64_t{310115});
  screen->updateAddr(result);
  EXPECT_TRUE(screen->searchBtn->isHidden());
  EXPECT_FALSE(screen->areaBtn->isHidden());
  EXPECT_EQ(screen->areaBtn->currentTitle(), "锦绣花园");
  // The city button carries its province's id, since that is the parent its picker needs.
  EXPECT_EQ(screen->cityBtn->tag(), 310000);
  EXPECT_EQ(screen->areaId, "101");

  ASSERT_TRUE(h().tap(screen->districeBtn));
  h().advance(1);
  auto picker = std::dynamic_pointer_cast<DistrictViewController>(stack->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->status, 2);
  EXPECT_TRUE(picker->isBlueNav);
  // The district's cityId from the result has travelled through the button's tag into the picker.
  EXPECT_EQ(picker->parentCode.text(), "310100");
}

TEST_F(EarlierRegisterTest, NextChecksThenHandsOnNumberCommunityAndCode) {
  auto screen = open();
  struct Case {
    const char* phone;
    const char* code;
    const char* toast;
  };
  // Each row leaves out one input while those checked before it are present. The community is
  // missing in all three, so the last row gets as far as that check.
  const Case cases[] = {
      {"", "123456", "手机号不能为空!"},
      {kEarlierRegisterPhone, "", "请输入验证码!"},
      {kEarlierRegisterPhone, "123456", "请选择小区!"},
  };
  for (const Case& c : cases) {
    screen->phoneField->setText(c.phone);
    screen->codeField->setText(c.code);
    screen->nextStep();
    EXPECT_TRUE(shows(c.toast)) << c.toast;
    h().advance(3);
  }
  // After three refusals the first screen must still be on top.
  EXPECT_EQ(stack->topViewController(), screen);

  // The local variable hides the helper of the same name from its own declaration on, so the call
  // needs this->.
  auto next = this->next(screen);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->phoneStr, kEarlierRegisterPhone);
  EXPECT_EQ(next->areaId, "101");
  EXPECT_EQ(next->checkCode, sim::kDemoSmsCode);
  EXPECT_EQ(next->title(), "设置密码");
}

TEST_F(EarlierRegisterTest, SetPwdShowsConfirmOnlyForAValidRepeatedPassword) {
  auto next = openSetPwd();
  auto rightItem = [&] { return next->navigationItem().rightBarButtonItem(); };
  EXPECT_FALSE(rightItem());
  // Five characters fail on length. With ".f" added the text has seven, so the length passes and
  // the dot becomes the reason.
  h().typeText(*next->passwdField, "abcde");
  EXPECT_FALSE(next->passErr->isHidden());
  EXPECT_EQ(next->passErr->text(), "请输入6到18位密码!");
  h().typeText(*next->passwdField, ".f");
  EXPECT_EQ(next->passErr->text(), "密码不能包含字符!");
  h().typeText(*next->rePasswdField, "abcde.f");
  EXPECT_FALSE(rightItem()) << "equal but not letters and digits";

  next->passwdField->setText("");
  next->rePasswdField->setText("");
  h().typeText(*next->passwdField, "abc123");
  EXPECT_TRUE(next->passErr->isHidden());
  EXPECT_EQ(FramedField::stateOf(*next->pwdBg), FieldState::Acceptable);
  // One character short of the first field, so the repeat is marked wrong until the 3 completes
  // it.
  h().typeText(*next->rePasswdField, "abc12");
  EXPECT_FALSE(next->rePassErr->isHidden());
  EXPECT_FALSE(rightItem());
  h().typeText(*next->rePasswdField, "3");
  EXPECT_TRUE(next->rePassErr->isHidden());
  EXPECT_EQ(rightItem(), next->rightBtn);
  // Six characters are already there and the limit is eighteen, so twelve of these fourteen get
  // in. The two fields then differ, and the confirm item must go away again.
  EXPECT_EQ(h().typeText(*next->passwdField, "abcdefghijklmn"), 12);
  EXPECT_FALSE(rightItem());
}

TEST_F(EarlierRegisterTest, ReturnKeyAppliesTheSameRules) {
  auto next = openSetPwd();
  // Equal but only three characters long: a matching repeat must not get round the length rule.
  h().typeText(*next->passwdField, "abc");
  h().typeText(*next->rePasswdField, "abc");
  next->rePasswdField->tapReturnKey();
  // The error line under the field and the toast.
  EXPECT_EQ(h().findAllText("请输入6到18位密码!").size(), 2u);
  // Any request that was started would go out here, so the empty list below means that none was
  // made.
  h().runPending();
  EXPECT_TRUE(f.calls(operation::registerMember).empty());
}

TEST_F(EarlierRegisterTest, SetPwdRegistersOverHttpsUpperCasedThenLogsIn) {
  auto next = openSetPwd();
  h().typeText(*next->passwdField, "abc123");
  h().typeText(*next->rePasswdField, "ABC123");
  // Only the case differs: the bar item stays away, the return key registers.
  EXPECT_FALSE(next->navigationItem().rightBarButtonItem());
  // Clears the requests made on the way here, so that front() below is the registration itself.
  h().transport().clearRequests();
  next->rePasswdField->tapReturnKey();
  h().advance(2);

  auto calls = f.calls(operation::registerMember);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, (Json{{"phoneCode", kEarlierRegisterPhone}, {"pwd", "ABC123"}, {"areaId", "101"},
                                   {"checkCode", sim::kDemoSmsCode}}));
  ASSERT_FALSE(h().transport().requests().empty());
  // rfind from position 0 matches only at the very start, so this is a prefix test.
  EXPECT_EQ(h().transport().requests().front().url.rfind("https://", 0), 0u) << h().transport().requests().front().url;
  auto logins = f.calls(operation::login);
  ASSERT_EQ(logins.size(), 1u);
  // The login must send the same upper-cased text as the registration, or the new member could not
  // log in.
  EXPECT_EQ(logins[0].param("pwd"), "ABC123");
  EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);
  ASSERT_EQ(shells.size(), 1u);
  // Both registration screens are gone from under the shell, and only the login screen is left.
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController"}));
  EXPECT_TRUE(login->isRemoveMemberInfo);
}

TEST_F(EarlierRegisterTest, SetPwdRefusalToastsTheServersMessage) {
  auto next = openSetPwd();
  f.override(operation::registerMember, sim::Answer::refuse("短信验证码错误"));
  h().typeText(*next->passwdField, "abc123");
  h().typeText(*next->rePasswdField, "abc123");
  ASSERT_TRUE(next->navigationItem().rightBarButtonItem());
  next->navigationItem().rightBarButtonItem()->action();
  h().advance(1);
  EXPECT_TRUE(shows("短信验证码错误"));
  // A refused registration must not go on to the login, and the member stays on the password
  // screen to try again.
  EXPECT_TRUE(f.calls(operation::login).empty());
  EXPECT_EQ(stack->topViewController(), next);
}

TEST_F(EarlierRegisterTest, ScreensRender) {
  auto screen = open();
  h().typeText(*screen->phoneField, kEarlierRegisterPhone);
  h().typeText(*screen->imgCodeField, "2468");
  h().typeText(*screen->codeField, "1234");
  // The pictures are delivered before the first shot so that it shows a captcha. The SMS code has
  // only four digits, which puts an unacceptable frame beside acceptable ones.
  testing::deliverCaptchaPictures(h());
  EXPECT_TRUE(f.shot("register-old-1.png"));
  EXPECT_TRUE(shows("请填写手机号码，完成验证后设置密码"));
  // Only names are needed for the drawing, plus the area's id, which nextStep asks for.
  AddressResult result;
  result.province = std::make_shared<Province>();
  result.province->provinceName = "上海市";
  result.city = std::make_shared<City>();
  result.city->cityName = "上海市";
  result.district = std::make_shared<District>();
  result.district->districtName = "浦东新区";
  result.area = std::make_shared<Area>();
  result.area->areaName = "锦绣花园";
  result.area->areaId = platform::Value(int64_t{101});
  screen->updateAddr(result);
  screen->getCodeBtnAction();
  // Five seconds after the request, the second shot catches the button in the middle of its
  // countdown.
  h().advance(5);
  EXPECT_TRUE(f.shot("register-old-2.png"));
  EXPECT_TRUE(shows("浦东新区"));
  screen->codeField->setText("123456");
  screen->nextStep();
  h().advance(1);
  auto next = std::dynamic_pointer_cast<SetPwdViewController>(stack->topViewController());
  ASSERT_TRUE(next);
  // Long enough but with a dot, and the repeat differs, so both error lines are on show in the
  // last picture.
  h().typeText(*next->passwdField, "abc.12");
  h().typeText(*next->rePasswdField, "abc");
  EXPECT_TRUE(f.shot("register-old-setpwd.png"));
  EXPECT_TRUE(shows("设置密码"));
}

}  // namespace
}  // namespace nuvrel
