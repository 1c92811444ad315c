/*
 * Drives LoginServers against a simulated server and checks what each reply leaves in the settings
 * file, the credential store, the session and the posted notifications. Requests are answered only
 * as the fixture's clock advances, so a test issues a call, runs the clock on and then asserts.
 * The same clock moves the local date forward for the daily re-login. Canned answers replace the
 * server's own replies where a test needs a refusal, a lost reply or particular data.
 */
#include "member/login/login_servers.h"

#include "core/session/global_utils.h"
#include "core/session/local_time.h"
#include "core/store/settings_keys.h"
#include "platform/base/notification_center.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
namespace keys = settings_keys;

// What one login or community load reported back.
struct Outcome {
  int successes = 0;
  std::vector<std::string> failures;

  // The returned closure holds a pointer to this Outcome, so the object has to stay alive until
  // the reply has been delivered.
  ReplyBlock<> completion() {
    return [this](const Reply<>& reply) {
      if (reply.isSuccessful()) {
        ++successes;
      } else {
        failures.push_back(reply.status.errorMsg);
      }
    };
  }
};

// The session and the notification centre are process-wide singletons, so both are reset before
// and after each test to keep state from leaking into the next one.
class LoginServersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalUtils::getInstance().resetSession();
    center().reset();
    // Recording has to be on before a login runs, because the tests count announcements through
    // postedNamed.
    center().setRecording(true);
  }
  void TearDown() override {
    center().reset();
    center().setRecording(false);
    GlobalUtils::getInstance().resetSession();
  }

  static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
  static platform::SettingsStore& settings() { return platform::SettingsStore::standard(); }
  static std::optional<std::string> storedPassword() {
    return platform::CredentialStore::standard().item(keys::kPassWordItem);
  }
  // Counts login requests since the start of the test and leaves out community loads, so the
  // re-login tests can compare exact totals.
  size_t loginCalls() const {
    size_t n = 0;
    for (auto& call : fixture.calls()) n += call.is(operation::login);
    return n;
  }
  // Runs the exchanges to their end, timeouts included.
  void finish() { fixture.advance(11); }

  // Returns after the clock has run past the reply, so the outcome and the stores can be checked
  // straight away.
  void loginDemo(Outcome& outcome, const std::string& password = sim::kDemoPassword) {
    LoginServers::ToLoginPhone(sim::kDemoPhone, password, outcome.completion());
    finish();
  }

  // The login date is a local date, so a fixed zone makes expected values such as 2026-01-05
  // independent of the machine. Declared before the fixture, it is set up first and torn down
  // last.
  ScopedLocalTimeZone zone{"Asia/Shanghai"};
  sim::Fixture fixture;
};

TEST_F(LoginServersTest, AcceptedLoginStoresTheLoginStateThenReplacesTheSessionThenAnnounces) {
  // The id arrives as a string and the coins as a number, the reverse of how they are kept: the
  // session holds the integer 7 and the settings hold the text "5".
  fixture.override(operation::login,
                   sim::Answer::ok(Json{{"memberId", "7"}, {"memberPhone", sim::kDemoPhone}, {"changeScore", 5}}));
  // The community of an earlier session stays current; everything else goes.
  auto area = std::make_shared<AreaGroup>();
  GlobalUtils::getInstance().setCurrAreaGroup(area);
  // A manual login must drop this extension. The nickname is there so that a survivor would be
  // noticed further down.
  auto oldExt = std::make_shared<MemberExt>();
  oldExt->nickName = "旧的";
  GlobalUtils::getInstance().saveMemberExt(oldExt);

  // When the announcement goes out, everything else is already in place.
  std::vector<std::string> seenAtPost;
  auto token = center().observe(LoginServers::kPushNotoNotification, [&](const platform::Notification&) {
    auto member = GlobalUtils::getInstance().getMember();
    seenAtPost.push_back(member ? member->memberId.text() : "none");
    // A second store opened on the same file sees only what has been synchronized, so this shows
    // that the date reached the disk before the announcement.
    seenAtPost.push_back(platform::SettingsStore(platform::SettingsStore::standardFile())
                             .text(keys::kLoginHistory)
                             .value_or("none"));
  });

  Outcome outcome;
  // A lower-case password shows that it is sent and stored exactly as typed.
  loginDemo(outcome, "a1b2c3d4");

  EXPECT_EQ(outcome.successes, 1);
  EXPECT_TRUE(outcome.failures.empty());
  const platform::HttpRequest* request = fixture.transport().lastRequest();
  ASSERT_TRUE(request);
  // The login uses the https address, unlike the community load, which the later test expects on
  // plain http.
  EXPECT_EQ(request->url, "https://127.0.0.1:18443/nuvrel/manage/member?apiVersion=5");
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"phoneCode", sim::kDemoPhone},
                                              {"pwd", "a1b2c3d4"},
                                              {"deviceType", "1"},
                                              {"version", "3.2.0"},
                                              {"apiVersion", "5"}}));

  // Written to the files, not only to memory.
  platform::SettingsStore onDisk(platform::SettingsStore::standardFile());
  EXPECT_EQ(onDisk.text(keys::kUserName), std::optional<std::string>(sim::kDemoPhone));
  EXPECT_TRUE(onDisk.boolValue(keys::kIsOnline));
  EXPECT_EQ(onDisk.text(keys::kChangeScore), std::optional<std::string>("5"));
  EXPECT_EQ(onDisk.text(keys::kLoginHistory), std::optional<std::string>("2026-01-05"));
  EXPECT_EQ(storedPassword(), std::optional<std::string>("a1b2c3d4"));
  EXPECT_FALSE(onDisk.contains(keys::kPassWordItem)) << "the password never goes into the settings file";

  auto& session = GlobalUtils::getInstance();
  ASSERT_TRUE(session.getMember());
  // Compares the typed Value, so a member id kept as the string "7" would not pass as the integer.
  EXPECT_EQ(session.getMember()->memberId, platform::Value(int64_t{7}));
  EXPECT_EQ(session.getMember()->memberPhone.text(), sim::kDemoPhone);
  ASSERT_TRUE(session.getMemberExt());
  EXPECT_TRUE(session.getMemberExt()->nickName.isNothing());
  EXPECT_TRUE(session.getAreaGroupArray().empty());
  // acceptLogin never sets the current community, so the object placed before the login is still
  // there although the list is empty.
  EXPECT_EQ(session.getCurrAreaGroup(), area);

  auto posted = center().postedNamed("pushNoto");
  ASSERT_EQ(posted.size(), 1u);
  // The pointer form of any_cast gives null on a type mismatch, so the object must be exactly an
  // int64_t.
  const int64_t* id = std::any_cast<int64_t>(&posted[0].object);
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 7);
  EXPECT_EQ(seenAtPost, (std::vector<std::string>{"7", "2026-01-05"}));
}

// The stores and the session are filled with values that differ from the demo login, so a partial
// write by any failing reply would show up.
TEST_F(LoginServersTest, RefusedOrLostLoginChangesNothing) {
  struct Case {
    const char* name;
    sim::Answer answer;
    const char* message;
  };
  const Case cases[] = {
      // Lost ones first: the refusal is a reply, so the cache keeps it.
      {"lost", sim::Answer::none(), "网络异常，请稍后再试"},
      {"broken body", sim::Answer::raw(200, "<html>"), "网络异常，请稍后再试"},
      {"refused", sim::Answer::refuse("手机号或密码错误"), "手机号或密码错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded afresh for each case, so one case cannot hide damage done by the one before.
    settings().setText(keys::kUserName, "13900001111");
    settings().setBool(keys::kIsOnline, false);
    settings().synchronize();
    platform::CredentialStore::standard().setItem(keys::kPassWordItem, "OLD123");
    auto member = std::make_shared<Member>();
    member->memberId = platform::Value(int64_t{42});
    GlobalUtils::getInstance().saveMember(member);
    // Drops announcements from earlier steps, so the emptiness check below concerns this case
    // alone.
    center().clearPosted();

    fixture.override(operation::login, c.answer);
    Outcome outcome;
    loginDemo(outcome);

    EXPECT_EQ(outcome.successes, 0);
    // Each failure is reported once, with its message: a reply that cannot be parsed gives the
    // same network text as no reply, while a refusal passes on the server's own words.
    EXPECT_EQ(outcome.failures, std::vector<std::string>{c.message});
    EXPECT_EQ(settings().text(keys::kUserName), std::optional<std::string>("13900001111"));
    EXPECT_FALSE(settings().boolValue(keys::kIsOnline));
    // No case in this test is accepted, so no login date may exist after any of them.
    EXPECT_FALSE(settings().contains(keys::kLoginHistory));
    EXPECT_EQ(storedPassword(), std::optional<std::string>("OLD123"));
    // Pointer equality shows that the session keeps the very same member object, not an equal
    // copy.
    EXPECT_EQ(GlobalUtils::getInstance().getMember(), member);
    EXPECT_TRUE(center().postedNamed("pushNoto").empty());
  }
}

// The first login fills the reply cache. The second has the same parameters and no server, and
// must go through the full acceptance again.
TEST_F(LoginServersTest, AnAcceptedLoginIsAcceptedAgainOfflineFromTheStoredReply) {
  Outcome first;
  loginDemo(first);
  ASSERT_EQ(first.successes, 1);

  // As after a log-out: the login screen empties the session first.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  // Set to false so that the later check proves the offline login wrote the flag again.
  settings().setBool(keys::kIsOnline, false);
  fixture.override(operation::login, sim::Answer::none());
  Outcome offline;
  loginDemo(offline);
  EXPECT_EQ(offline.successes, 1);
  EXPECT_TRUE(settings().boolValue(keys::kIsOnline));
  ASSERT_TRUE(GlobalUtils::getInstance().getMember());
  EXPECT_EQ(GlobalUtils::getInstance().getMember()->memberId.text(), "7");
  // One announcement from the online login and one from the offline login, since recording has run
  // since SetUp.
  EXPECT_EQ(center().postedNamed("pushNoto").size(), 2u);

  // Another password has no stored reply.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  // The password is part of the request, so the changed one finds no cached reply and the lost
  // connection surfaces as a failure.
  Outcome other;
  loginDemo(other, "ZZZ999");
  EXPECT_EQ(other.failures, std::vector<std::string>{"网络异常，请稍后再试"});
}

// Follows one session through a full list, two kinds of empty reply, a single element and a
// refusal. Each step starts from the state the previous one left.
TEST_F(LoginServersTest, CommunityLoadMakesTheFirstCurrentAndAnEmptyListKeepsTheCurrentOne) {
  Outcome login;
  loginDemo(login);

  Outcome load;
  LoginServers::getAreaGroupSuccessBlock(load.completion());
  finish();
  EXPECT_EQ(load.successes, 1);
  EXPECT_EQ(fixture.lastCall()->functionCode, operation::memberCommunities.functionCode);
  // The id comes from the session that the login just filled, not from an argument.
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}}));
  EXPECT_EQ(fixture.transport().lastRequest()->url, "http://127.0.0.1:18080/nuvrel/manage/member?apiVersion=5");
  auto& session = GlobalUtils::getInstance();
  ASSERT_EQ(session.getAreaGroupArray().size(), 2u);
  EXPECT_EQ(session.getAreaGroupArray()[0]->areaId.text(), "101");
  EXPECT_EQ(session.getAreaGroupArray()[1]->areaName.text(), "翠湖苑");
  ASSERT_TRUE(session.getCurrAreaGroup());
  EXPECT_EQ(session.getCurrAreaGroup()->areaId.text(), "101");
  EXPECT_EQ(session.getMember()->memberId.text(), "7") << "the member stays";

  // An empty list (or none at all) empties the list, keeps the current one.
  for (const sim::Answer& answer : {sim::Answer::ok(Json::array()), sim::Answer::ok()}) {
    // The first answer carries an empty array and the second no data at all. Both leave the parsed
    // list empty, and both count as successes.
    fixture.override(operation::memberCommunities, answer);
    Outcome empty;
    LoginServers::getAreaGroupSuccessBlock(empty.completion());
    finish();
    EXPECT_EQ(empty.successes, 1);
    EXPECT_TRUE(session.getAreaGroupArray().empty());
    ASSERT_TRUE(session.getCurrAreaGroup());
    // Still 101 from the first load, because an empty list never reaches setCurrAreaGroup.
    EXPECT_EQ(session.getCurrAreaGroup()->areaId.text(), "101");
  }

  // A one-element list makes that community current.
  fixture.override(operation::memberCommunities, sim::Answer::ok(Json::array({{{"areaId", "555"}}})));
  // Passes no completion, and the session must be updated all the same.
  LoginServers::getAreaGroupSuccessBlock(nullptr);
  finish();
  ASSERT_TRUE(session.getCurrAreaGroup());
  EXPECT_EQ(session.getCurrAreaGroup()->areaId.text(), "555");

  fixture.override(operation::memberCommunities, sim::Answer::refuse("会员不存在"));
  Outcome refused;
  LoginServers::getAreaGroupSuccessBlock(refused.completion());
  finish();
  EXPECT_EQ(refused.failures, std::vector<std::string>{"会员不存在"});
  // A refusal skips the session update, so 555 from the previous load stays current.
  EXPECT_EQ(session.getCurrAreaGroup()->areaId.text(), "555");
}

TEST_F(LoginServersTest, CommunityLoadWithoutAMemberSendsNothing) {
  Outcome load;
  LoginServers::getAreaGroupSuccessBlock(load.completion());
  finish();
  // Counts calls of every kind. Neither a success nor a failure is reported, because the method
  // returns before it builds a request.
  EXPECT_EQ(fixture.callCount(), 0u);
  EXPECT_EQ(load.successes, 0);
  EXPECT_TRUE(load.failures.empty());
}

// The running total of login calls tells the story: 0 with nothing stored, 1 after the manual
// login, 2 after the next day's re-login, and still 2 once the member is gone.
TEST_F(LoginServersTest, DailyReloginRunsOncePerDateAndOnlyWithAMemberAndCredentials) {
  // Nothing stored and nobody in the session: nothing is sent.
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 0u);

  Outcome login;
  loginDemo(login);
  ASSERT_EQ(loginCalls(), 1u);

  // Same date: no request, however often the app comes back.
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 1u);

  // The next day: one request, even for two returns before the reply.
  fixture.advance(24 * 3600);
  // No time passes between these two calls, so the first request is still unanswered and its token
  // makes the second return early. The stored date is still yesterday's and would not stop it.
  LoginServers::checkLoginIned();
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 2u);
  EXPECT_EQ(settings().text(keys::kLoginHistory), std::optional<std::string>("2026-01-06"));
  // The token is released by now, so this call is held back by the date that the re-login stored.
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 2u);

  // After a log-out (no member in the session) nothing is sent.
  fixture.advance(24 * 3600);
  // The credentials are still stored and the date has changed again, which leaves the absent
  // member as the only reason to send nothing.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 2u);
}

// A member is in the session and no login date is stored, so the blank credential alone has to
// stop the request.
TEST_F(LoginServersTest, DailyReloginWithoutStoredCredentialsSendsNothing) {
  auto member = std::make_shared<Member>();
  member->memberId = platform::Value(int64_t{7});
  for (int missing = 0; missing < 2; ++missing) {
    SCOPED_TRACE(missing);
    GlobalUtils::getInstance().saveMember(member);
    // Pass 0 blanks the number and pass 1 the password. The other value is filled in each time, so
    // each check is exercised by itself.
    settings().setText(keys::kUserName, missing == 0 ? "" : sim::kDemoPhone);
    platform::CredentialStore::standard().setItem(keys::kPassWordItem, missing == 1 ? "" : sim::kDemoPassword);
    LoginServers::checkLoginIned();
    finish();
    EXPECT_EQ(loginCalls(), 0u);
  }
}

TEST_F(LoginServersTest, DailyReloginKeepsTheExtensionAndCommunitiesAndARefusalChangesNothing) {
  Outcome login;
  loginDemo(login);
  LoginServers::getAreaGroupSuccessBlock(nullptr);
  finish();
  auto& session = GlobalUtils::getInstance();
  // The login reply carries no nickname, so this value marks the extension object whose survival
  // is checked later.
  session.getMemberExt()->nickName = "小林";
  auto ext = session.getMemberExt();
  auto current = session.getCurrAreaGroup();
  ASSERT_EQ(session.getAreaGroupArray().size(), 2u);
  // Removed so that finding "3" at the end proves that the accepted re-login wrote it.
  settings().remove(keys::kChangeScore);

  // Refused (the password was changed elsewhere): nothing moves, nothing shows.
  fixture.advance(24 * 3600);
  // Clears the manual login's announcement, so later counts cover the silent attempts only.
  center().clearPosted();
  fixture.override(operation::login, sim::Answer::refuse("密码错误"));
  auto memberBefore = session.getMember();
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(loginCalls(), 2u);
  EXPECT_EQ(session.getMember(), memberBefore);
  // The date stays at the manual login's day, which is why the accepted attempt below can be sent
  // on the same day.
  EXPECT_EQ(settings().text(keys::kLoginHistory), std::optional<std::string>("2026-01-05"));
  EXPECT_TRUE(center().postedNamed("pushNoto").empty());

  // Accepted: a new member record, the same extension and communities.
  fixture.override(operation::login,
                   sim::Answer::ok(Json{{"memberId", "7"}, {"memberPhone", sim::kDemoPhone}, {"changeScore", "3"}}));
  LoginServers::checkLoginIned();
  finish();
  // The member object is replaced even though its id is unchanged, while the extension below must
  // be the identical object.
  EXPECT_NE(session.getMember(), memberBefore);
  EXPECT_EQ(session.getMember()->memberId.text(), "7");
  EXPECT_EQ(session.getMemberExt(), ext);
  EXPECT_EQ(session.getMemberExt()->nickName.text(), "小林");
  EXPECT_EQ(session.getAreaGroupArray().size(), 2u);
  EXPECT_EQ(session.getCurrAreaGroup(), current);
  EXPECT_EQ(settings().text(keys::kChangeScore), std::optional<std::string>("3"));
  EXPECT_EQ(settings().text(keys::kLoginHistory), std::optional<std::string>("2026-01-06"));
  // Exactly one since the list was cleared: the refusal posted nothing and the accepted re-login
  // posted once.
  EXPECT_EQ(center().postedNamed("pushNoto").size(), 1u);

  // A re-login that answers for another member does not hand it this one's data.
  fixture.advance(24 * 3600);
  // The session holds member 7 and this reply names 8, so the ids differ as text and acceptLogin
  // keeps its fresh extension and empty community list.
  fixture.override(operation::login, sim::Answer::ok(Json{{"memberId", "8"}, {"changeScore", "0"}}));
  LoginServers::checkLoginIned();
  finish();
  EXPECT_EQ(session.getMember()->memberId.text(), "8");
  EXPECT_TRUE(session.getMemberExt()->nickName.isNothing());
  EXPECT_TRUE(session.getAreaGroupArray().empty());
}

}  // namespace
}  // namespace nuvrel
