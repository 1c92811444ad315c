/*
 * Runs the member service against a simulated server and checks both directions: what goes out,
 * and what the completions get back. The tests drive time by hand: a call only queues work, so
 * fixture.settle() or fixture.advance() has to run before the recorded call or the captured reply
 * is read. Overrides replace the server's answer for one operation, while the last two tests leave
 * its own handlers in place and follow its state through a contact save and a registration. The
 * logged-in member is session state that the default parameters depend on, so some tests reset it
 * first.
 */
#include "services/member/member_service.h"

#include "core/session/global_utils.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Logs in member 7 for each test, which is why the expected default parameters hold "memberId" as
// the text "7". Tests that need a logged-out client reset the session themselves.
class MemberServiceTest : public ::testing::Test {
 protected:
  // The session sits in a process-wide singleton and outlives the fixture, so it is reset here to
  // keep one test's login from reaching the next.
  void TearDown() override { GlobalUtils::getInstance().resetSession(); }

  sim::Fixture fixture;
  sim::LoggedInMember member{7};
};

// Table test of the outgoing side. The completions are null or left out, so it also shows that a
// request is sent when nobody waits for the reply.
TEST_F(MemberServiceTest, EveryOperationSendsItsCodeAddressAndParameters) {
  MemberContactInfo contact;
  contact.contactName = "林小姐";
  // contactPhone and contactName are set and contactAddress is not, so the save case covers both
  // kinds of field in one request.
  contact.contactPhone = "13900001111";
  // An absent field still goes out, as the empty text.
  struct Case {
    const char* name;
    std::function<void()> send;
    // A reference is enough here because the operations are namespace-level constants that outlive
    // the table.
    const Operation& operation;
    Json params;
  };
  // The three captcha picture cases belong together: no id and an empty id must give identical
  // parameters, and only "cap9" adds the key. The registration cases expect no "memberId" although
  // member 7 is logged in, and the two spellings "ab9k" and "AB9K" show that the captcha text
  // keeps its case.
  const Case cases[] = {
      {"contact check",
       [] { MemberService::checkMemberContactInfo(nullptr); },
       operation::checkContactInfo,
       {{"memberId", "7"}}},
      {"contact read",
       [] { MemberService::getMemberContactInfo(nullptr); },
       operation::contactInfo,
       {{"memberId", "7"}}},
      {"contact save",
       [&] { MemberService::saveMemberContactInfo(contact, nullptr); },
       operation::saveContactInfo,
       {{"memberId", "7"}, {"contactName", "林小姐"}, {"contactPhone", "13900001111"}, {"contactAddress", ""}}},
      {"captcha without id",
       [] { MemberService::getCaptchaImage(std::nullopt, nullptr); },
       operation::captchaImage,
       {{"memberId", "7"}}},
      {"captcha empty id",
       [] { MemberService::getCaptchaImage("", nullptr); },
       operation::captchaImage,
       {{"memberId", "7"}}},
      {"captcha with id",
       [] { MemberService::getCaptchaImage("cap9", nullptr); },
       operation::captchaImage,
       {{"memberId", "7"}, {"captchaId", "cap9"}}},
      {"captcha check, no invitation",
       [] { MemberService::registerCheckCaptcha("ab9k", "cap1", "13912345678", std::nullopt, nullptr); },
       operation::registerCheckCaptcha,
       {{"phoneCode", "13912345678"}, {"checkCode", "ab9k"}, {"captchaId", "cap1"}, {"invitationCode", ""}}},
      {"captcha check, invitation",
       [] { MemberService::registerCheckCaptcha("AB9K", "cap1", "13912345678", "INV8", nullptr); },
       operation::registerCheckCaptcha,
       {{"phoneCode", "13912345678"}, {"checkCode", "AB9K"}, {"captchaId", "cap1"}, {"invitationCode", "INV8"}}},
      {"registration, lower-case password kept",
       [] { MemberService::registerSetPassword("abc123xy", "13912345678", "135790", "101", std::nullopt, nullptr); },
       operation::registerSetPassword,
       {{"phoneCode", "13912345678"},
        {"checkCode", "135790"},
        {"password", "abc123xy"},
        {"areaId", "101"},
        {"invitationCode", ""}}},
      {"SMS code",
       [] { MemberService::sendVerificationCodeToPhone("13912345678"); },
       operation::sendRegisterSmsCode,
       {{"phoneCode", "13912345678"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's count runs on across the table, so each case compares with the count taken
    // just before its own call.
    size_t before = fixture.callCount();
    c.send();
    fixture.settle();
    // This has to be an ASSERT: if nothing was sent, lastCall() would still return the previous
    // case's request and the checks below would judge the wrong one.
    ASSERT_EQ(fixture.callCount(), before + 1);
    auto call = fixture.lastCall();
    EXPECT_EQ(call->path, "/nuvrel" + std::string(c.operation.path));
    EXPECT_EQ(call->functionCode, c.operation.functionCode);
    // Key order matters too: the envelope is byte-identical for identical requests.
    EXPECT_EQ(platform::toCompactJson(call->params), platform::toCompactJson(c.params));
  }
}

TEST_F(MemberServiceTest, ContactOperationsSendNoMemberIdWhenLoggedOut) {
  // With the session gone the default parameters are empty, so the contact check sends {} and the
  // captcha request carries its own key alone.
  GlobalUtils::getInstance().resetSession();
  MemberService::checkMemberContactInfo(nullptr);
  MemberService::getCaptchaImage("cap1", nullptr);
  fixture.settle();
  auto calls = fixture.calls();
  // Exactly two recorded calls also means that setting up the logged-in member sent no request of
  // its own.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].params, Json::object());
  EXPECT_EQ(calls[1].params, (Json{{"captchaId", "cap1"}}));
}

TEST_F(MemberServiceTest, NoReplyGivesTheNetworkErrorStatusAndNothing) {
  // Two ways of failing are mixed: these six operations get an HTTP 500 with a body that is not
  // JSON, while the captcha picture gets no answer at all. Both must end in the same status.
  for (const Operation* memberOperation :
       {&operation::checkContactInfo, &operation::saveContactInfo, &operation::contactInfo,
        &operation::registerCheckCaptcha, &operation::registerSetPassword, &operation::sendRegisterSmsCode}) {
    fixture.override(*memberOperation, sim::Answer::raw(500, "<html>busy</html>"));
  }
  fixture.override(operation::captchaImage, sim::Answer::none());

  std::vector<ResponseStatus> statuses;
  int seconds = 0;
  // The three operations with typed data also check that the data is nothing or null, so a caller
  // can't mistake a failed exchange for an empty model.
  MemberService::checkMemberContactInfo([&](const auto& reply) {
    statuses.push_back(reply.status);
    EXPECT_TRUE(reply.data.isNothing());
  });
  MemberService::getMemberContactInfo([&](const auto& reply) {
    statuses.push_back(reply.status);
    EXPECT_FALSE(reply.data);
  });
  MemberService::getCaptchaImage(std::nullopt, [&](const auto& reply) {
    statuses.push_back(reply.status);
    EXPECT_FALSE(reply.data);
  });
  // The four operations that report only a status share this completion. It captures the list by
  // reference, which holds because time is advanced before the test returns.
  auto keep = [&](const auto& reply) { statuses.push_back(reply.status); };
  MemberService::saveMemberContactInfo(MemberContactInfo(), keep);
  MemberService::registerCheckCaptcha("x", "y", "13912345678", std::nullopt, keep);
  MemberService::registerSetPassword("p", "13912345678", "1", "101", std::nullopt, keep);
  MemberService::sendVerificationCodeToPhone("13912345678", keep);
  // The lost captcha reply (operation::captchaImage) runs into the client's timeout.
  for (; seconds < 11; ++seconds) fixture.advance(1);

  // Seven operations were started, so seven entries mean that each completion ran once. The order
  // is not checked, because the captcha reply arrives only after its timeout.
  ASSERT_EQ(statuses.size(), 7u);
  for (const ResponseStatus& s : statuses) {
    EXPECT_EQ(s.status, "0");
    EXPECT_EQ(s.errorMsg, "网络异常，请稍后再试");
  }
}

// Covers the incoming side: first how "checkResult" is taken from replies of different shapes,
// then how a partial contact is mapped.
TEST_F(MemberServiceTest, RepliesMapOntoStatusAndModels) {
  struct Case {
    const char* name;
    Json reply;
    platform::Value checkResult;
  };
  // A missing "data" and a "data" that is the plain text "0" both give nothing, so that "0" is not
  // mistaken for a checkResult of "0". The refused case shows that data is still handed over when
  // the status is "0", and that a number stays the number 1.
  const Case cases[] = {
      {"no data", {{"status", "1"}, {"errorMsg", ""}}, {}},
      {"data not an object", {{"status", "1"}, {"errorMsg", ""}, {"data", "0"}}, {}},
      {"no contact", {{"status", "1"}, {"errorMsg", ""}, {"data", {{"checkResult", "0"}}}}, "0"},
      {"refused with data", {{"status", "0"}, {"errorMsg", "请先登录"}, {"data", {{"checkResult", 1}}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.override(operation::checkContactInfo, sim::Answer::json(c.reply));
    // The optional tells a completion that never ran from one that ran with nothing as its data.
    std::optional<std::pair<ResponseStatus, platform::Value>> got;
    MemberService::checkMemberContactInfo([&](const auto& reply) { got.emplace(reply.status, reply.data); });
    fixture.settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->first.status, platform::Value::member(c.reply, "status").text());
    EXPECT_EQ(got->first.errorMsg, platform::Value::member(c.reply, "errorMsg").text());
    EXPECT_EQ(got->second, c.checkResult);
  }

  // A contact whose phone is missing keeps that field nothing.
  fixture.override(operation::contactInfo,
                   sim::Answer::ok(Json{{"contactName", "王先生"}, {"contactAddress", "2号楼"}, {"extra", "x"}}));
  std::shared_ptr<MemberContactInfo> contact;
  MemberService::getMemberContactInfo([&](const auto& reply) { contact = reply.data; });
  fixture.settle();
  ASSERT_TRUE(contact);
  EXPECT_EQ(contact->contactName.text(), "王先生");
  // A missing key must stay nothing rather than become an empty text, and the unknown key "extra"
  // is ignored.
  EXPECT_TRUE(contact->contactPhone.isNothing());
  EXPECT_EQ(contact->contactAddress.text(), "2号楼");
}

// The expected checks are "1", "0", "1": member 7 starts with a contact, loses it when the state
// is edited, and has one again after the save.
TEST_F(MemberServiceTest, ContactRoundTripsThroughTheStandIn) {
  std::vector<std::string> checks;
  auto check = [&] {
    MemberService::checkMemberContactInfo([&](const auto& reply) { checks.push_back(reply.data.text()); });
    fixture.settle();
  };
  check();
  // Removes the contact directly in the server's state, since the service has no operation for
  // deleting one.
  fixture.server().withState([](sim::State& state) { sim::findMember(state, "7")->erase("contact"); });
  check();

  MemberContactInfo contact;
  contact.contactName = "林小姐";
  contact.contactPhone = "13900001111";
  contact.contactAddress = "锦绣路1号";
  ResponseStatus saved;
  MemberService::saveMemberContactInfo(contact, [&](const auto& reply) { saved = reply.status; });
  fixture.settle();
  EXPECT_TRUE(saved.isSuccessful());
  check();
  EXPECT_EQ(checks, (std::vector<std::string>{"1", "0", "1"}));

  std::shared_ptr<MemberContactInfo> read;
  MemberService::getMemberContactInfo([&](const auto& reply) { read = reply.data; });
  fixture.settle();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->contactAddress.text(), "锦绣路1号");
}

// Follows the registration in the order the server needs: picture, captcha check, SMS code, final
// registration. The captcha check and the registration are each tried with a wrong value first,
// which shows that a failed attempt doesn't use up the captcha or the code.
TEST_F(MemberServiceTest, RegistrationStepsAgainstTheStandIn) {
  GlobalUtils::getInstance().resetSession();
  std::shared_ptr<CaptchModel> captcha;
  MemberService::getCaptchaImage(std::nullopt, [&](const auto& reply) { captcha = reply.data; });
  fixture.settle();
  ASSERT_TRUE(captcha);
  EXPECT_FALSE(captcha->imgUrl.isEmpty());
  // The check must name the picture it answers, so the id from this reply goes into both attempts
  // below.
  std::string id = captcha->captchaId.text();

  std::vector<ResponseStatus> statuses;
  auto keep = [&](const auto& reply) { statuses.push_back(reply.status); };
  MemberService::registerCheckCaptcha("XXXX", id, "13912345678", std::nullopt, keep);
  MemberService::registerCheckCaptcha("2468", id, "13912345678", std::nullopt, keep);
  MemberService::sendVerificationCodeToPhone("13912345678");
  fixture.settle();
  // The code never appears in a reply, so it is read from the server's state. The settle() before
  // this line is needed, because the code exists only once the SMS request has been handled.
  std::string code = fixture.server().stateCopy()["smsCodes"]["13912345678"];
  MemberService::registerSetPassword("secret12", "13912345678", "000000", "102", std::nullopt, keep);
  MemberService::registerSetPassword("secret12", "13912345678", code, "102", std::nullopt, keep);
  fixture.settle();
  // Four statuses in sending order: wrong captcha, right captcha, wrong SMS code, right SMS code.
  // The SMS request itself adds none, as it was sent without a completion.
  ASSERT_EQ(statuses.size(), 4u);
  EXPECT_EQ(statuses[0].errorMsg, "图片验证码错误");
  EXPECT_TRUE(statuses[1].isSuccessful());
  EXPECT_TRUE(statuses[2].isFailed());
  EXPECT_TRUE(statuses[3].isSuccessful());

  Json state = fixture.server().stateCopy();
  // A new member is appended, so the last entry is the one just registered. Its community list is
  // keyed by member id and must start with the community chosen as "102".
  const Json& created = state["members"].back();
  EXPECT_EQ(created["memberPhone"], "13912345678");
  EXPECT_EQ(created["pwd"], "secret12");
  EXPECT_EQ(state["communities"][created["memberId"].get<std::string>()][0]["areaName"], "翠湖苑");
}

}  // namespace
}  // namespace nuvrel
