/*
 * Checks DataService, with a few APIUtils and ApiAddress calls, from the text of the request to
 * the reply cache on the disk. Requests go through the fixture's simulated transport and clock:
 * settle() delivers what is ready, advance() moves the time on, and with an answer of none the
 * 10-second timeout has to pass before a completion comes. Completions are collected in a Replies
 * object, which their blocks point to and which must therefore outlive its calls. The logged-in
 * member and the notification center are process-wide, so the tests put them back when they are
 * done.
 */
#include "core/net/data_service.h"

#include "core/net/api_address.h"
#include "core/net/api_utils.h"
#include "core/net/envelope.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/store/sqlite.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <any>
#include <regex>

namespace nuvrel {
namespace {

using platform::Json;

// DataService reads the member when a request is sent, so a later logIn changes neither the owner
// nor the key of a request under way.
void logIn(int64_t memberId) {
  auto member = std::make_shared<Member>();
  member->memberId = platform::Value(memberId);
  GlobalUtils::getInstance().saveMember(member);
}
void logOut() { GlobalUtils::getInstance().saveMember(nullptr); }

// Collects the completions of one call.
struct Replies {
  // A list and not just the last value, so a test can show that a completion ran exactly once.
  std::vector<std::optional<Json>> got;
  std::vector<Reply<>> answers;
  // One completion off the main thread turns it false for good. It is also true when nothing has
  // come, so it means something only together with a count.
  bool onMainThread = true;
  DataService::CompleteBlock block() {
    return [this](std::optional<Json> reply) {
      onMainThread = onMainThread && platform::MainLoop::main().isMainThread();
      got.push_back(std::move(reply));
    };
  }
  ReplyBlock<> replyBlock() {
    return [this](const Reply<>& reply) {
      onMainThread = onMainThread && platform::MainLoop::main().isMainThread();
      answers.push_back(reply);
    };
  }
};

class DataServiceTest : public ::testing::Test {
 protected:
  // Tests that start without logIn rely on this: their requests and cache rows have no member.
  void SetUp() override { logOut(); }
  void TearDown() override { logOut(); }

  // The rows of the reply-cache file of `owner` ("Login" for nobody).
  int64_t cacheRows(const platform::Value& owner) {
    auto path = DBManage::userJsonPath(owner);
    if (!path || !std::filesystem::exists(*path)) return 0;
    auto db = platform::sqlite::Database::open(*path, platform::sqlite::OpenMode::ReadOnly);
    auto statement = db->prepare("select count(*) from UserJson");
    if (!statement || statement->step() != platform::sqlite::StepResult::Row) return 0;
    return statement->columnInt64(0);
  }

  std::string myArea() { return ApiAddress::area("my"); }

  sim::Fixture fixture;
};

// The texts are compared whole, so the order of the members counts too. The page number 2 is a
// number in the map and goes out quoted, as "2".
TEST_F(DataServiceTest, DefaultParamsCarryTheLoggedInMemberOnly) {
  EXPECT_EQ(DataService::createDefaultParams(), Json::object());
  EXPECT_EQ(envelopeText("200", DataService::createDefaultParams()), R"({"functionCode":"200","paramList":{}})");
  logIn(7);
  EXPECT_EQ(DataService::createDefaultParams(), (Json{{"memberId", "7"}}));
  EXPECT_EQ(envelopeText("200", DataService::createDefaultParamsWithPaging(2)),
            R"({"functionCode":"200","paramList":{"memberId":"7","pageSize":"10","pageNumber":"2"}})");
}

// The request is looked at before settle(), as it is recorded while the call is still going on;
// its reply waits for the loop. The opened envelope is compact here, while BaseHttp's form is
// indented.
TEST_F(DataServiceTest, PostsOneJsonDataFieldAndCompletesOnTheMainLoop) {
  logIn(7);
  Replies replies;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               replies.block(), false);
  EXPECT_TRUE(replies.got.empty());  // never inside the call

  const platform::HttpRequest* request = fixture.transport().lastRequest();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->url, "http://127.0.0.1:18080/nuvrel/manage/my?apiVersion=5");
  EXPECT_DOUBLE_EQ(request->timeout, 10.0);
  ASSERT_EQ(request->fields().size(), 1u);
  EXPECT_EQ(request->fields()[0].first, "jsonData");
  EXPECT_EQ(MyEncrypt::decryptUseDES(request->fields()[0].second, platform::Config::current().requestKey),
            std::optional<std::string>(R"({"functionCode":"201","paramList":{"memberId":"7"}})"));

  fixture.settle();
  ASSERT_EQ(replies.got.size(), 1u);
  ASSERT_TRUE(replies.got[0]);
  EXPECT_EQ((*replies.got[0])["data"]["nickNane"], "小林");
  EXPECT_TRUE(replies.onMainThread);
}

// Follows one key through three stages: two calls at once that share a row, a fresh reply that
// replaces it, and a failure that brings back the replacement and not the first text. That last
// point shows that the newer reply was stored.
TEST_F(DataServiceTest, CachedSuccessAnswersALaterFailureAndIsNeverReadBeforeSending) {
  logIn(7);
  Replies first, second;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               first.block(), true);
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               second.block(), true);
  fixture.settle();
  EXPECT_EQ(cacheRows(platform::Value("7")), 1);  // one row per key

  // The server now says something else: the fresh reply wins, the cache is not consulted.
  fixture.override(operation::personalInfo, sim::Answer::ok(Json{{"nickNane", "新名字"}}));
  Replies fresh;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               fresh.block(), true);
  fixture.settle();
  ASSERT_EQ(fresh.got.size(), 1u);
  EXPECT_EQ((*fresh.got[0])["data"]["nickNane"], "新名字");

  // The exchange fails: the last stored reply stands in.
  fixture.override(operation::personalInfo, sim::Answer::none());
  Replies offline;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               offline.block(), true);
  fixture.settle();
  // settle() does not move the clock as far as the timeout, so the stored reply must not have been
  // used yet.
  EXPECT_TRUE(offline.got.empty());
  fixture.advance(10);
  ASSERT_EQ(offline.got.size(), 1u);
  ASSERT_TRUE(offline.got[0]);
  EXPECT_EQ((*offline.got[0])["data"]["nickNane"], "新名字");
}

TEST_F(DataServiceTest, FailuresWithoutCacheOrStoredReplyGiveNothingOnce) {
  logIn(7);
  fixture.override(operation::personalInfo, sim::Answer::none());
  Replies uncached, emptyCache;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               uncached.block(), false);
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               emptyCache.block(), true);
  fixture.advance(10);
  // By now both calls have timed out; the extra 30 seconds would bring out a second completion.
  fixture.advance(30);
  ASSERT_EQ(uncached.got.size(), 1u);
  EXPECT_FALSE(uncached.got[0]);
  ASSERT_EQ(emptyCache.got.size(), 1u);
  EXPECT_FALSE(emptyCache.got[0]);
}

// An error page or a body that does not decipher reaches the caller as
// nothing and must not replace the last good reply.
TEST_F(DataServiceTest, UnusableRepliesLeaveTheGoodReplyCached) {
  logIn(7);
  Replies good;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               good.block(), true);
  fixture.settle();
  ASSERT_TRUE(good.got.at(0));

  // The last usable body is the enciphered one of the 500; the unusable
  // ones that follow must not replace it.
  for (sim::Answer bad : {sim::Answer::json({{"status", "1"}}, 500),
                          sim::Answer::raw(500, "<html>Internal Server Error</html>"),
                          sim::Answer::raw(200, "bm90IGVuY2lwaGVyZWQ=")}) {
    // With the cache on, a failed exchange would be answered with the stored reply. Getting
    // nothing for the two raw answers thus shows that they count as replies, though useless ones,
    // and are not covered up by the cache.
    fixture.override(operation::personalInfo, bad);
    Replies replies;
    DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                                 replies.block(), true);
    fixture.settle();
    ASSERT_EQ(replies.got.size(), 1u);
    // A 500 whose body is an enciphered reply still is a reply on this road.
    EXPECT_EQ(replies.got[0].has_value(), bad.kind == sim::Answer::Kind::Reply);
  }
  fixture.override(operation::personalInfo, sim::Answer::none());
  Replies offline;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                               offline.block(), true);
  fixture.advance(10);
  ASSERT_EQ(offline.got.size(), 1u);
  ASSERT_TRUE(offline.got[0]);
  EXPECT_EQ(*offline.got[0], (Json{{"status", "1"}}));
}

// A reply-cache file damaged on the disk (random bytes, cut short, a good
// header over a bad body) costs the replies it held, not the fallback: the
// next accepted reply makes the file anew and later failures are answered
// from it again.
TEST_F(DataServiceTest, ADamagedCacheFileIsReplacedAndTheFallbackWorksAgain) {
  // A real cache file of a few pages to damage.
  const std::filesystem::path model = fixture.home() / "model.db";
  {
    auto db = platform::sqlite::Database::open(model);
    ASSERT_TRUE(db && db->execute("CREATE TABLE UserJson (reqUrl text,reqJson text)"));
    // Ten rows of 2000 bytes are some 20 KB, several pages, so cutting the file in half removes
    // pages that hold data.
    for (int row = 0; row < 10; ++row) {
      auto insert = db->prepare("INSERT INTO UserJson (reqUrl,reqJson) VALUES (?,?)");
      ASSERT_TRUE(insert && insert->bindAll("k" + std::to_string(row), std::string(2000, 'r')) && insert->run());
    }
  }
  const std::string good = platform::readFile(model).value();
  std::string random(good.size(), '\0');
  // Computed and not drawn, so each run damages the file in the same way.
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  std::string badBody = good;
  // The SQLite header takes the first 100 bytes, numbers 0 to 99, so it stays as it was and only
  // what follows is overwritten.
  for (size_t i = 100; i < badBody.size(); ++i) badBody[i] = static_cast<char>(i * 31 + 5);
  const std::pair<const char*, std::string> damaged[] = {
      {"random bytes", random}, {"truncated", good.substr(0, good.size() / 2)}, {"valid header over a bad body", badBody}};

  int64_t member = 80;
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    // Members 81, 82 and 83: a new one for each kind of damage, so no case sees the file of the
    // one before.
    logIn(++member);
    ASSERT_TRUE(platform::writeFileAtomically(DBManage::userJsonPath(platform::Value(member)).value(), bytes));
    auto ask = [&](std::optional<sim::Answer> answer) {
      if (answer) fixture.override(operation::personalInfo, *answer);
      Replies replies;
      DataService::sendPostMessage(myArea(), operation::personalInfo.code(), DataService::createDefaultParams(),
                                   replies.block(), true);
      // Ten seconds cover both kinds of answer: an immediate one, and none at all, which ends in
      // the timeout. The call has to be over by the end of this lambda, because replies is a
      // local.
      fixture.advance(10);
      EXPECT_EQ(replies.got.size(), 1u);
      return replies.got.empty() ? std::nullopt : replies.got[0];
    };
    EXPECT_FALSE(ask(sim::Answer::none())) << "nothing usable stored";
    auto accepted = ask(sim::Answer::ok(Json{{"nickNane", name}}));
    ASSERT_TRUE(accepted);
    auto offline = ask(sim::Answer::none());
    ASSERT_TRUE(offline) << "the offline fallback is back";
    EXPECT_EQ((*offline)["data"]["nickNane"], name);
    // One row: the new file holds the accepted reply and nothing of the old content.
    EXPECT_EQ(cacheRows(platform::Value(member)), 1);
  }
}

TEST_F(DataServiceTest, ReplyIsCachedUnderTheMemberWhoSentTheRequest) {
  logIn(7);
  fixture.override(operation::personalInfo, sim::Answer::ok(Json{{"nickNane", "七号"}}).after(3));
  Replies replies;
  // The parameters are written out, so this request and the one at the end have the same key text;
  // only the owner can make a difference.
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), {{"memberId", "7"}}, replies.block(), true);
  fixture.settle();
  logIn(8);  // another member logs in while the reply is on its way
  fixture.advance(3);
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_EQ(cacheRows(platform::Value("7")), 1);
  EXPECT_EQ(cacheRows(platform::Value("8")), 0);

  // Member 7's offline fallback finds it.
  logIn(7);
  fixture.override(operation::personalInfo, sim::Answer::none());
  Replies offline;
  DataService::sendPostMessage(myArea(), operation::personalInfo.code(), {{"memberId", "7"}}, offline.block(), true);
  fixture.advance(10);
  ASSERT_TRUE(offline.got.at(0));
  EXPECT_EQ((*offline.got[0])["data"]["nickNane"], "七号");
}

// The key text of a cached login holds the enciphered password; the file
// must hold nothing the built-in key opens to it.
TEST_F(DataServiceTest, CacheFileNeverHoldsThePasswordInAnyFormTheKeyCanOpen) {
  const std::string password = sim::kDemoPassword;
  Json params = {{"phoneCode", sim::kDemoPhone}, {"pwd", password}};
  Replies replies;
  // Nobody is logged in, so the reply is stored under the empty owner, which the lookups below
  // use.
  DataService::requestWithURL(ApiAddress::area("member"), operation::login.code(), params, "POST", replies.block(),
                              true);
  fixture.settle();
  ASSERT_TRUE(replies.got.at(0));
  EXPECT_EQ((*replies.got[0])["status"], "1");

  auto path = DBManage::userJsonPath(platform::Value());
  ASSERT_TRUE(path);
  // The database and its write-ahead log, where recent writes sit.
  std::string bytes = platform::readFile(*path).value();
  // SQLite may have merged the log and removed the file, so a missing one counts as empty.
  bytes += platform::readFile(path->string() + "-wal").value_or("");
  // Enciphering the same envelope again gives the same text as in the request; the search, and the
  // key lookup at the end, depend on that.
  std::string cipher = encipherText(envelopeText(operation::login.code(), params)).value();
  EXPECT_EQ(bytes.find(password), std::string::npos);
  EXPECT_EQ(bytes.find(cipher), std::string::npos);
  // The first 24 characters alone would show a copy that was cut or broken into lines.
  EXPECT_EQ(bytes.find(cipher.substr(0, 24)), std::string::npos);
  // Every run of Base64 characters in the file, deciphered, is free of it.
  std::regex base64Run("[A-Za-z0-9+/=]{12,}");
  // Keeps the loop honest: if nothing in the file could be opened, the checks inside it would pass
  // without having looked at anything.
  int opened = 0;
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), base64Run), end; it != end; ++it) {
    auto plain = MyEncrypt::decrypt(it->str(), platform::Config::current().requestKey);
    if (!plain) continue;
    ++opened;
    EXPECT_EQ(plain->find(password), std::string::npos);
  }
  EXPECT_GE(opened, 1);  // the cached reply itself opens
  // And the key row is the digest a later lookup uses.
  std::string keyText = ApiAddress::area("member") + "?jsonData=" + cipher;
  EXPECT_TRUE(DBManage::selectJsonByUser(platform::Value(), DataService::cacheKeyDigest(keyText)));
}

TEST_F(DataServiceTest, CheckResponseAndExtractResponseData) {
  struct Case {
    const char* reply;
    bool check;
    std::optional<Json> data;
  };
  // The last two rows are where the functions part: without an errorMsg text the check fails, yet
  // the data is handed out. In the first three the check passes, but only the one with real data
  // gives something back.
  const Case cases[] = {
      {R"({"status":"1","errorMsg":"","data":{"a":1}})", true, Json{{"a", 1}}},
      {R"({"status":"1","errorMsg":"","data":null})", true, std::nullopt},
      {R"({"status":"1","errorMsg":""})", true, std::nullopt},
      {R"({"status":"0","errorMsg":"不行","data":{"a":1}})", false, std::nullopt},
      {R"({"status":"1","data":[1]})", false, Json::array({1})},
      {R"({"status":"1","errorMsg":null,"data":"x"})", false, Json("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Json reply = platform::parseJson(c.reply).value();
    EXPECT_EQ(DataService::checkResponse(reply), c.check);
    EXPECT_EQ(DataService::extractResponseData(reply), c.data);
  }
  EXPECT_EQ(DataService::getSaveUrl("http://h/a", "k", "v"), "http://h/a?k=v");
}

// The lower-case "post" shows that the method is matched without regard to case. A single raw-data
// value makes the whole form multipart, with the text field beside the file.
TEST_F(DataServiceTest, ParamsOfTheTransportGoAsFormFieldsOrAFilePart) {
  Replies replies;
  DataService::requestWithURLParams(ApiAddress::area("upload"),
                                    {DataService::FormValue::field("memberId", "7"),
                                     DataService::FormValue::data("headImage", std::string("\x89PNG", 4))},
                                    "post", "head.png", replies.block(), false);
  const platform::HttpRequest* request = fixture.transport().lastRequest();
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->isMultipart());
  const platform::HttpFormPart* file = request->file("headImage");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->fileName, "head.png");
  EXPECT_EQ(file->contentType, "contentType");
  EXPECT_EQ(request->field("memberId"), std::optional<std::string>("7"));

  DataService::requestWithURLParams("http://127.0.0.1:18080/x?apiVersion=5", {DataService::FormValue::field("a", "1")},
                                    "GET", "", replies.block(), false);
  EXPECT_EQ(fixture.transport().lastRequest()->method, "GET");
  EXPECT_EQ(fixture.transport().lastRequest()->url, "http://127.0.0.1:18080/x?apiVersion=5&a=1");
}

TEST_F(DataServiceTest, PushExitOnlyForALoggedInMember) {
  auto& center = platform::NotificationCenter::defaultCenter();
  center.setRecording(true);
  center.clearPosted();
  Replies replies;
  APIUtils::pushExit(replies.replyBlock());
  fixture.settle();
  // Logged out, the call does nothing at all: no notice, no request and no completion.
  EXPECT_TRUE(center.postedNamed("changePushReg").empty());
  EXPECT_EQ(fixture.transport().requests().size(), 0u);
  EXPECT_TRUE(replies.answers.empty());

  logIn(7);
  // Starts at 99, so the later 0 can only come from the observer, which counts the requests at the
  // moment of the notice.
  size_t requestsWhenPosted = 99;
  auto token = center.observe("changePushReg", [&](const platform::Notification&) {
    requestsWhenPosted = fixture.transport().requests().size();
  });
  APIUtils::pushExit(replies.replyBlock());
  fixture.settle();
  auto posted = center.postedNamed("changePushReg");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(std::any_cast<bool>(posted[0].object), false);
  EXPECT_EQ(requestsWhenPosted, 0u);  // the notice goes out before the request
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->path, "/push/logout");
  EXPECT_EQ(call->functionCode, operation::pushLogout.functionCode);
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}}));
  ASSERT_EQ(replies.answers.size(), 1u);
  EXPECT_TRUE(replies.answers[0].answered);
  // The center is shared by the whole process, so recording is switched off for the tests that
  // follow.
  center.setRecording(false);
}

TEST_F(DataServiceTest, ActionReportOnlyForALoggedInMember) {
  // Without a member no call may reach the server; the same call after logIn carries the member's
  // id beside the code.
  APIUtils::upLoadUserAction("951");
  fixture.settle();
  EXPECT_EQ(fixture.callCount(), 0u);

  logIn(7);
  APIUtils::upLoadUserAction("951");
  fixture.settle();
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->path, "/nuvrel/access");
  EXPECT_EQ(call->functionCode, operation::userAction.functionCode);
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}, {"code", "951"}}));
}

TEST_F(DataServiceTest, MailCountAsksTheRecipientArea) {
  Replies replies;
  // The id is passed in and nobody is logged in, so this call does not depend on the session. The
  // count in the reply is text.
  APIUtils::getMailRecordCount("7", replies.replyBlock());
  fixture.settle();
  ASSERT_TRUE(replies.answers.at(0).answered);
  EXPECT_EQ(replies.answers[0].data["count"], "2");
  EXPECT_EQ(fixture.lastCall()->functionCode, operation::parcelCount.functionCode);
}

TEST(ApiAddressTest, SecureAddressesTakeTheSecureBaseAndOthersTheBaseAsConfigured) {
  struct Case {
    const char* apiBase;
    const char* apiSecureBase;
    const char* area;
    const char* secureArea;
  };
  // In the first row the secure base is empty, so the secure address is the plain base with https
  // in place of http, port 8080 kept. In the third a base of its own is set, and its port 2 is
  // used.
  const Case cases[] = {
      {"http://h:8080/p", "", "http://h:8080/p/manage/my?apiVersion=5", "https://h:8080/p/manage/my?apiVersion=5"},
      {"https://h/p", "", "https://h/p/manage/my?apiVersion=5", "https://h/p/manage/my?apiVersion=5"},
      {"http://h:1/p", "https://h:2/p", "http://h:1/p/manage/my?apiVersion=5", "https://h:2/p/manage/my?apiVersion=5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apiBase);
    platform::Config config = platform::Config::defaults();
    config.apiBase = c.apiBase;
    config.apiSecureBase = c.apiSecureBase;
    platform::ScopedConfig scoped(config);
    EXPECT_EQ(ApiAddress::area("my"), c.area);
    EXPECT_EQ(ApiAddress::secureArea("my"), c.secureArea);
  }
}

// Of two ios elements the first wins. One below another element does not count, and a document
// without one, or text that is not XML, gives "0".
TEST(APIUtilsTest, GetVersionReadsTheFirstIosChildOfTheRoot) {
  EXPECT_EQ(APIUtils::getVersion("<v><android>2.0</android><ios>3.2.1</ios><ios>9</ios></v>"), "3.2.1");
  EXPECT_EQ(APIUtils::getVersion("<v><android>2.0</android></v>"), "0");
  EXPECT_EQ(APIUtils::getVersion("<v><a><ios>1</ios></a></v>"), "0");
  EXPECT_EQ(APIUtils::getVersion("not xml"), "0");
}

}  // namespace
}  // namespace nuvrel
