/*
 * Checks the message and help handlers by posting calls through the fixture and reading the
 * replies. The first test is one running story on member 7's four demo messages: paging, opening a
 * payload, marking one read, deleting another. Its later expectations depend on the earlier steps.
 */
#include "core/net/my_encrypt.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

TEST(MessageHandlers, PagesMarksReadAndDeletes) {
  Fixture fixture;
  auto page =
      fixture.post(nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "3"}, {"pageNumber", "1"}});
  ASSERT_TRUE(page.is_object());
  // Four messages at three to a page leave one for page 2; page numbers start at 1.
  ASSERT_EQ(page["data"].size(), 3u);
  EXPECT_EQ(page["data"][0]["isRead"], "0");
  auto rest =
      fixture.post(nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "3"}, {"pageNumber", "2"}});
  ASSERT_TRUE(rest.is_object());
  EXPECT_EQ(rest["data"].size(), 1u);

  // The payload of the first message opens as the push a phone would get.
  auto payload = nuvrel::MyEncrypt::decryptUseDES(page["data"][0]["parameter"].get<std::string>(),
                                                  platform::Config::current().requestKey);
  ASSERT_TRUE(payload);
  EXPECT_EQ(platform::parseJson(*payload).value()["type"], 500);

  // The replies to these two calls are not looked at; the list fetched next shows their effect.
  fixture.post(nuvrel::operation::readMessage, {{"memberId", "7"}, {"id", "5001"}});
  fixture.post(nuvrel::operation::deleteMessage, {{"memberId", "7"}, {"id", "5002"}});
  auto after =
      fixture.post(nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "1"}});
  ASSERT_TRUE(after.is_object());
  ASSERT_EQ(after["data"].size(), 3u);
  EXPECT_EQ(after["data"][0]["isRead"], "1");
  // With 5002 gone, 5003 has moved up from index 2 to 1.
  EXPECT_EQ(after["data"][1]["id"], "5003");

  auto stranger =
      fixture.post(nuvrel::operation::messageList, {{"memberId", "99"}, {"pageSize", "10"}, {"pageNumber", "1"}});
  ASSERT_TRUE(stranger.is_object());
  EXPECT_EQ(stranger["status"], "0");
}

TEST(MessageHandlers, HelpTextsCarryTheHotline) {
  Fixture fixture;
  // Sent without a memberId, since this call must work for someone not logged in.
  auto help = fixture.post(nuvrel::operation::customerHelp, Json::object());
  ASSERT_TRUE(help.is_object());
  EXPECT_EQ(help["status"], "1");
  EXPECT_EQ(help["data"]["tel"], "400-820-1234");
}

}  // namespace
}  // namespace sim
