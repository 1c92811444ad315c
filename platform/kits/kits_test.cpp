#include "platform/kits/desktop_kits.h"
#include "testing/platform/kit_test_support.h"

#include <filesystem>
#include <fstream>

namespace platform::kits {
namespace {

TEST_F(KitsTest, PushRegistrationBindingAndArrivingPushes) {
  kits.push->scriptDeviceToken("tok-1");
  Kits::push().registerForRemoteNotifications();
  // Still empty inside the same turn, so a client cannot count on having the token when the
  // registering call returns.
  EXPECT_TRUE(delegate->tokens.empty());
  turn();
  EXPECT_EQ(delegate->tokens, std::vector<std::string>{"tok-1"});

  const Json launch = {{"remote", {{"parameter", "abc"}}}};
  Kits::push().registerChannel(launch, "push-key", 1, false);
  Kits::push().handleNotification(launch["remote"]);
  Kits::push().registerDeviceToken("tok-1");
  EXPECT_EQ(kits.push->deviceToken(), "tok-1");
  auto reg = kits.push->callsNamed("registerChannel").at(0).args;
  EXPECT_EQ(reg["launchOptions"], launch);
  EXPECT_EQ(reg["apiKey"], "push-key");
  EXPECT_EQ(reg["pushMode"], 1);
  EXPECT_EQ(reg["debug"], false);

  std::vector<Json> binds;
  Kits::push().bindChannel([&](const Json& r) { binds.push_back(r); });
  // A minute of loop time brings no answer: an unanswered bind keeps waiting and does not time out
  // by itself.
  MainLoop::main().advance(60);
  EXPECT_TRUE(binds.empty());
  EXPECT_EQ(kits.push->waitingBinds(), 1u);
  // Answering only queues the completion, which is why `binds` is checked once before the turn and
  // again after it.
  ASSERT_TRUE(kits.push->answerBind(RecordingPushKit::bindResult(0, "u1", "c1")));
  EXPECT_TRUE(binds.empty());
  turn();
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0], (Json{{"error_code", 0}, {"user_id", "u1"}, {"channel_id", "c1"}}));

  kits.push->pushArrives({{"parameter", "xyz"}});
  EXPECT_TRUE(delegate->pushes.empty());
  turn();
  ASSERT_EQ(delegate->pushes.size(), 1u);
  EXPECT_EQ(delegate->pushes[0]["parameter"], "xyz");
}

TEST_F(KitsTest, AnalyticsKeepsBeginsAndEndsInOrder) {
  Kits::analytics().start("app-key", 1, "");
  Kits::analytics().beginLogPageView("A区LoginViewController");
  Kits::analytics().beginLogPageView("A区MeViewController");
  Kits::analytics().endLogPageView("A区LoginViewController");
  EXPECT_TRUE(kits.analytics->started());
  EXPECT_EQ(kits.analytics->appKey(), "app-key");
  // Ends are matched by page name and not by order: the first page closes while the one begun
  // after it stays open.
  EXPECT_EQ(kits.analytics->openPages(), std::vector<std::string>{"A区MeViewController"});
  using PV = RecordingAnalyticsKit::PageView;
  EXPECT_EQ(kits.analytics->pageLog(), (std::vector<PV>{{true, "A区LoginViewController"},
                                                        {true, "A区MeViewController"},
                                                        {false, "A区LoginViewController"}}));
  // An end under a name that never began (the community changed meanwhile) closes nothing.
  Kits::analytics().endLogPageView("B区MeViewController");
  EXPECT_EQ(kits.analytics->openPages(), std::vector<std::string>{"A区MeViewController"});
}

TEST_F(KitsTest, SharingRecordsPostsAndAnswersLater) {
  Kits::share().setAppKey("app-key");
  Kits::share().setWeChat("wxdemo", "secret", "http://site");
  Kits::share().setWeiboSso("");
  EXPECT_EQ(kits.share->weChatAppId(), "wxdemo");
  // The secret is kept but never written to the call log.
  EXPECT_EQ(kits.share->weChatAppSecret(), "secret");
  EXPECT_EQ(kits.share->callsNamed("setWeChat").at(0).args.dump().find("secret"), std::string::npos);

  std::vector<int> codes;
  int presenter = 0;
  // Two scripts serve three posts. The 200 answers one post on the next turn; of the other two,
  // one counts as waiting and gets the later 5005. So three posts are recorded but only two codes
  // arrive.
  kits.share->scriptResponse(200);
  kits.share->scriptResponse(std::nullopt);
  SharePost post{ShareTarget::WeChatTimeline, "summary", "title", "http://x/a", "http://x/p.png", "image"};
  Kits::share().post(post, &presenter, [&](int c) { codes.push_back(c); });
  Kits::share().post(post, &presenter, [&](int c) { codes.push_back(c); });
  Kits::share().post({ShareTarget::Weibo, "t，http://x/a", "", "", "", ""}, &presenter, [&](int c) { codes.push_back(c); });
  EXPECT_TRUE(codes.empty());
  turn();
  EXPECT_EQ(codes, std::vector<int>{200});
  EXPECT_EQ(kits.share->waitingPosts(), 1u);
  kits.share->answer(5005);
  turn();
  EXPECT_EQ(codes, (std::vector<int>{200, 5005}));
  ASSERT_EQ(kits.share->posts().size(), 3u);
  // The presenter is an opaque pointer, so the address of a local int is enough to show that it is
  // passed through unchanged.
  EXPECT_EQ(kits.share->posts()[0].presenter, &presenter);
  EXPECT_EQ(kits.share->callsNamed("post").at(0).args["target"], "wechatTimeline");
  EXPECT_EQ(kits.share->callsNamed("post").at(2).args["content"], "t，http://x/a");

  Kits::share().showIconSheet({"", "text", "icon.png", {"sina", "qq"}}, &presenter);
  ASSERT_EQ(kits.share->sheets().size(), 1u);
  EXPECT_EQ(kits.share->sheets()[0].presenter, &presenter);
  EXPECT_EQ(kits.share->callsNamed("showIconSheet").at(0).args["platforms"], Json::array({"sina", "qq"}));

  kits.share->acceptUrlsWithPrefix("wxdemo://platformId=wechat");
  EXPECT_TRUE(Kits::share().handleOpenURL("wxdemo://platformId=wechat&x=1"));
  EXPECT_FALSE(Kits::share().handleOpenURL("wxdemo://pay/?ret=0"));
}

TEST_F(KitsTest, TelUrlsKeepOnlyDialableCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"400-820-8820", "tel:400-820-8820"},
      {" +86 138 0013 8000 ", "tel:+8613800138000"},
      {"021,123", "tel:021,123"},
      {"123;rm -rf /", "tel:123-"},
      {"12#*3?x=1", "tel:1231"},
      {"", "tel:"},
  };
  // Digits, plus, comma and hyphen survive; spaces, letters and other signs are dropped. "123;rm
  // -rf /" keeps 123 and the hyphen of "-rf", giving "tel:123-", and "12#*3?x=1" keeps 12, 3 and
  // 1, giving "tel:1231". An empty number still gives the bare scheme.
  for (const auto& [number, url] : cases) EXPECT_EQ(telUrl(number), url) << number;
  EXPECT_TRUE(Kits::urlOpener().openURL(telUrl("400-820-8820")));
  kits.urlOpener->setAnswer(false);
  EXPECT_FALSE(Kits::urlOpener().openURL("itms-apps://store/app"));
  // A refused URL counts as a call but not as opened, hence two calls and one entry.
  EXPECT_EQ(kits.urlOpener->opened(), std::vector<std::string>{"tel:400-820-8820"});
  EXPECT_EQ(kits.urlOpener->callCount("openURL"), 2u);
}

TEST_F(KitsTest, SoundsPlayByTheirResourceName) {
  kits.sound->setMissing("gone");
  SoundId match = Kits::sound().createSound("shake_match", "mp3");
  SoundId shake = Kits::sound().createSound("shake_sound_male", "mp3");
  // Id 0 means that no sound was created, so callers can test for it.
  EXPECT_EQ(Kits::sound().createSound("gone", "mp3"), 0u);
  EXPECT_NE(match, shake);
  Kits::sound().playSound(shake);
  Kits::sound().playSound(match);
  Kits::sound().disposeSound(match);
  Kits::sound().playSound(match);
  Kits::sound().playSound(0);
  // Playing a disposed id or 0 is harmless and still noted, but without a name: four plays give
  // two names and two empty strings.
  EXPECT_EQ(kits.sound->played(), (std::vector<std::string>{"shake_sound_male", "shake_match", "", ""}));
}

TEST_F(KitsTest, ShakePhasesReachTheDelegateOnLaterTurns) {
  Kits::motion().shake();
  EXPECT_TRUE(delegate->motions.empty());
  turn();
  // One shake() sends two events, Began and then Ended. The begin and cancel below add two more,
  // so the cancel is at index 3.
  ASSERT_EQ(delegate->motions.size(), 2u);
  EXPECT_EQ(delegate->motions[0].phase, MotionPhase::Began);
  EXPECT_EQ(delegate->motions[1].phase, MotionPhase::Ended);
  EXPECT_EQ(delegate->motions[1].subtype, MotionSubtype::Shake);
  Kits::motion().beginShake();
  Kits::motion().cancelShake();
  turn();
  ASSERT_EQ(delegate->motions.size(), 4u);
  EXPECT_EQ(delegate->motions[3].phase, MotionPhase::Cancelled);
  EXPECT_EQ(Kits::motion().sent().size(), 4u);
}

TEST_F(KitsTest, LocationFixesOnlyReachAnUpdatingService) {
  std::vector<LocationFix> fixes;
  std::vector<LocationAuthorization> auths;
  // The third callback, for failures, is left null on purpose; the fail() call below relies on it.
  Kits::location().setCallbacks({[&](const LocationFix& f) { fixes.push_back(f); },
                                 [&](LocationAuthorization a) { auths.push_back(a); }, nullptr});
  // Updating has not started yet, so this fix is lost and not kept for a later start.
  kits.location->deliverFix({{31.2, 121.4}, 5, 0});
  turn();
  EXPECT_TRUE(fixes.empty());
  Kits::location().startUpdating();
  kits.location->deliverFix({{31.2, 121.4}, 5, 0});
  kits.location->deliverFix({{31.3, 121.5}, 5, 0});
  Kits::location().stopUpdating();  // before the turn: the fixes are late and dropped
  turn();
  EXPECT_TRUE(fixes.empty());
  // Starting again does not bring back the two dropped fixes: only the one delivered next arrives,
  // so the size is 1.
  Kits::location().startUpdating();
  kits.location->deliverFix({{31.2, 121.4}, 5, 0});
  kits.location->changeAuthorization(LocationAuthorization::Denied);
  kits.location->fail({1, "denied"});  // no handler: nothing happens
  // The new authorisation becomes visible on the turn that reports it; until then the getter gives
  // the old value.
  EXPECT_EQ(Kits::location().authorization(), LocationAuthorization::NotDetermined);
  turn();
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_DOUBLE_EQ(fixes[0].coordinate.latitude, 31.2);
  EXPECT_EQ(auths, std::vector<LocationAuthorization>{LocationAuthorization::Denied});
  EXPECT_EQ(Kits::location().authorization(), LocationAuthorization::Denied);
}

TEST_F(KitsTest, DeliveriesFollowTheDelegateOfTheirTurnAndSkipAGoneOne) {
  Kits::motion().beginShake();
  auto second = std::make_shared<NotingDelegate>();
  // The shake was begun while the first delegate was installed, yet the second gets it, because
  // the delegate is looked up when the turn runs.
  Kits::setDelegate(second);
  turn();
  EXPECT_TRUE(delegate->motions.empty());
  EXPECT_EQ(second->motions.size(), 1u);
  Kits::motion().beginShake();
  // The registry holds only a weak reference, so this destroys the delegate while an event for it
  // is still queued.
  second.reset();
  turn();  // nobody to tell: dropped, no crash
  EXPECT_EQ(Kits::delegate(), nullptr);
}

// Uses plain TEST without the fixture, so no kits are installed for it; it therefore resets the
// loop and the registry itself.
TEST(KitsRegistryTest, AKitNobodyInstalledIsARecordingStandIn) {
  MainLoop::main().reset(std::make_shared<ManualClock>());
  Kits::reset();
  Kits::urlOpener().openURL("tel:10086");
  EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&Kits::urlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingAlipayKit*>(&Kits::alipay()), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingUrlOpener&>(Kits::urlOpener()).opened(), std::vector<std::string>{"tel:10086"});
  Kits::reset();
}

// Runs the fixture's setup with the desktop kits in place and a real folder holding one bundled
// sound, shake_match.mp3.
class DesktopKitsTest : public KitsTest {
 protected:
  void SetUp() override {
    KitsTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("kits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "shake_match.mp3") << "x";
    // Comes after the base setup, so that the desktop kits are the ones left in the slots. The
    // result keeps the typed pay kits, which the tests need for setSettler.
    desktop = installDesktopKits(folder.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    KitsTest::TearDown();
  }
  std::filesystem::path folder;
  DesktopKits desktop;
};

TEST_F(DesktopKitsTest, PaymentsAreSettledLocallyAndAnswerLater) {
  std::vector<std::string> settled;
  DesktopAlipayKit::Answer pending;
  // The settler only stores the answer function, so the test plays the member who decides later.
  // It captures locals by reference and must not be called after this test ends.
  desktop.alipay->setSettler([&](const std::string& order, DesktopAlipayKit::Answer answer) {
    settled.push_back(order);
    pending = std::move(answer);
  });
  std::vector<std::string> results;
  Kits::alipay().pay("order-1", "nuvrelpay", [&](const Json& r) { results.push_back(r[kAlipayResultStatus]); });
  // The settler runs inside pay() itself; only the result waits for a later turn.
  EXPECT_EQ(settled, std::vector<std::string>{"order-1"});
  turn();
  EXPECT_TRUE(results.empty());  // the settler has not decided yet
  EXPECT_TRUE(Kits::alipay().awaitsResult());
  ASSERT_TRUE(pending);
  pending(kAlipaySuccess);
  pending(kAlipayCancelled);  // a settler answers once
  EXPECT_TRUE(results.empty());
  turn();
  // Only the first answer counts: the cancel sent after it adds no second result.
  EXPECT_EQ(results, std::vector<std::string>{"9000"});
  EXPECT_FALSE(Kits::alipay().awaitsResult());

  // WeChat answers through its return URL, when the settler decides.
  DesktopWeChatKit::Answer weChatPending;
  desktop.weChat->setSettler([&](const WeChatPayRequest&, DesktopWeChatKit::Answer answer) {
    weChatPending = std::move(answer);
  });
  Kits::weChat().registerApp("wxdemo");
  EXPECT_TRUE(Kits::weChat().sendPayRequest({"wxdemo", "p", "prepay", "n", 1, kWeChatPayPackage, "s"}));
  turn();
  EXPECT_TRUE(delegate->urls.empty());
  EXPECT_TRUE(Kits::weChat().awaitsResult());
  ASSERT_TRUE(weChatPending);
  weChatPending(kWeChatError);
  turn();
  // The settler's code travels as text in the return URL: kWeChatError becomes ret=-1 under the
  // app id as scheme. It reaches the delegate, not a callback given to sendPayRequest.
  EXPECT_EQ(delegate->urls, std::vector<std::string>{"wxdemo://pay/?ret=-1"});
  // Owed until the app hands the return URL back to the kit.
  EXPECT_TRUE(Kits::weChat().awaitsResult());
  EXPECT_TRUE(Kits::weChat().handleOpenURL(delegate->urls[0], [](const WeChatResponse&) {}));
  turn();
  EXPECT_FALSE(Kits::weChat().awaitsResult());
  delegate->urls.clear();

  // No settler: a cancel, never a success.
  desktop.weChat->setSettler(nullptr);
  Kits::weChat().registerApp("wxdemo");
  EXPECT_TRUE(Kits::weChat().sendPayRequest({"wxdemo", "p", "prepay", "n", 1, kWeChatPayPackage, "s"}));
  turn();
  EXPECT_EQ(delegate->urls, std::vector<std::string>{"wxdemo://pay/?ret=-2"});
}

TEST_F(DesktopKitsTest, PushBindsToTheLocalChannelOnlyWithADeviceToken) {
  std::vector<Json> binds;
  // Asked before any device token was given, so this bind is answered with a nonzero error code.
  // The second one follows registerDeviceToken and gets 0 with the fixed local channel.
  Kits::push().bindChannel([&](const Json& r) { binds.push_back(r); });
  Kits::push().registerForRemoteNotifications();
  turn();
  ASSERT_EQ(delegate->tokens.size(), 1u);
  Kits::push().registerDeviceToken(delegate->tokens[0]);
  Kits::push().bindChannel([&](const Json& r) { binds.push_back(r); });
  turn();
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_NE(binds[0][kPushErrorCode], 0);
  EXPECT_EQ(binds[1][kPushErrorCode], 0);
  EXPECT_EQ(binds[1][kPushChannelId], DesktopPushKit::kChannelId);
}

TEST_F(DesktopKitsTest, SoundsComeOnlyFromPlainNamesInTheBundle) {
  EXPECT_NE(Kits::sound().createSound("shake_match", "mp3"), 0u);
  EXPECT_EQ(Kits::sound().createSound("shake_sound_male", "mp3"), 0u);  // not bundled
  // The file really exists beside the bundle folder, so the 0 results below come from refusing the
  // name and not from a missing file.
  std::ofstream(folder.parent_path() / "outside.mp3") << "x";
  EXPECT_EQ(Kits::sound().createSound("../outside", "mp3"), 0u);
  // An absolute name needs its own case: joining one to a folder with std::filesystem discards the
  // folder.
  EXPECT_EQ(Kits::sound().createSound((folder.parent_path() / "outside").string(), "mp3"), 0u);
  // This file lies outside `folder`, so TearDown would not remove it.
  std::filesystem::remove(folder.parent_path() / "outside.mp3");
  EXPECT_TRUE(Kits::urlOpener().openURL("tel:10086"));
  // The desktop opener judges by URL: it accepts the tel one and refuses the file one.
  EXPECT_FALSE(Kits::urlOpener().openURL("file:///etc/passwd"));
}

}  // namespace
}  // namespace platform::kits
