/*
 * Drives the client's launch, push, return-URL and network-notice behaviour against a simulated
 * server and recording kits. Each test calls launch(), which boots an AppRunner and hands back its
 * delegate, then acts through the shared Application, the notification center or the kits and
 * reads back server calls, posted notifications and the screens on show. Settings, credentials and
 * GlobalUtils are shared objects reached through static accessors, so a stored login has to be
 * written before launch() and leftovers cleared between launches within one test. Queued and timed
 * work is let through by runPending() and advance(), so most actions are followed by one of them
 * before anything is expected.
 */
#include "shell/app_delegate.h"

#include "core/model/member_ext.h"
#include "core/net/my_encrypt.h"
#include "core/session/check_pay_order_status.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/base/value.h"
#include "platform/kits/kits.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/config.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/feedback/hud.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/controllers/window.h"
#include "shell/app_runner.h"
#include "shell/launch_image_transition.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/shell/push_test_support.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
using platform::Value;
namespace kits = platform::kits;

// Fixture holding one running client at a time. After launch(), loginAndPostPushNoto() and bind()
// may come in either order: "/put" needs both a member and a successful bind result, and whichever
// arrives second sets it off.
class AppDelegateTest : public sim::ScreenTest {
 protected:
  // Launches the client as start-up does, with the fixture's home and clock.
  std::shared_ptr<AppDelegate> launch(const Json& options = Json::object()) {
    // On a second launch the assignment to runner_ destroys the previous runner before boot()
    // starts the new one, so two booted runners never overlap.
    AppRunner::Options runOptions;
    runOptions.launchOptions = options;
    runner_ = std::make_unique<AppRunner>(runOptions);
    runner_->boot();
    // Lets work queued by the boot run. The launch screen's countdown is still going afterwards,
    // which the tests that look at the launch screen straight after launch() depend on.
    f.harness().runPending();
    return runner_->delegate();
  }

  // Keeps the calls whose path ends in the given text, in the order they were made. The leading
  // slash in "/put" matters: a path ending in "/input" does not match.
  std::vector<sim::Call> pushCalls(const std::string& operation) const {
    std::vector<sim::Call> out;
    for (auto& call : f.calls("1")) {
      // The length is tested first because the subtraction below is unsigned: a 3-character path
      // less the 4 characters of "/put" would wrap to a huge offset, and compare() would throw
      // std::out_of_range.
      if (call.path.size() >= operation.size() &&
          call.path.compare(call.path.size() - operation.size(), operation.size(), operation) == 0) {
        out.push_back(call);
      }
    }
    return out;
  }

  // Logs the demo member in and posts the login's "pushNoto".
  void loginAndPostPushNoto() {
    f.loginDemoMember();
    // A fresh extension record is saved before the post, so a push switch of "1" found in it later
    // can only have been set after this login.
    GlobalUtils::getInstance().saveMemberExt(std::make_shared<MemberExt>());
    // Spelled int64_t because posted objects are read back with std::any_cast, which matches the
    // exact type; a plain 7 would be stored as an int.
    platform::NotificationCenter::defaultCenter().post(AppDelegate::kPushNotoNotification, int64_t{7});
    f.harness().runPending();
  }

  // The device registers and the kit's bind answers `result`.
  void bind(const Json& result) {
    // The answer is scripted before the token is delivered, because the token is what starts the
    // bind. Within the 0.1 s the result reaches the delegate, which keeps it and posts "pushNoto",
    // so with a member logged in "/put" goes out here as well.
    recording_.push->scriptBind(result);
    ui::Application::shared().deliverDeviceToken("token-1");
    f.harness().advance(0.1);
  }

  // Refers to the kits owned by the base fixture. runner_ comes after it and is destroyed before
  // the base class, so the client is gone before the fixture it runs on.
  kits::RecordingKits& recording_ = f.kits();
  std::unique_ptr<AppRunner> runner_;
};

// The first-launch flag depends on the stored version, not on whether the client has ever run:
// 3.2.0 with nothing stored gives true, 3.2.0 again gives false, and 3.3.0 gives true once more.
// The launched mark stays true throughout.
TEST_F(AppDelegateTest, FirstLaunchFlagsOverThreeRuns) {
  auto& settings = platform::SettingsStore::standard();
  struct Run {
    const char* version;
    bool firstLaunch;
  };
  // First run, same version again, then a new version.
  const Run runs[] = {{"3.2.0", true}, {"3.2.0", false}, {"3.3.0", true}, {"3.3.0", false}};
  for (const Run& run : runs) {
    platform::DeviceProfile profile = platform::DeviceProfile::current();
    profile.appShortVersion = run.version;
    // The profile is a copy until it is set back, and this has to happen before launch(), where
    // the version is compared and stored.
    platform::DeviceProfile::setCurrent(profile);
    // A relaunch sees only what was written to disk.
    platform::SettingsStore::reloadStandard();
    launch();
    // Reloaded a second time so that the expectations also read what the launch wrote out, not
    // values still held in memory.
    platform::SettingsStore::reloadStandard();
    EXPECT_TRUE(settings.boolValue(settings_keys::kLaunchedV1)) << run.version;
    EXPECT_EQ(settings.boolValue(settings_keys::kFirstLaunch), run.firstLaunch) << run.version;
    EXPECT_EQ(settings.text(settings_keys::kAppVersion).value_or(""), run.version);
  }
}

TEST_F(AppDelegateTest, TheLoginStackStartsAtTheAutomaticLoginOnlyWhenOnline) {
  // The demo member's stored login, so the automatic login does not fall back.
  platform::SettingsStore::standard().setText(settings_keys::kUserName, sim::kDemoPhone);
  // The two halves of a stored login live apart: the phone number in the settings, the password in
  // the credential store. The automatic login needs both.
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  for (bool online : {false, true}) {
    platform::SettingsStore::standard().setBool(settings_keys::kIsOnline, online);
    auto delegate = launch();
    auto* stack = dynamic_cast<ui::NavigationController*>(delegate->loginStack().get());
    ASSERT_TRUE(stack);
    // Checked straight after launch(), because the stack changes once the automatic login is
    // answered: it then holds LoginViewController as well, as the relaunch tests show.
    EXPECT_EQ(ui::Harness::navigationStack(*stack),
              std::vector<std::string>{online ? "AutoLoginViewController" : "LoginViewController"});
  }
}

// With no stored login and no online flag, the launch screen leads to the manual login form. The
// test types the demo login there and expects a single login request, a single communities request
// and the tab shell on top.
TEST_F(AppDelegateTest, AFullRunFromTheLaunchScreenToTheTabShell) {
  auto delegate = launch();
  auto& h = f.harness();
  auto* launchScreen = dynamic_cast<LaunchImageTransition*>(h.window()->rootViewController().get());
  ASSERT_TRUE(launchScreen);
  // The launch screen holds the very stack that loginStack() returns, not another one built alike;
  // this is what it presents when its countdown ends.
  EXPECT_EQ(launchScreen->myViewCtl, delegate->loginStack());
  EXPECT_EQ(h.modalChain(), std::vector<std::string>{"LaunchImageTransition"});

  // Just past kLaunchDelay, which is 3.0 s.
  h.advance(3.1);
  ASSERT_EQ(h.modalChain(), (std::vector<std::string>{"LaunchImageTransition", "BaseNavigationController"}));
  // Tapping the placeholder focuses its field, so the first responder is the input to type into.
  ASSERT_TRUE(h.tap("请输入手机号"));
  auto* phone = dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder());
  ASSERT_TRUE(phone);
  ui::testing::typeText(*phone, sim::kDemoPhone);
  ASSERT_TRUE(h.tap("请输入6-18位字母或数字密码"));
  auto* password = dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder());
  ASSERT_TRUE(password);
  ui::testing::typeText(*password, sim::kDemoPassword);
  std::shared_ptr<ui::View> loginButton;
  for (auto& v : h.findAllText("登录")) {
    // The same text can appear on views that are not buttons, so only a Control is accepted; if
    // several qualify, the last one found is tapped.
    if (dynamic_cast<ui::Control*>(v.get())) loginButton = v;
  }
  ASSERT_TRUE(h.tap(loginButton));
  h.advance(2);
  EXPECT_EQ(f.calls(operation::login).size(), 1u);
  EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);
  EXPECT_EQ(h.modalChain().back(), "MainViewController");
  ASSERT_TRUE(GlobalUtils::getInstance().getCurrAreaGroup());
}

// A relaunch with a member logged in logs in twice, as the launch order has
// it: the automatic-login screen logs in as soon as it loads, while the
// launch screen is the root and its stack is not on screen, so the shell it
// presents has nowhere to go; the login screen it then puts beneath logs in
// again when the launch screen presents the stack at 3 s.
TEST_F(AppDelegateTest, ARelaunchWhileOnlineLogsInAtLoadAndAgainWhenTheLoginStackComes) {
  platform::SettingsStore::standard().setText(settings_keys::kUserName, sim::kDemoPhone);
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  platform::SettingsStore::standard().setBool(settings_keys::kIsOnline, true);
  // Scripted before launch() because the launch itself registers for pushes. The bind then
  // succeeds without help from the test, and each login can be matched by one "/put".
  recording_.push->scriptDeviceToken("token-1");
  recording_.push->scriptBind(kits::RecordingPushKit::bindResult(0, "user-9", "channel-4"));
  auto delegate = launch();
  auto& h = f.harness();
  struct Count {
    size_t logins, communities, puts;
    bool operator==(const Count&) const = default;
  };
  // Reads the totals afresh on every call, so a single comparison covers logins, communities and
  // binds. The numbers are running totals, not differences since the last check.
  auto count = [&] {
    return Count{f.calls(operation::login).size(), f.calls(operation::memberCommunities).size(),
                 pushCalls("/put").size()};
  };
  h.advance(0.5);
  EXPECT_EQ(count(), (Count{1, 1, 1}));
  EXPECT_EQ(h.modalChain(), std::vector<std::string>{"LaunchImageTransition"});
  h.advance(1);
  auto* stack = dynamic_cast<ui::NavigationController*>(delegate->loginStack().get());
  ASSERT_TRUE(stack);
  EXPECT_EQ(ui::Harness::navigationStack(*stack),
            (std::vector<std::string>{"AutoLoginViewController", "LoginViewController"}));
  // The clock now stands at 0.5 + 1 + 1.4 = 2.9 s, just short of the countdown. The login screen
  // has been in the stack since 1.5 s at the latest and still has sent nothing, so being in the
  // stack is not what makes it log in.
  h.advance(1.4);
  EXPECT_EQ(count(), (Count{1, 1, 1}));

  h.advance(0.2);  // 3 s: the stack comes, its top screen logs in again
  EXPECT_EQ(count(), (Count{2, 2, 2}));
  EXPECT_EQ(h.modalChain(),
            (std::vector<std::string>{"LaunchImageTransition", "BaseNavigationController", "MainViewController"}));
  // Ten quiet seconds show that the second login is the last and that the two screens do not keep
  // setting each other off.
  h.advance(10);
  EXPECT_EQ(count(), (Count{2, 2, 2}));
  for (const auto& login : f.calls(operation::login)) EXPECT_EQ(login.param("pwd"), sim::kDemoPassword);
}

// When the stack is on screen before the automatic login's reply, the shell
// comes over it and the login screen put beneath, covered, does not log in.
TEST_F(AppDelegateTest, ARelaunchWhoseLoginAnswersAfterTheLaunchScreenLogsInOnce) {
  platform::SettingsStore::standard().setText(settings_keys::kUserName, sim::kDemoPhone);
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  platform::SettingsStore::standard().setBool(settings_keys::kIsOnline, true);
  // Four seconds puts the reply after the stack's arrival at 3 s, which reverses the order of the
  // test above. Advancing by 5 s then covers both events.
  f.override(operation::login, sim::Answer::ok(Json{{"memberId", 7}, {"memberPhone", sim::kDemoPhone},
                                                    {"changeScore", "0"}})
                                   .after(4));
  auto delegate = launch();
  auto& h = f.harness();
  h.advance(5);
  EXPECT_EQ(h.modalChain(),
            (std::vector<std::string>{"LaunchImageTransition", "BaseNavigationController", "MainViewController"}));
  h.advance(10);
  auto* stack = dynamic_cast<ui::NavigationController*>(delegate->loginStack().get());
  ASSERT_TRUE(stack);
  EXPECT_EQ(ui::Harness::navigationStack(*stack),
            (std::vector<std::string>{"AutoLoginViewController", "LoginViewController"}));
  EXPECT_EQ(f.calls(operation::login).size(), 1u);
  EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);
}

TEST_F(AppDelegateTest, LaunchStartsTheKitsWithTheConfiguredKeys) {
  // A badge of 4 beforehand makes the 0 expected below proof that the launch cleared it.
  ui::Application::shared().setApplicationIconBadgeNumber(4);
  launch();
  const auto& config = platform::Config::current();
  EXPECT_TRUE(recording_.analytics->started());
  EXPECT_EQ(recording_.analytics->appKey(), config.analyticsAppKey);
  // The sharing kit is started with the analytics key; the WeChat app id is handed to it
  // separately, and to the WeChat kit as well.
  EXPECT_EQ(recording_.share->appKey(), config.analyticsAppKey);
  EXPECT_EQ(recording_.share->weChatAppId(), config.wechatAppId);
  EXPECT_EQ(recording_.weChat->appId(), config.wechatAppId);
  EXPECT_EQ(recording_.push->callCount("registerChannel"), 1u);
  EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
  // The notification permission's answer leads to the registration for pushes.
  ASSERT_EQ(ui::Application::shared().registeredUserNotificationSettings().size(), 1u);
  EXPECT_EQ(ui::Application::shared().registeredUserNotificationSettings()[0],
            (ui::UserNotificationSettings{true, true, true}));
  EXPECT_EQ(recording_.push->callCount("registerForRemoteNotifications"), 1u);
}

// A push that started the client is kept in GlobalUtils unless its payload cannot be opened or its
// type is 900. The type may arrive as a number or as text, so each value is tried both ways.
TEST_F(AppDelegateTest, ALaunchPushIsKeptUnlessItForcesALogout) {
  struct Case {
    const char* name;
    Json push;
    bool kept;
  };
  const Case cases[] = {
      {"type 500", pushWith({{"type", 500}}), true},
      {"type 500 as text", pushWith({{"type", "500"}}), true},
      {"type 900", pushWith({{"type", 900}}), false},
      {"type 900 as text", pushWith({{"type", "900"}}), false},
      {"undecipherable", Json{{"parameter", "not-a-cipher-text"}}, false},
      {"no parameter", Json{{"aps", Json::object()}}, false},
  };
  for (const Case& c : cases) {
    // GlobalUtils outlives a launch, so without this reset a push kept by one case would still be
    // there for the next one that expects nothing.
    GlobalUtils::getInstance().saveUserInfo(nullptr);
    Json options = {{ui::kLaunchOptionsRemoteNotificationKey, c.push}};
    launch(options);
    const Json& kept = GlobalUtils::getInstance().getUserInfo();
    if (c.kept) {
      // The whole launch options are kept, with the push still under its remote-notification key,
      // not the push or its payload alone.
      EXPECT_EQ(kept, options) << c.name;
    } else {
      EXPECT_TRUE(kept.is_null()) << c.name;
    }
  }
}

TEST_F(AppDelegateTest, TheLoginBeforeTheBindSendsNothingAndTheLaterBindSendsPut) {
  auto delegate = launch();
  loginAndPostPushNoto();
  // The login's "pushNoto" finds no bind result yet and sends nothing. Nothing is lost by that,
  // because the bind posts "pushNoto" again when it arrives.
  EXPECT_TRUE(pushCalls("/put").empty());

  bind(kits::RecordingPushKit::bindResult(0, "user-9", "channel-4"));
  ASSERT_TRUE(delegate->res());
  auto puts = pushCalls("/put");
  ASSERT_EQ(puts.size(), 1u);
  // The user and channel ids come from the bind result and the member id from the login. Values
  // travel as text, so member 7 is sent as "7".
  EXPECT_EQ(puts[0].params, (Json{{"userId", "user-9"},
                                  {"channelId", "channel-4"},
                                  {"memberId", "7"},
                                  {"deviceType", "4"},
                                  {"version", "3"}}));
  EXPECT_EQ(recording_.push->deviceToken(), "token-1");
  // The bind flag and the member's push switch follow the reply to "/put", not its sending, so the
  // clock moves on once more before they are read.
  f.harness().advance(0.1);
  EXPECT_TRUE(delegate->pushSuccess());
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->pushSwitch.text(), "1");

  // A repeated login sends it again.
  loginAndPostPushNoto();
  EXPECT_EQ(pushCalls("/put").size(), 2u);
}

TEST_F(AppDelegateTest, PutIsSentOnlyWithAMemberAndABoundChannel) {
  auto delegate = launch();
  // Bound, nobody logged in.
  bind(kits::RecordingPushKit::bindResult(0, "user-9", "channel-4"));
  EXPECT_TRUE(pushCalls("/put").empty());
  // A member, but the kit reports a failed bind.
  bind(kits::RecordingPushKit::bindResult(30601, "", ""));
  // The failed result has to replace the good one from the first bind. If the delegate still held
  // "user-9" and "channel-4", this login would send "/put".
  loginAndPostPushNoto();
  EXPECT_TRUE(pushCalls("/put").empty());
  EXPECT_FALSE(delegate->pushSuccess());
}

TEST_F(AppDelegateTest, ARefusedPutLeavesTheDeviceUnbound) {
  // Stays in force for the whole test, so the request is sent as usual and only its answer
  // differs. pushSuccess() must therefore depend on the server's answer and not on the kit's bind.
  f.override(operation::pushBind, sim::Answer::refuse("绑定失败"));
  auto delegate = launch();
  bind(kits::RecordingPushKit::bindResult(0, "user-9", "channel-4"));
  loginAndPostPushNoto();
  f.harness().advance(0.1);
  EXPECT_EQ(pushCalls("/put").size(), 1u);
  EXPECT_FALSE(delegate->pushSuccess());
  // And a bound-less device asks nothing on return to the foreground.
  ui::Application::shared().enterBackground();
  ui::Application::shared().becomeActive();
  f.harness().advance(0.1);
  EXPECT_TRUE(pushCalls("/isOnline").empty());
}

TEST_F(AppDelegateTest, TheForegroundOnlineCheckPostsUserOffWhenAnotherDeviceTookOver) {
  auto delegate = launch();
  bind(kits::RecordingPushKit::bindResult(0, "user-9", "channel-4"));
  loginAndPostPushNoto();
  f.harness().advance(0.1);
  ASSERT_TRUE(delegate->pushSuccess());

  // One trip to the background and back. The badge is set to 3 first so that its return to 0 can
  // be checked after each foregrounding.
  auto comeBack = [&] {
    ui::Application::shared().setApplicationIconBadgeNumber(3);
    ui::Application::shared().enterBackground();
    ui::Application::shared().becomeActive();
    f.harness().advance(0.1);
  };
  // Still this device: nothing posted.
  comeBack();
  // Asserted rather than expected because the next check indexes the first call.
  ASSERT_EQ(pushCalls("/isOnline").size(), 1u);
  // The check sends the same ids as "/put" but without the version, so the server can compare them
  // with the binding it holds for this member.
  EXPECT_EQ(pushCalls("/isOnline")[0].params, (Json{{"userId", "user-9"},
                                                     {"channelId", "channel-4"},
                                                     {"memberId", "7"},
                                                     {"deviceType", "4"}}));
  EXPECT_TRUE(f.harness().posted(AppDelegate::kPushUserOffNotification).empty());
  EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);

  // Another device bound the member meanwhile.
  f.server().withState([](sim::State& state) {
    // Bindings are kept per member id. Overwriting the entry for "7" makes the ids this device
    // sends differ from the stored ones, as if the member had bound elsewhere.
    state.data["pushBindings"]["7"] = {{"userId", "other"}, {"channelId", "other"}};
  });
  comeBack();
  EXPECT_EQ(pushCalls("/isOnline").size(), 2u);
  EXPECT_EQ(f.harness().posted(AppDelegate::kPushUserOffNotification).size(), 1u);

  // A log-out ends the checks.
  platform::NotificationCenter::defaultCenter().post(AppDelegate::kChangePushRegNotification, false);
  // False does not read as 1, so the device counts as unbound. The flag changes during the post
  // itself, with no need to move the clock.
  EXPECT_FALSE(delegate->pushSuccess());
  comeBack();
  EXPECT_EQ(pushCalls("/isOnline").size(), 2u);
}

// An active application posts the plain pair of names, an inactive one the "bg" pair, and one in
// the background posts nothing. Whether the payload can be opened makes no difference to that.
TEST_F(AppDelegateTest, PushesAreRoutedByTheApplicationsState) {
  launch();
  auto& app = ui::Application::shared();
  Json push = pushWith({{"type", 500}, {"questionnaireId", "12"}});
  // Returns the matching names posted since the last call and then clears the record, so every
  // expectation covers just the push before it. Anything else that reads posted() must do so
  // before calling this.
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& n : f.harness().posted()) {
      // "ush" without its first letter matches both "push_notify" and "bgPush_notify".
      if (n.name.find("ush") != std::string::npos || n.name.find("Questionnaire") != std::string::npos) {
        out.push_back(n.name);
      }
    }
    platform::NotificationCenter::defaultCenter().clearPosted();
    return out;
  };
  // Discards what the launch posted.
  names();
  using V = std::vector<std::string>;

  app.receiveRemoteNotification(push);
  EXPECT_EQ(names(), (V{"push_notify", "KVRPrizesQuestionnaireNotification"}));

  app.resignActive();
  app.receiveRemoteNotification(push);
  auto posted = f.harness().posted(AppDelegate::kBgPushNotifyNotification);
  ASSERT_EQ(posted.size(), 1u);
  // Observers receive the push exactly as it arrived, with its payload still enciphered, so they
  // have to open it themselves.
  EXPECT_EQ(std::any_cast<Json>(posted.front().object), push);
  EXPECT_EQ(names(), (V{"bgPush_notify", "KVRBgPrizesQuestionnaireNotification"}));

  app.enterBackground();
  app.receiveRemoteNotification(push);
  EXPECT_EQ(names(), V{});

  // A payload that can not be opened still reaches the observers by state,
  // as it came.
  app.becomeActive();
  // Drops anything posted by becoming active, which is not part of the routing under test.
  names();
  const Json unopenable{{"parameter", "%%%"}};
  app.receiveRemoteNotification(unopenable);
  // Enciphered text that is not JSON, beside one that is not cipher text at all: two different
  // ways for a payload to be unusable, with the same routing for both.
  app.receiveRemoteNotification(Json{{"parameter", *MyEncrypt::encryptUseDES("not json", "5A3C9E71")}});
  EXPECT_EQ(names(), (V{"push_notify", "KVRPrizesQuestionnaireNotification", "push_notify",
                        "KVRPrizesQuestionnaireNotification"}));
  app.resignActive();
  app.receiveRemoteNotification(unopenable);
  posted = f.harness().posted(AppDelegate::kBgPushNotifyNotification);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(std::any_cast<Json>(posted.front().object), unopenable);
  EXPECT_EQ(names(), (V{"bgPush_notify", "KVRBgPrizesQuestionnaireNotification"}));
  app.enterBackground();
  app.receiveRemoteNotification(unopenable);
  EXPECT_EQ(names(), V{});
}

// A return URL is offered to the sharing kit first, then handled as Alipay's, then as WeChat's.
// The kits' call counts add up over the whole test, so the checks that WeChat heard nothing have
// to come before its own URLs.
TEST_F(AppDelegateTest, ReturnUrlsInTheirOrderOfPrecedence) {
  launch();
  auto& app = ui::Application::shared();
  const auto& config = platform::Config::current();
  // Collects the pay results posted since the last call and clears them, so each URL is judged on
  // its own.
  auto payCodes = [&] {
    std::vector<Json> out;
    for (auto& n : f.harness().posted(kCheckPayOrderStatusNotification)) {
      out.push_back(std::any_cast<Json>(n.object));
    }
    platform::NotificationCenter::defaultCenter().clearPosted();
    return out;
  };

  // The sharing kit takes it: no payment kit hears of it.
  recording_.share->acceptUrlsWithPrefix("wb12345://");
  EXPECT_TRUE(app.handleReturnURL("wb12345://response?x=1", "com.weibo"));
  f.harness().advance(0.1);
  EXPECT_EQ(recording_.alipay->callCount("processPaymentReturn"), 0u);
  EXPECT_EQ(recording_.weChat->callCount("handleOpenURL"), 0u);
  EXPECT_TRUE(payCodes().empty());

  // Alipay's payment return.
  std::string safepay = kits::alipayReturnUrl(config.appUrlScheme, "safepay", kits::alipayResult("9000"));
  EXPECT_TRUE(app.handleReturnURL(safepay, "com.alipay"));
  f.harness().advance(0.1);
  EXPECT_EQ(recording_.weChat->callCount("handleOpenURL"), 0u);
  // The result is posted under a key that names the kit, with the code as text; WeChat's integer
  // codes below likewise become "0" and "-2".
  EXPECT_EQ(payCodes(), (std::vector<Json>{{{"ZFBPayCode", "9000"}}}));

  // Alipay's authorisation return posts the same way.
  std::string auth = kits::alipayReturnUrl(config.appUrlScheme, "platformapi", kits::alipayResult("6001"));
  EXPECT_TRUE(app.handleReturnURL(auth, "com.alipay"));
  f.harness().advance(0.1);
  EXPECT_EQ(payCodes(), (std::vector<Json>{{{"ZFBPayCode", "6001"}}}));

  // WeChat's pay response.
  EXPECT_TRUE(app.handleReturnURL(kits::weChatPayReturnUrl(config.wechatAppId, 0), "com.tencent.xin"));
  f.harness().advance(0.1);
  EXPECT_EQ(payCodes(), (std::vector<Json>{{{"WXPayCode", "0"}}}));
  EXPECT_TRUE(app.handleReturnURL(kits::weChatPayReturnUrl(config.wechatAppId, -2), "com.tencent.xin"));
  f.harness().advance(0.1);
  EXPECT_EQ(payCodes(), (std::vector<Json>{{{"WXPayCode", "-2"}}}));

  // Anything else: answered YES, nothing posted.
  EXPECT_TRUE(app.handleReturnURL("https://example.test/page", "com.apple.mobilesafari"));
  // The scheme is WeChat's own but this is not a pay response, so the scheme alone must not lead
  // to a pay code.
  EXPECT_TRUE(app.handleReturnURL(config.wechatAppId + "://oauth?code=1", "com.tencent.xin"));
  f.harness().advance(0.1);
  EXPECT_TRUE(payCodes().empty());
}

TEST_F(AppDelegateTest, OnlyAWeChatPayResponsePostsAPayCode) {
  auto delegate = launch();
  // Called directly, without a URL. The single post counted at the end shows that this first
  // response added none.
  delegate->onResp({kits::WeChatResponse::Kind::Other, 0, ""});
  EXPECT_TRUE(f.harness().posted(kCheckPayOrderStatusNotification).empty());
  delegate->onResp({kits::WeChatResponse::Kind::Pay, -1, ""});
  auto posted = f.harness().posted(kCheckPayOrderStatusNotification);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(std::any_cast<Json>(posted[0].object), (Json{{"WXPayCode", "-1"}}));
}

TEST_F(AppDelegateTest, LosingTheNetworkShowsTheNoticeForThreeSeconds) {
  auto delegate = launch();
  f.reachability().setStatus(platform::NetworkStatus::NotReachable);
  // Read without moving the clock, since the notice goes up during the status change itself.
  // Holding it here keeps the HUD alive, so the empty networkNotice() expected later cannot come
  // merely from its weak pointer expiring.
  auto notice = delegate->networkNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->labelText, "网络无连接");
  EXPECT_FALSE(notice->dimBackground);
  // 2.9 s and then 3.1 s lie on either side of kNoticeSeconds, so a notice removed too early fails
  // as surely as one that stays too long.
  f.harness().advance(2.9);
  EXPECT_TRUE(delegate->networkNotice());
  f.harness().advance(0.2);
  EXPECT_FALSE(delegate->networkNotice());
  // Regaining the network shows nothing.
  f.reachability().setStatus(platform::NetworkStatus::ReachableViaWiFi);
  EXPECT_FALSE(delegate->networkNotice());
}

}  // namespace
}  // namespace nuvrel
