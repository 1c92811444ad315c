/*
 * Exercises the nickname, wallet, coin and head picture handlers from the client's side and checks
 * the replies. The first test posts its calls through the fixture; the second sends a multipart
 * form through the shared HTTP client and deciphers the reply itself. Both lean on member 7 being
 * in the demo state and member 99 being absent.
 */
#include "core/net/envelope.h"
#include "platform/net/http_client.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

TEST(MeHandlers, NicknameWalletAndCoins) {
  Fixture fixture;
  EXPECT_EQ(fixture.post(nuvrel::operation::changeNickName, {{"memberId", "7"}, {"nickName", "阿林"}})["status"], "1");
  EXPECT_EQ(fixture.post(nuvrel::operation::personalInfo, {{"memberId", "7"}})["data"]["nickNane"], "阿林");
  EXPECT_EQ(fixture.post(nuvrel::operation::walletBalance, {{"memberId", "7"}})["data"]["sumMoney"], "128.50");
  EXPECT_EQ(fixture.post(nuvrel::operation::coinTotal, {{"memberId", "7"}})["data"]["totalScore"], "260");
  EXPECT_EQ(fixture.post(nuvrel::operation::coinTotal, {{"memberId", "99"}})["status"], "0");
}

TEST(MeHandlers, HeadPictureUploadTakesTheFilePart) {
  Fixture fixture;
  auto upload = [&](const std::string& memberId, const std::string& bytes) {
    Json reply;
    platform::HttpRequest request;
    request.method = "POST";
    request.url = platform::Config::current().apiBase + "/manage/upload/headImage?apiVersion=5";
    request.form = {platform::HttpFormPart::field("memberId", memberId),
                    platform::HttpFormPart::file("file", memberId + ".png", "image/png", bytes)};
    platform::HttpClient::shared()->send(request, [&](const platform::HttpResult& r) {
      if (r.ok()) reply = nuvrel::decipherJson(r.reply.body).value_or(Json());
    });
    // The send callback fills the local reply by reference, so the exchange has to settle before
    // reply is returned.
    fixture.settle();
    return reply;
  };
  std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "rest";
  Json ok = upload("7", jpeg);
  EXPECT_EQ(ok["status"], "1");
  // The path ends in the count of stored uploads plus one: none so far, hence 7-1.
  EXPECT_EQ(ok["data"]["headImage"], "/upload/head/7-1.jpg");
  EXPECT_EQ(upload("7", "not a picture")["status"], "0");
  EXPECT_EQ(upload("99", jpeg)["status"], "0");
}

}  // namespace
}  // namespace sim
