/*
 * Drives the registration, SMS, password, number and picture handlers through a Fixture and checks
 * what a client would receive. The picture test goes through the shared HTTP client, the others
 * post catalogue operations. The account test is one long sequence in which later calls depend on
 * the passwords and numbers that earlier ones left behind.
 */
#include "platform/base/value.h"
#include "platform/net/http_client.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

TEST(RegistrationHandlers, CaptchaAndDemoPicturesAreServedAndOtherPathsAreNot) {
  Fixture fixture;
  // The callback writes into a local by reference, so settle() has to deliver the reply before the
  // lambda returns.
  auto fetch = [&](const std::string& path) {
    platform::HttpResult result;
    platform::HttpClient::shared()->get(platform::Config::current().apiBase + path, {},
                                        [&](const platform::HttpResult& r) { result = r; });
    fixture.settle();
    return result;
  };
  platform::HttpResult captcha = fetch("/upload/captcha/cap1.png");
  EXPECT_EQ(captcha.reply.status, 200);
  // The first eight bytes are the PNG signature. The length is passed explicitly so that exactly
  // those eight are compared.
  EXPECT_EQ(captcha.reply.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // Any other demo picture is drawn from its path: a PNG, not the captcha.
  platform::HttpResult ad = fetch("/upload/ads/1.png");
  EXPECT_EQ(ad.reply.status, 200);
  EXPECT_EQ(ad.reply.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_NE(ad.reply.body, captcha.reply.body);
  // Two paths must give two pictures, which a single fixed image for the whole folder would fail.
  EXPECT_NE(fetch("/upload/ads/2.png").reply.body, ad.reply.body);
  // The name ends in ".png" and so reaches the picture handler, but the path lacks "/upload/".
  EXPECT_EQ(fetch("/other/cap1.png").reply.status, 404);
}

// The cases can share one server because asking for a code registers nobody: 13900001111 is still
// unknown when the "resetPwd" case needs it to be.
TEST(RegistrationHandlers, SmsCodeVerdicts) {
  Fixture fixture;
  struct Case {
    Json params;
    std::string checkResult;
    std::string message;
  } cases[] = {
      {{{"phoneCode", "13900001111"}, {"type", "register"}, {"captchaId", "c1"}, {"captchaValue", "2468"}}, "1", ""},
      {{{"phoneCode", "13900001111"}, {"type", "register"}}, "0", "请输入图片验证码"},
      {{{"phoneCode", "13900001111"}, {"type", "register"}, {"captchaId", "c1"}, {"captchaValue", "1"}},
       "0", "图片验证码错误"},
      {{{"phoneCode", kDemoPhone}, {"type", "register"}, {"captchaId", "c1"}, {"captchaValue", "2468"}},
       "0", "该手机号已注册"},
      {{{"phoneCode", "13900001111"}, {"type", "resetPwd"}, {"captchaId", "c1"}, {"captchaValue", "2468"}},
       "0", "该手机号尚未注册"},
      {{{"phoneCode", kDemoPhone}, {"type", "resetPwd"}, {"captchaId", "c1"}, {"captchaValue", "2468"}}, "1", ""},
  };
  for (const Case& c : cases) {
    Json reply = fixture.post(nuvrel::operation::sendSmsCode, c.params);
    // Adds the parameters to the failure messages of the expectations below, since the cases share
    // the same lines.
    SCOPED_TRACE(c.params.dump());
    EXPECT_EQ(reply["status"], "1");
    EXPECT_EQ(reply["data"]["checkResult"], c.checkResult);
    EXPECT_EQ(reply["data"]["errorMsg"], c.message);
  }
}

// The demo member's password goes to NEW111 and then NEW222, and its number to 13700002222, so the
// steps cannot be reordered.
TEST(RegistrationHandlers, RegisterResetChangeAndNewNumber) {
  Fixture fixture;
  // The refused attempt must leave the number free, or the same registration with the right code
  // would fail next.
  EXPECT_EQ(
      fixture.post(nuvrel::operation::registerMember,
           {{"phoneCode", "13900001111"}, {"pwd", "QWE123"}, {"areaId", "101"}, {"checkCode", "000000"}})["status"],
      "0");
  EXPECT_EQ(
      fixture.post(nuvrel::operation::registerMember,
           {{"phoneCode", "13900001111"}, {"pwd", "QWE123"}, {"areaId", "101"}, {"checkCode", kDemoSmsCode}})["status"],
      "1");
  // The new member logs in with what it registered and has its community.
  Json login = fixture.post(nuvrel::operation::login, {{"phoneCode", "13900001111"}, {"pwd", "QWE123"}});
  EXPECT_EQ(login["status"], "1");
  // The server picks the id, so the test takes it from the login reply and uses it as the key into
  // "communities".
  std::string id = platform::Value::member(login["data"], "memberId").text();
  EXPECT_EQ(fixture.server().stateCopy()["communities"][id][0]["areaId"], "101");

  // Reset by SMS code, then a change with the old password.
  EXPECT_EQ(fixture.post(nuvrel::operation::changePassword,
                 {{"phoneCode", kDemoPhone}, {"pwd", ""}, {"newPwd", "NEW111"}, {"checkCode", kDemoSmsCode}})["status"],
            "1");
  // With "memberId" present the old password is what counts. The refusal must leave NEW111 in
  // force, which the next call relies on.
  EXPECT_EQ(fixture.post(nuvrel::operation::changePassword,
                 {{"phoneCode", kDemoPhone},
                  {"pwd", "WRONG1"},
                  {"newPwd", "NEW222"},
                  {"memberId", kDemoMemberId}})["errorMsg"],
            "原密码错误");
  EXPECT_EQ(
      fixture.post(nuvrel::operation::changePassword,
           {{"phoneCode", kDemoPhone}, {"pwd", "NEW111"}, {"newPwd", "NEW222"}, {"memberId", kDemoMemberId}})["status"],
      "1");

  // A new number needs the password and a free number.
  EXPECT_EQ(fixture.post(nuvrel::operation::changePhone,
                 {{"phoneCode", kDemoPhone},
                  {"newPhoneCode", "13900001111"},
                  {"pwd", "NEW222"},
                  {"checkCode", kDemoSmsCode}})["errorMsg"],
            "该手机号已注册");
  // The refusal before this changed nothing, so the old number still finds the member.
  EXPECT_EQ(fixture.post(nuvrel::operation::changePhone,
                 {{"phoneCode", kDemoPhone},
                  {"newPhoneCode", "13700002222"},
                  {"pwd", "NEW222"},
                  {"checkCode", kDemoSmsCode}})["status"],
            "1");
  // Logging in with the new number shows that the record moved and kept its password.
  EXPECT_EQ(fixture.post(nuvrel::operation::login, {{"phoneCode", "13700002222"}, {"pwd", "NEW222"}})["status"], "1");
}

}  // namespace
}  // namespace sim
