/*
 * Drives the registration screens against a simulated server and clock, and checks what shows,
 * what is sent and where the navigation stack ends up. openStep1 goes in through the login screen
 * and openStep2 carries on from it through the captcha check, so most tests begin on a screen
 * reached as a member would reach it. Time moves only when a test advances it, which is why waits
 * follow pushes, toasts and throttled taps. Server answers can be overridden for one operation to
 * reach the failure paths.
 */
#include "core/session/global_utils.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "member/login/auto_login_view_controller.h"
#include "member/login/login_view_controller.h"
#include "testing/member/captcha_picture_test_support.h"
#include "member/register/licent_view_controller.h"
#include "member/register/new_register_view_controller.h"
#include "member/register/new_set_pwd_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Eleven digits that pass the mobile check, and also what is left of 139123456789 once the limit
// drops its twelfth digit.
constexpr const char* kRegisterPhone = "13912345678";

class NewRegisterTest : public sim::ScreenTest {
 protected:
  // A finished login then puts up a FakeShell, which the tests find in shells.
  NewRegisterTest() { f.useFakeShell(); }

  // The login screen with the registration pushed from its "免费注册".
  std::shared_ptr<NewRegisterViewController> openStep1() {
    login = std::make_shared<LoginViewController>();
    stack = f.showStack(login);
    login->navigationItem().rightBarButtonItem()->action();
    h().advance(1);
    auto step1 = std::dynamic_pointer_cast<NewRegisterViewController>(stack->topViewController());
    // The ASSERT macros need a function that returns void, so the helpers that return a screen use
    // EXPECT.
    EXPECT_TRUE(step1);
    return step1;
  }

  std::shared_ptr<NewSetPwdViewController> openStep2() {
    auto step1 = openStep1();
    auto view = step1->countentView;
    h().typeText(*view->phoneLabel, kRegisterPhone);
    h().typeText(*view->captchLabel, sim::kDemoCaptchaText);
    EXPECT_TRUE(h().tap(view->commitBtn));
    // Half a second is enough for the check and the push, yet short enough that the countdown
    // begun on arrival still reads 59.
    h().advance(0.5);
    auto step2 = std::dynamic_pointer_cast<NewSetPwdViewController>(stack->topViewController());
    EXPECT_TRUE(step2) << h().dump();
    return step2;
  }

  // The walk through the pickers to 锦绣花园 (areaId 101).
  void chooseCommunity(NewSetPwdViewController& step2) {
    ASSERT_TRUE(h().tap(step2.countentView->_selectAreaBtn));
    h().advance(1);
    // The first two names are equal because the walk meets the same name on two levels, so one tap
    // on it is not enough.
    for (const char* name : {"上海市", "上海市", "浦东新区", "锦绣花园"}) {
      // The label shows the text; the row under it takes the touch.
      ASSERT_TRUE(h().findText(name)) << name << "\n" << h().dump();
      h().tap(name);
      h().advance(1);
    }
    // The last choice must come back to the very same step 2 object, not to a new one that has
    // lost what was entered.
    ASSERT_EQ(stack->topViewController().get(), &step2) << h().dump();
  }

  std::shared_ptr<BaseNavigationController> stack;
  std::shared_ptr<LoginViewController> login;
  // A reference to the fixture's own list, so shells added later in a test show up here.
  const std::vector<std::shared_ptr<sim::FakeShell>>& shells = f.shells();
};

TEST_F(NewRegisterTest, CommitTakesTouchesOnlyWithNumberCaptchaAndTickedBox) {
  auto step1 = openStep1();
  EXPECT_EQ(step1->title(), "免费注册");
  auto view = step1->countentView;
  auto commitOn = [&] { return view->commitBtn->isUserInteractionEnabled(); };
  EXPECT_FALSE(commitOn());
  EXPECT_EQ(view->commitBtn->currentTitleColor(), KVRRegistView::commitOffColor());

  // Three digits and one captcha character are enough below, since the button asks only for text.
  // The box needs no tap first because it starts ticked.
  h().typeText(*view->phoneLabel, "139");
  EXPECT_FALSE(commitOn());
  h().typeText(*view->captchLabel, "2");
  EXPECT_TRUE(commitOn());
  EXPECT_EQ(view->commitBtn->currentTitleColor(), KVRRegistView::commitOnColor());

  ASSERT_TRUE(h().tap(view->selectRuleBtn));
  EXPECT_FALSE(view->selectRuleBtn->isSelected());
  EXPECT_FALSE(commitOn());
  // This tap is expected to do nothing, so its result is not asserted. Running the pending work
  // gives a wrongly sent request the chance to be recorded before the check.
  h().tap(view->commitBtn);
  h().runPending();
  EXPECT_TRUE(f.calls(operation::registerCheckCaptcha).empty());
  ASSERT_TRUE(h().tap(view->selectRuleBtn));
  EXPECT_TRUE(commitOn()) << view->selectRuleBtn->isSelected() << "[" << view->phoneLabel->text() << "][" << view->captchLabel->text() << "]";

  view->captchLabel->becomeFirstResponder();
  // The captcha holds the single character 2, so one deletion empties it and must turn the button
  // off again.
  EXPECT_TRUE(view->captchLabel->deleteBackward());
  EXPECT_FALSE(commitOn());
}

TEST_F(NewRegisterTest, PhoneAndInvitationStopAt11And8AndStillDelete) {
  auto view = openStep1()->countentView;
  // typeText returns how many characters were taken: 11 of 12 here, and 8 of 9 for the invitation
  // code. The deletions that follow show that a full field still lets text out.
  EXPECT_EQ(h().typeText(*view->phoneLabel, "139123456789"), 11);
  EXPECT_EQ(view->phoneLabel->text(), kRegisterPhone);
  EXPECT_TRUE(view->phoneLabel->deleteBackward());
  EXPECT_EQ(view->phoneLabel->text(), "1391234567");

  EXPECT_EQ(h().typeText(*view->invitationLabel, "INV123456"), 8);
  EXPECT_EQ(view->invitationLabel->text(), "INV12345");
  EXPECT_TRUE(view->invitationLabel->deleteBackward());
  EXPECT_EQ(view->invitationLabel->text(), "INV1234");
  // The field holds 7 characters, so pasting 10 would make 17, past the limit of 8.
  EXPECT_FALSE(h().paste(*view->invitationLabel, "ABCDEFGHIJ"));
}

TEST_F(NewRegisterTest, CaptchaRequestsCarryTheHeldIdAndRefreshIsThrottled) {
  auto step1 = openStep1();
  auto view = step1->countentView;
  auto calls = f.calls(operation::captchaImage);
  ASSERT_EQ(calls.size(), 1u);
  // Nothing is held before the first reply, so the first request leaves the id out altogether.
  // Later ones name the captcha they replace.
  EXPECT_FALSE(calls[0].params.contains("captchaId"));
  ASSERT_TRUE(step1->captchId());
  const std::string first = *step1->captchId();
  EXPECT_EQ(h().imageFetcher().requested().back(), GlobalUtils::addBaseUrl("/upload/captcha/" + first + ".png"));

  h().advance(2);
  // Counted from this tap, the next ones come at 0 s and 1 s and are dropped; at 1.5 s the button
  // is on again. Three taps therefore add one request, making two in all.
  EXPECT_TRUE(h().tap(view->updateCaptchaBtn));
  h().tap(view->updateCaptchaBtn);  // within 1.5 s: the button is off
  h().advance(1);
  h().tap(view->updateCaptchaBtn);
  h().runPending();
  calls = f.calls(operation::captchaImage);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].param("captchaId"), first);
  h().advance(0.5);
  EXPECT_TRUE(view->updateCaptchaBtn->isEnabled());
  EXPECT_TRUE(h().tap(view->updateCaptchaBtn));
  h().runPending();
  calls = f.calls(operation::captchaImage);
  ASSERT_EQ(calls.size(), 3u);
  // The second reply brought a new id, so the third request must no longer carry the first one.
  EXPECT_NE(calls[2].param("captchaId"), first);

  // A reply without a captcha drops the id and the picture.
  f.override(operation::captchaImage, sim::Answer::refuse("忙"));
  // Waits out the pause from the last tap; a tap before that would send nothing and leave the old
  // id in place.
  h().advance(1.5);
  h().tap(view->updateCaptchaBtn);
  h().runPending();
  EXPECT_FALSE(step1->captchId());
  EXPECT_FALSE(view->captchImgView->image());
}

TEST_F(NewRegisterTest, CommitChecksTheNumberThenTheServerChecksTheCaptcha) {
  auto step1 = openStep1();
  auto view = step1->countentView;
  // Ten digits beginning with 2, which the screen turns down by itself before any request goes
  // out.
  h().typeText(*view->phoneLabel, "2391234567");
  h().typeText(*view->captchLabel, "9999");
  ASSERT_TRUE(h().tap(view->commitBtn));
  EXPECT_TRUE(shows("手机号码不正确"));
  EXPECT_TRUE(f.calls(operation::registerCheckCaptcha).empty());
  // Lets the toast fade, so that the next one is judged alone.
  h().advance(3);

  view->phoneLabel->setText(kRegisterPhone);
  ASSERT_TRUE(h().tap(view->commitBtn));
  h().advance(1);
  EXPECT_TRUE(shows("图片验证码错误"));
  EXPECT_EQ(stack->topViewController(), step1);
  auto call = f.calls(operation::registerCheckCaptcha).back();
  // Compares the whole parameter set, so an extra field fails too. An invitation code left blank
  // is still sent, as an empty text.
  EXPECT_EQ(call.params, (Json{{"phoneCode", kRegisterPhone},
                               {"checkCode", "9999"},
                               {"captchaId", *step1->captchId()},
                               {"invitationCode", ""}}));
  h().advance(3);

  // The commit button is already on, so the texts can be replaced directly without typing them
  // again.
  view->captchLabel->setText(sim::kDemoCaptchaText);
  view->invitationLabel->setText("INV8");
  ASSERT_TRUE(h().tap(view->commitBtn));
  h().advance(1);
  auto step2 = std::dynamic_pointer_cast<NewSetPwdViewController>(stack->topViewController());
  ASSERT_TRUE(step2);
  EXPECT_EQ(step2->phoneStr, kRegisterPhone);
  EXPECT_EQ(step2->invitationCode, "INV8");
  EXPECT_EQ(f.calls(operation::captchaImage).size(), 1u) << "the picture is not renewed";
}

TEST_F(NewRegisterTest, AgreementLinkOpensTheServiceAgreement) {
  auto view = openStep1()->countentView;
  ASSERT_TRUE(h().tap(view->goRuleBtn));
  h().advance(1);
  auto page = std::dynamic_pointer_cast<LicentViewController>(stack->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "服务协议");
  // The recogniser belongs to the stack, not to the page, so it is read from there after the page
  // has loaded.
  EXPECT_TRUE(stack->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(NewRegisterTest, Step2SendsTheSmsAtOnceAndCountsDownOnTheClock) {
  auto step2 = openStep2();
  auto calls = f.calls(operation::sendRegisterSmsCode);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, (Json{{"phoneCode", kRegisterPhone}}));
  auto button = step2->countentView->_getCodeBtn;
  EXPECT_EQ(button->currentTitle(), "59秒后重发");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  h().advance(50);
  // 59 less 50 leaves 9, padded to two digits. Eight more seconds give 01, and one more ends the
  // count.
  EXPECT_EQ(button->currentTitle(), "09秒后重发");
  h().advance(8);
  EXPECT_EQ(button->currentTitle(), "01秒后重发");
  h().tap(button);  // touches are off while counting
  h().advance(1);
  // Still one request after the count has ended: the tap made at 01 was dropped, not kept for
  // later.
  EXPECT_EQ(f.calls(operation::sendRegisterSmsCode).size(), 1u);
  EXPECT_EQ(button->currentTitle(), "重新发送验证码");
  EXPECT_EQ(button->currentTitleColor(), ui::Color::rgb(255, 146, 43));
  ASSERT_TRUE(h().tap(button));
  h().runPending();
  EXPECT_EQ(f.calls(operation::sendRegisterSmsCode).size(), 2u);
  EXPECT_EQ(button->currentTitle(), "59秒后重发");
}

TEST_F(NewRegisterTest, Step2ChecksComeInOrder) {
  auto step2 = openStep2();
  struct Case {
    bool area;
    const char* password;
    const char* code;
    const char* toast;
  };
  const Case cases[] = {
      {false, "abcde", "", NewSetPwdViewController::kNoAreaText},
      {true, "abcde", "123456", NewSetPwdViewController::kShortPasswordText},
      {true, "abc.def", "123456", NewSetPwdViewController::kBadPasswordText},
      {true, "abcdef", "", NewSetPwdViewController::kNoCodeText},
  };
  for (const Case& c : cases) {
    step2->areaId = c.area ? std::optional<std::string>("101") : std::nullopt;
    // Calls the callback directly, because the commit button would refuse touches in the cases
    // with an empty code.
    step2->countentView->commitAction(c.password, c.code);
    EXPECT_TRUE(shows(c.toast)) << c.toast;
    // Without this wait a toast left from one case could still be on screen in the next.
    h().advance(3);
  }
  EXPECT_TRUE(f.calls(operation::registerSetPassword).empty());
}

TEST_F(NewRegisterTest, SuccessRegistersUpperCasedLogsInAndLeavesTheLoginScreen) {
  auto step2 = openStep2();
  auto view = step2->countentView;
  chooseCommunity(*step2);
  EXPECT_EQ(view->_selectAreaBtn->currentTitle(), "锦绣花园");
  EXPECT_EQ(view->_selectAreaBtn->currentTitleColor(), ui::Color::rgb(51, 51, 51));
  EXPECT_EQ(step2->areaId, "101");
  // A community alone is not enough; the code and the password are still empty.
  EXPECT_FALSE(view->commitBtn->isUserInteractionEnabled());
  h().typeText(*view->checkSMSCodeLable, sim::kDemoSmsCode);
  h().typeText(*view->pwdLabel, "abc123");
  ASSERT_TRUE(view->commitBtn->isUserInteractionEnabled());
  ASSERT_TRUE(h().tap(view->commitBtn));
  h().advance(2);

  auto registration = f.calls(operation::registerSetPassword);
  ASSERT_EQ(registration.size(), 1u);
  // Typed as abc123 and sent in capitals. The login below must send the same form, or it would not
  // match the password just registered.
  EXPECT_EQ(registration[0].param("password"), "ABC123");
  EXPECT_EQ(registration[0].param("areaId"), "101");
  EXPECT_EQ(registration[0].param("invitationCode"), "");
  auto logins = f.calls(operation::login);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].param("phoneCode"), kRegisterPhone);
  EXPECT_EQ(logins[0].param("pwd"), "ABC123");
  EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);

  ASSERT_EQ(shells.size(), 1u);
  EXPECT_TRUE(shells[0]->filled);
  EXPECT_EQ(shells[0]->modalTransitionStyle, ui::ModalTransitionStyle::FlipHorizontal);
  EXPECT_EQ(h().modalChain().back(), "FakeShell");
  // The shell lies over the stack as a modal, while the stack beneath has dropped both
  // registration screens and kept the login screen.
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController"}));
  EXPECT_TRUE(login->isRemoveMemberInfo);
  auto member = GlobalUtils::getInstance().getMember();
  ASSERT_TRUE(member);
  EXPECT_EQ(member->memberPhone.text(), kRegisterPhone);
}

TEST_F(NewRegisterTest, FailuresAfterTheRegistrationToastAndStay) {
  auto step2 = openStep2();
  // Sets the id directly to skip the pickers, since only the replies after the commit matter here.
  step2->areaId = "101";
  f.override(operation::registerSetPassword, sim::Answer::refuse("短信验证码错误"));
  step2->countentView->commitAction("abc123", "000000");
  h().advance(1);
  EXPECT_TRUE(shows("短信验证码错误"));
  EXPECT_TRUE(f.calls(operation::login).empty());
  h().advance(3);

  // The account now registers but the login is refused. The member stays on step 2 and no shell is
  // put up.
  f.override(operation::registerSetPassword, sim::Answer::ok());
  f.override(operation::login, sim::Answer::refuse("密码错误"));
  step2->countentView->commitAction("abc123", "123456");
  h().advance(1);
  EXPECT_TRUE(shows("密码错误"));
  EXPECT_TRUE(shells.empty());
  EXPECT_EQ(stack->topViewController(), step2);
}

TEST_F(NewRegisterTest, BackFromStep2ReachesTheLoginScreenEvenUnderTheAutomaticLogin) {
  auto step2 = openStep2();
  step2->backAction();
  h().advance(1);
  // Back from step 2 passes over step 1 as well and goes straight to the login screen.
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController"}));

  // After an automatic login and a log-out the automatic-login screen is the root.
  auto step1 = std::make_shared<NewRegisterViewController>();
  auto again = std::make_shared<NewSetPwdViewController>();
  again->phoneStr = kRegisterPhone;
  // The login screen is now second from the bottom, so going back to the root would land on the
  // wrong screen. Back has to look for the login screen itself.
  stack->setViewControllers({std::make_shared<AutoLoginViewController>(), login, step1, again});
  h().advance(1);
  again->backAction();
  h().advance(1);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"AutoLoginViewController", "LoginViewController"}));
}

TEST(NewRegisterSmallScreenTest, TheInvitationFieldLiftsTheFormOnlyBelow568Points) {
  struct Case {
    platform::DeviceProfile profile;
    double liftedY;
  };
  const Case cases[] = {{platform::DeviceProfile::phone320x480(), -50}, {platform::DeviceProfile::phone375x667(), 0}};
  for (const Case& c : cases) {
    // Each case builds its own fixture because the device is fixed when the fixture is made, which
    // is also why this test does not use the shared class.
    sim::ScreenFixture f(c.profile);
    auto step1 = std::make_shared<NewRegisterViewController>();
    auto stack = f.showStack(step1);
    auto view = step1->countentView;
    ASSERT_TRUE(view->invitationLabel->becomeFirstResponder());
    // Gives the move time to finish, so the frame is read at rest. The same wait follows when the
    // keyboard goes and the form must be back at 0.
    f.harness().advance(0.3);
    EXPECT_EQ(view->frame().y(), c.liftedY) << c.profile.height;
    view->myResignFirstResponder();
    f.harness().advance(0.3);
    EXPECT_EQ(view->frame().y(), 0) << c.profile.height;
  }
}

TEST_F(NewRegisterTest, ScreensRender) {
  auto step1 = openStep1();
  h().typeText(*step1->countentView->phoneLabel, kRegisterPhone);
  h().typeText(*step1->countentView->captchLabel, "2468");
  // Hands over the captcha picture before the shot, so that the form is not drawn without it.
  testing::deliverCaptchaPictures(h());
  EXPECT_TRUE(f.shot("register-step1.png"));
  EXPECT_TRUE(shows("下一步"));
  ASSERT_TRUE(h().tap(step1->countentView->goRuleBtn));
  h().advance(1);
  EXPECT_TRUE(f.shot("register-licent.png"));
  EXPECT_TRUE(shows("服务协议"));
  // Popped without animation, so running the pending work is enough before the next tap.
  stack->popViewController(false);
  h().runPending();
  ASSERT_TRUE(h().tap(step1->countentView->commitBtn));
  h().advance(3);
  auto step2 = std::dynamic_pointer_cast<NewSetPwdViewController>(stack->topViewController());
  ASSERT_TRUE(step2);
  // Title and id are set separately, in place of the walk through the pickers: the title changes
  // what the form shows, the id is what the commit reads.
  step2->updateAreaTitle("锦绣花园");
  step2->areaId = "101";
  h().typeText(*step2->countentView->checkSMSCodeLable, "123456");
  h().advance(10);
  EXPECT_TRUE(f.shot("register-step2.png"));
  EXPECT_TRUE(shows("锦绣花园"));
}

}  // namespace
}  // namespace nuvrel
