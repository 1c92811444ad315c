/*
 * Takes the login screen and the automatic-login screen from stored settings to the presented
 * shell, against a simulated server and fake shells. Env is one such world, holding the fixture,
 * the login stack and the shells made; LoginScreensTest inherits it, while the table-driven
 * failure and look tests build one per case so that overrides and recorded calls start afresh. The
 * stored number, password and online flag steer what a screen does as it appears, so they and the
 * overrides are set before the screen is shown. Replies, timers and toasts then move on as the
 * test advances the harness.
 */
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "member/login/auto_login_view_controller.h"
#include "member/login/login_servers.h"
#include "member/login/login_view_controller.h"
#include "platform/render/renderer.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

using platform::Json;
namespace keys = settings_keys;

// "" for a view without an image, so a missing picture fails the comparison instead of
// dereferencing null.
std::string imageName(const ui::ImageView& view) { return view.image() ? view.image()->name() : ""; }
std::string namedImage(const std::string& name) { return name; }

// One screen test's world: the fixture with its fake shells, and the login
// stack once shown.
class Env {
 public:
  explicit Env(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667()) : f(std::move(profile)) {
    // Installed before a screen is shown, so that a login which succeeds presents a fake shell
    // that the tests can inspect.
    f.useFakeShell();
  }

  ui::Harness& h() { return f.harness(); }

  // The login stack as start-up shows it, with `root` at its bottom.
  std::shared_ptr<BaseNavigationController> showStack(std::shared_ptr<ui::ViewController> root) {
    stack = f.showStack(std::move(root));
    return stack;
  }
  std::shared_ptr<LoginViewController> showLogin() {
    auto login = std::make_shared<LoginViewController>();
    showStack(login);
    return login;
  }
  // Writes to the places the screens read from: the number and the online flag go to the settings
  // store, the password to the credential store.
  static void storeCredentials(const std::string& phone, const std::string& password, bool online) {
    auto& settings = platform::SettingsStore::standard();
    settings.setText(keys::kUserName, phone);
    settings.setBool(keys::kIsOnline, online);
    settings.synchronize();
    platform::CredentialStore::standard().setItem(keys::kPassWordItem, password);
  }
  bool shows(const std::string& text) { return f.shows(text); }
  std::vector<std::string> stackNames() { return f.stackNames(); }

  sim::ScreenFixture f;
  std::shared_ptr<BaseNavigationController> stack;
  // A reference to the fixture's own list, so shells made later show up in it. It must stay
  // declared after `f`, since members are initialised in that order.
  const std::vector<std::shared_ptr<sim::FakeShell>>& shells = f.shells();
};

class LoginScreensTest : public ::testing::Test, public Env {};

TEST_F(LoginScreensTest, ScreenShowsTitleRegistrationAndGreyFramesAtFirstStart) {
  auto login = showLogin();
  EXPECT_EQ(login->title(), "登录");
  EXPECT_FALSE(stack->isNavigationBarHidden());
  EXPECT_TRUE(login->navigationItem().hidesBackButton());
  auto item = login->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title(), "免费注册");
  EXPECT_EQ(item->tintColor, ui::Color::rgb(80, 72, 75));
  EXPECT_EQ(login->phoneBg->layer().borderColor, LoginViewController::greyColor());
  EXPECT_EQ(login->pwdBg->layer().borderColor, LoginViewController::greyColor());
  EXPECT_EQ(login->btnLogin->layer().borderColor, LoginViewController::blueColor());
  EXPECT_EQ(login->btnLogin->layer().cornerRadius, 6);
  EXPECT_EQ(login->btnLogin->backgroundColor(), LoginViewController::blueColor());
  EXPECT_TRUE(login->phoneField->text().empty());

  // Runs the bar item's action directly, without a tap.
  item->action();
  h().advance(1);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController", "NewRegisterViewController"}));
  // Back to the login screen, so that its second way out can be tried from the same start.
  stack->popViewController(false);
  h().runPending();
  ASSERT_TRUE(h().tap(login->forgetPwdBtn));
  h().advance(1);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LoginViewController", "ForgetPwdViewController"}));
  EXPECT_TRUE(f.calls(operation::login).empty()) << "nothing logs in by itself without \"isOnline\"";
}

TEST_F(LoginScreensTest, PhoneFieldFormatsStopsAtThirteenAndFollowsValidity) {
  auto login = showLogin();
  auto& field = *login->phoneField;
  // The space goes in after the third digit, giving "138 0". Four digits are no valid number yet,
  // so the frame turns red.
  ui::testing::typeText(field, "1380");
  EXPECT_EQ(field.text(), "138 0");
  EXPECT_EQ(login->phoneBg->layer().borderColor, LoginViewController::redColor());
  EXPECT_EQ(imageName(*login->phoneImg), namedImage("phone1"));

  // Four digits and these seven make eleven, and with two spaces they fill the 13 characters the
  // field takes.
  ui::testing::typeText(field, "0138000");
  EXPECT_EQ(field.text(), "138 0013 8000");
  EXPECT_EQ(login->phoneBg->layer().borderColor, LoginViewController::blueColor());
  EXPECT_EQ(imageName(*login->phoneImg), namedImage("phone"));

  // A twelfth digit does not go in.
  EXPECT_EQ(ui::testing::typeText(field, "9"), 0);
  EXPECT_EQ(field.text(), "138 0013 8000");

  // A long paste keeps its first 13 characters.
  field.setText("");
  // A paste arrives as one replacement and is cut to the limit, not refused. It gets no spaces, so
  // 13 digits stay, which is no valid number.
  ui::testing::paste(field, "12345678901234567890");
  EXPECT_EQ(field.text(), "1234567890123");
  EXPECT_EQ(login->phoneBg->layer().borderColor, LoginViewController::redColor());
}

TEST_F(LoginScreensTest, PasswordFieldStopsAtEighteenAndIsValidFromSixCharacters) {
  auto login = showLogin();
  auto& field = *login->passwordField;
  // Five characters are one short of valid; the "f" below is the sixth and turns the frame blue.
  ui::testing::typeText(field, "abcde");
  EXPECT_EQ(login->pwdBg->layer().borderColor, LoginViewController::redColor());
  EXPECT_EQ(imageName(*login->pwdImg), namedImage("lock1"));
  ui::testing::typeText(field, "f");
  EXPECT_EQ(login->pwdBg->layer().borderColor, LoginViewController::blueColor());
  EXPECT_EQ(imageName(*login->pwdImg), namedImage("lock"));

  // Six characters are in and 18 are allowed, so 12 of these 20 fit, "g" to "r".
  EXPECT_EQ(ui::testing::typeText(field, "ghijklmnopqrstuvwxyz"), 12);
  EXPECT_EQ(field.text(), "abcdefghijklmnopqr");
  field.setText("");
  // All 26 letters come at once, and the first 18 stay, "A" to "R".
  ui::testing::paste(field, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(field.text(), "ABCDEFGHIJKLMNOPQR");
}

TEST_F(LoginScreensTest, ValidationToastsStopTheLoginInTheirOrder) {
  struct Case {
    const char* phone;
    const char* password;
    const char* toast;
  };
  // The rows let an earlier check hide a later one. "" with "abc" names the missing number
  // although the password is too short as well, and 12800138000 with "abc" names the number's
  // format first. "abc-def" is long enough with seven characters, so there it is the hyphen that
  // fails.
  const Case cases[] = {
      {"", "", "手机号不能为空!"},
      {"", "abc", "手机号不能为空!"},
      {"13800138000", "", "请输入密码!"},
      {"12800138000", "abc", "手机格式不正确!"},
      {"13800138000", "abcde", "密码格式不正确!"},
      {"13800138000", "abc-def", "密码格式不正确!"},
  };
  const std::vector<std::string> all = {"手机号不能为空!", "请输入密码!", "手机格式不正确!", "密码格式不正确!"};
  auto login = showLogin();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
    // Setting the text skips the formatting that typing would bring, so the number is formatted
    // here.
    login->phoneField->setText(GlobalUtils::getPhoneFormat(c.phone));
    login->passwordField->setText(c.password);
    ASSERT_TRUE(h().tap(login->btnLogin));
    h().runPending();
    // Looks for all four texts, so a second toast beside the expected one fails too.
    for (const std::string& toast : all) EXPECT_EQ(shows(toast), toast == c.toast) << toast;
    h().advance(3);  // the toast goes
  }
  // Not one of the rows got as far as a request.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(LoginScreensTest, LoginSendsDigitsAndUpperCasePasswordThenPresentsTheFilledShell) {
  auto login = showLogin();
  ui::testing::typeText(*login->phoneField, sim::kDemoPhone);
  ui::testing::typeText(*login->passwordField, "a1b2c3d4");
  ASSERT_TRUE(h().tap(login->btnLogin));
  h().advance(2);

  auto logins = f.calls(operation::login);
  ASSERT_EQ(logins.size(), 1u);
  // The field holds "138 0013 8000"; the spaces are taken out before sending.
  EXPECT_EQ(logins[0].param("phoneCode"), "13800138000");
  EXPECT_EQ(logins[0].param("pwd"), "A1B2C3D4");
  // The upper-case form is also the one stored, so a later automatic login sends the same
  // password.
  EXPECT_EQ(platform::CredentialStore::standard().item(keys::kPassWordItem), std::optional<std::string>("A1B2C3D4"));
  EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);

  ASSERT_EQ(shells.size(), 1u);
  // Tabs filled only after the presentation would leave this false.
  EXPECT_TRUE(shells[0]->filledBeforePresenting);
  EXPECT_EQ(shells[0]->modalTransitionStyle, ui::ModalTransitionStyle::FlipHorizontal);
  EXPECT_EQ(h().modalChain(), (std::vector<std::string>{"BaseNavigationController", "FakeShell"}));
  // The current community is set by the time the shell is up, from the answer to the second
  // request.
  ASSERT_TRUE(GlobalUtils::getInstance().getCurrAreaGroup());
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaId.text(), "101");
  EXPECT_TRUE(login->view()->isUserInteractionEnabled()) << "the indicator is gone";
}

TEST(LoginScreenFailureTest, FailuresToastTheMessageAndStay) {
  struct Case {
    const char* name;
    const Operation& operation;
    sim::Answer answer;
    const char* toast;
  };
  // One refusal for each of the two requests, and a lost reply for the login, whose text comes
  // from the app instead of the server.
  const Case cases[] = {
      {"refused login", operation::login, sim::Answer::refuse("手机号或密码错误"), "手机号或密码错误"},
      {"lost login", operation::login, sim::Answer::none(), "网络异常，请稍后再试"},
      {"refused communities", operation::memberCommunities, sim::Answer::refuse("会员不存在"), "会员不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env e;
    e.f.override(c.operation, c.answer);
    auto login = e.showLogin();
    login->phoneField->setText("138 0013 8000");
    login->passwordField->setText("a1b2c3d4");
    ASSERT_TRUE(e.h().tap(login->btnLogin));
    // Polls for up to 11 seconds instead of advancing a fixed time, so the same line serves a
    // refusal and a lost reply.
    EXPECT_TRUE(e.h().waitUntil([&] { return e.shows(c.toast); }, 11)) << e.h().dump();
    EXPECT_TRUE(e.shells.empty());
    // A failure has to hide the indicator as well, or the member could not try again.
    EXPECT_TRUE(login->view()->isUserInteractionEnabled());
    EXPECT_EQ(e.stackNames(), std::vector<std::string>{"LoginViewController"});
  }
}

TEST_F(LoginScreensTest, StoredLoginIsFilledInAndTheSessionClearedUnlessKept) {
  storeCredentials(sim::kDemoPhone, "A1B2C3D4", false);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    // Repeated in each turn, because the first one ends with the session cleared.
    f.loginDemoMember();
    // Switched off after the demo login, so that the screen just fills in its fields and does not
    // log in by itself.
    platform::SettingsStore::standard().setBool(keys::kIsOnline, false);
    auto login = std::make_shared<LoginViewController>();
    // True keeps the session, the opposite of what the member's name says.
    login->isRemoveMemberInfo = keep;
    showStack(login);
    EXPECT_EQ(login->phoneField->text(), "138 0013 8000");
    EXPECT_EQ(login->passwordField->text(), "A1B2C3D4");
    EXPECT_EQ(login->phoneBg->layer().borderColor, LoginViewController::blueColor());
    EXPECT_EQ(imageName(*login->phoneImg), namedImage("phone"));
    EXPECT_EQ(GlobalUtils::getInstance().getMember() != nullptr, keep);
    EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup() != nullptr, keep);
  }
  EXPECT_TRUE(f.calls(operation::login).empty()) << "after a log-out nothing logs in by itself";
}

TEST_F(LoginScreensTest, WhileOnlineTheScreenLogsInEachTimeItAppears) {
  storeCredentials(sim::kDemoPhone, "A1B2C3D4", true);
  // A refusal leaves the login screen in place; an accepted login would cover it with the shell.
  f.override(operation::login, sim::Answer::refuse("密码错误"));
  auto login = showLogin();
  h().advance(1);
  EXPECT_EQ(f.calls(operation::login).size(), 1u);
  EXPECT_TRUE(shows("密码错误"));

  // Back from the registration screen: another try.
  login->rightBtnClick();
  h().advance(1);
  // Popping makes the login screen appear again, and that sets off the second try.
  stack->popViewController(true);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::login).size(), 2u);
  EXPECT_EQ(f.calls(operation::login)[1].param("pwd"), "A1B2C3D4");
}

TEST_F(LoginScreensTest, AutomaticLoginPresentsTheShellAndPutsAKeepingLoginScreenBeneath) {
  storeCredentials(sim::kDemoPhone, sim::kDemoPassword, true);
  auto autoLogin = std::make_shared<AutoLoginViewController>();
  showStack(autoLogin);
  EXPECT_TRUE(stack->isNavigationBarHidden());
  // Long enough for both requests, but short of the 1.0 second the login screen waits after the
  // shell, so the stack still holds one screen.
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::login).size(), 1u);
  EXPECT_EQ(f.calls(operation::login)[0].param("pwd"), sim::kDemoPassword);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_TRUE(shells[0]->filledBeforePresenting);
  EXPECT_EQ(shells[0]->modalTransitionStyle, ui::ModalTransitionStyle::FlipHorizontal);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"AutoLoginViewController"});

  // Now 1.5 seconds in all, past that delay.
  h().advance(1);
  ASSERT_EQ(stackNames(), (std::vector<std::string>{"AutoLoginViewController", "LoginViewController"}));
  auto login = std::dynamic_pointer_cast<LoginViewController>(stack->viewControllers()[1]);
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->isRemoveMemberInfo);
  // The chain is unchanged: the login screen was pushed onto the stack under the shell, not shown
  // over it.
  EXPECT_EQ(h().modalChain(), (std::vector<std::string>{"BaseNavigationController", "FakeShell"}));

  // Leaving the shell (a log-out clears "isOnline") shows that login screen
  // with the session kept.
  platform::SettingsStore::standard().setBool(keys::kIsOnline, false);
  shells[0]->dismissViewController(false);
  h().advance(1);
  EXPECT_TRUE(login->isVisible());
  ASSERT_TRUE(GlobalUtils::getInstance().getMember());
  EXPECT_EQ(GlobalUtils::getInstance().getMember()->memberId.text(), "7");
  EXPECT_EQ(f.calls(operation::login).size(), 1u);
}

TEST(AutoLoginFailureTest, AnyFailureLeavesTheLoginScreenAlone) {
  for (const Operation* refused : {&operation::login, &operation::memberCommunities}) {
    SCOPED_TRACE(refused->name);
    Env e;
    // The flag is off, yet the automatic login runs, since that screen does not look at it. Turned
    // on, it would make the login screen that follows try once more by itself.
    Env::storeCredentials(sim::kDemoPhone, sim::kDemoPassword, false);
    e.f.override(*refused, sim::Answer::refuse("拒绝"));
    e.showStack(std::make_shared<AutoLoginViewController>());
    e.h().advance(2);
    EXPECT_EQ(e.stackNames(), std::vector<std::string>{"LoginViewController"});
    // The automatic login had hidden the bar; the login screen that takes over has it back.
    EXPECT_FALSE(e.stack->isNavigationBarHidden());
    EXPECT_TRUE(e.shells.empty());
  }
}

TEST_F(LoginScreensTest, AutomaticLoginWithoutNetworkUsesTheStoredReply) {
  storeCredentials(sim::kDemoPhone, sim::kDemoPassword, true);
  // Goes through both requests once while the server answers, so that a reply to each is stored.
  // The communities are asked for after the login is accepted, as in the real flow.
  LoginServers::ToLoginPhone(sim::kDemoPhone, sim::kDemoPassword, [](const Reply<>& reply) {
    if (reply.isSuccessful()) LoginServers::getAreaGroupSuccessBlock(nullptr);
  });
  h().advance(1);
  ASSERT_EQ(f.calls(operation::memberCommunities).size(), 1u);
  // Drops the session this first round made, so the automatic login starts without a member.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  f.override(operation::login, sim::Answer::none());
  f.override(operation::memberCommunities, sim::Answer::none());
  showStack(std::make_shared<AutoLoginViewController>());
  // Two lost exchanges at the 11 seconds allowed elsewhere in these tests, plus the 1.0 second
  // before the login screen, make 23.
  h().advance(25);
  EXPECT_EQ(shells.size(), 1u);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"AutoLoginViewController", "LoginViewController"}));
}

TEST(AutoLoginLookTest, LooksLikeTheLaunchScreen) {
  struct Case {
    platform::DeviceProfile device;
    const char* picture;
    double advHeight;
  };
  // The names are in pixels and the heights in points: the 414x736 phone has scale 3, hence
  // "1242-2208" beside 594. The tablet has a launch picture but an advertisement of height 0.
  const Case cases[] = {
      {platform::DeviceProfile::phone320x480(), "640-960", 371},
      {platform::DeviceProfile::phone320x568(), "640-1136", 459},
      {platform::DeviceProfile::phone375x667(), "750-1334", 538},
      {platform::DeviceProfile::phone414x736(), "1242-2208", 594},
      {platform::DeviceProfile::tablet768x1024(), "1536-2048", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    Env e(c.device);
    // Puts a picture behind the expected name, so that imageName() can read it back from the view.
    ui::Image::registerNamed(c.picture, {c.device.width, c.device.height}, c.device.scale);
    // Stored ahead of the screen, which reads the path once, when it builds its pictures on first
    // appearing.
    platform::SettingsStore::standard().setText(keys::kStartAdvImgUrl, "/upload/start/a.png");
    auto& fetcher = e.h().imageFetcher();
    // Without a reply the flow cannot move on to the shell while the look is checked.
    e.f.override(operation::login, sim::Answer::none());
    auto screen = std::make_shared<AutoLoginViewController>();
    e.showStack(screen);
    ASSERT_TRUE(screen->launchImageView);
    EXPECT_EQ(imageName(*screen->launchImageView), namedImage(c.picture));
    EXPECT_EQ(screen->launchImageView->frame(), (ui::Rect{0, 0, c.device.width, c.device.height}));
    EXPECT_EQ(screen->advImgView->frame(), (ui::Rect{0, 0, c.device.width, c.advHeight}));
    // The API base followed by the stored path, asked for exactly once.
    EXPECT_EQ(fetcher.requested(), std::vector<std::string>{"http://127.0.0.1:18080/nuvrel/upload/start/a.png"});
  }
}

TEST(LoginScreenRenderTest, LoginScreenWithAToastAndTheAutomaticLogin) {
  {
    Env e;
    auto login = e.showLogin();
    // Seven digits are no valid number, but the empty password is checked before the number's
    // format, so the toast asks for the password.
    ui::testing::typeText(*login->phoneField, "1380013");
    ASSERT_TRUE(e.h().tap(login->btnLogin));
    // The toast is still up after half a second; the validation test allows 3 for it to go.
    e.h().advance(0.5);
    ASSERT_TRUE(e.shows("请输入密码!"));
    auto shot = e.f.shotPath("login-toast.png");
    ASSERT_TRUE(platform::render::writeScreenPng(shot.string(), 2));
    // A rough check that a picture of some substance was written; its content is not compared.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  }
  {
    Env e;
    Env::storeCredentials(sim::kDemoPhone, sim::kDemoPassword, true);
    // A lost reply keeps the login pending, so half a second later the screen is still the
    // automatic login's.
    e.f.override(operation::login, sim::Answer::none());
    auto screen = std::make_shared<AutoLoginViewController>();
    e.showStack(screen);
    e.h().advance(0.5);
    // The launch picture stays in front while the automatic login runs.
    ASSERT_TRUE(screen->launchImageView);
    EXPECT_TRUE(ui::Harness::isShown(*screen->launchImageView));
    auto shot = e.f.shotPath("auto-login.png");
    ASSERT_TRUE(platform::render::writeScreenPng(shot.string(), 2));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  }
}

}  // namespace
}  // namespace nuvrel
