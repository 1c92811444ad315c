/*
 * Runs HomePageService against the simulated backend and checks both sides of each request: the
 * parameters that went out and the status and data that came back. The callbacks write into local
 * variables, so the fixture must be settled before those are read. Screen size and login are
 * scoped objects, which hold for as long as the object lives. The tests cover the resolution
 * parameter, the stored reply for a lost exchange, and the mapping of the lucky-draw entrance.
 */
#include "services/home/home_page_service.h"

#include "core/session/global_utils.h"
#include "platform/store/device_profile.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace nuvrel {
namespace {

using platform::Json;

// Width and height both count: 320x400 still sends "1" like 320x480, while 414x812 sends ""
// although 414x736 sends "4". With "" the key is still sent and the reply still brings a picture.
TEST(HomePageServiceTest, StartPictureResolutionFollowsTheScreen) {
  struct Case {
    platform::DeviceProfile device;
    const char* resolution;
  };
  platform::DeviceProfile tallPhone = platform::DeviceProfile::phone414x736();
  tallPhone.height = 812;
  platform::DeviceProfile shortPhone = platform::DeviceProfile::phone320x480();
  shortPhone.height = 400;
  const Case cases[] = {
      {platform::DeviceProfile::phone320x480(), "1"}, {shortPhone, "1"},
      {platform::DeviceProfile::phone320x568(), "2"}, {platform::DeviceProfile::phone375x667(), "3"},
      {platform::DeviceProfile::phone414x736(), "4"}, {platform::DeviceProfile::tablet768x1024(), ""},
      {tallPhone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.height);
    // A new fixture per case, so lastCall() can't return the call of the case before.
    sim::Fixture fixture;
    platform::ScopedDeviceProfile device(c.device);
    std::optional<std::string> picUrl;
    ResponseStatus status;
    HomePageService::getStartAdvImgUrl([&](const auto& reply) {
      status = reply.status;
      picUrl = reply.data;
    });
    fixture.settle();
    auto call = fixture.lastCall();
    // Asserted, not just expected, because the next lines dereference the call.
    ASSERT_TRUE(call);
    EXPECT_EQ(call->path, "/nuvrel/manage/homePage");
    EXPECT_EQ(call->functionCode, operation::startAdvert.functionCode);
    EXPECT_EQ(call->params, (Json{{"resolution", c.resolution}}));
    EXPECT_TRUE(status.isSuccessful());
    EXPECT_TRUE(picUrl);
  }
}

// The steps build on each other: the first good reply is what the lost one falls back on, and each
// override stays until the next replaces it.
TEST(HomePageServiceTest, StartPictureRepliesOfEveryShapeAndTheCache) {
  sim::Fixture fixture;
  platform::ScopedDeviceProfile device(platform::DeviceProfile::phone375x667());
  // The resolution goes out without "memberId", even for a logged-in member.
  std::optional<sim::LoggedInMember> member(std::in_place, 7);

  // One request from start to end. The lost replies below are read only after the extra advance,
  // and the size check holds every request to exactly one callback.
  auto ask = [&] {
    std::vector<std::pair<ResponseStatus, std::optional<std::string>>> got;
    HomePageService::getStartAdvImgUrl([&](const auto& reply) { got.push_back({reply.status, reply.data}); });
    fixture.settle();
    fixture.advance(10);
    EXPECT_EQ(got.size(), 1u);
    // A failed EXPECT does not leave the lambda, so an empty list must not be indexed here.
    return got.empty() ? std::make_pair(ResponseStatus(), std::optional<std::string>()) : got[0];
  };

  auto [status, url] = ask();
  EXPECT_EQ(url, std::optional<std::string>("/upload/start/375x667.png"));
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"resolution", "3"}}));

  // The reply cache is on: a lost reply gives the stored picture.
  fixture.override(operation::startAdvert, sim::Answer::none());
  std::tie(status, url) = ask();
  EXPECT_TRUE(status.isSuccessful());
  EXPECT_EQ(url, std::optional<std::string>("/upload/start/375x667.png"));

  // A passing status without the picture's key is a success with no address, not an error, and the
  // stored picture does not stand in for it.
  fixture.override(operation::startAdvert, sim::Answer::ok(Json{{"other", "x"}}));
  std::tie(status, url) = ask();
  EXPECT_TRUE(status.isSuccessful());
  EXPECT_FALSE(url);

  // A refusal is an answer too: its own status and message arrive, not the stored picture.
  fixture.override(operation::startAdvert, sim::Answer::refuse("暂无广告"));
  std::tie(status, url) = ask();
  EXPECT_EQ(status.status, "0");
  EXPECT_EQ(status.errorMsg, "暂无广告");
  EXPECT_FALSE(url);
  // The optional lets the login end in mid-test while the fixture lives on.
  member.reset();

  // Logged out there is no stored reply in the "Login" file: network error.
  fixture.override(operation::startAdvert, sim::Answer::none());
  std::tie(status, url) = ask();
  EXPECT_EQ(status.errorMsg, "网络异常，请稍后再试");
  EXPECT_FALSE(url);
}

// The status stays successful in all four cases, so a missing entrance shows only as a null model.
TEST(HomePageServiceTest, LuckyDrawEntranceMapsLuckyDrawInsideData) {
  sim::Fixture fixture;
  struct Case {
    const char* name;
    std::optional<Json> data;
    bool model;
  };
  const Case cases[] = {
      {"draw", Json{{"luckyDraw", {{"status", "1"}, {"luckyDrawId", 31}, {"leftTime", "-1"}}}}, true},
      {"no luckyDraw", Json::object(), false},
      {"null luckyDraw", Json{{"luckyDraw", nullptr}}, false},
      {"no data", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.override(operation::luckyDrawEntrance, sim::Answer::ok(c.data));
    std::shared_ptr<LuckyDrawModel> model;
    ResponseStatus status;
    HomePageService::getLuckDrawData(Json("101"), [&](const auto& reply) {
      status = reply.status;
      model = reply.data;
    });
    fixture.settle();
    EXPECT_EQ(fixture.lastCall()->params, (Json{{"areaId", "101"}}));
    EXPECT_TRUE(status.isSuccessful());
    ASSERT_EQ(model != nullptr, c.model);
    if (model) {
      // The id was sent as the number 31 and reads back as the text "31".
      EXPECT_EQ(model->luckyDrawId.text(), "31");
      EXPECT_EQ(model->leftTime.text(), "-1");
    }
  }
}

}  // namespace
}  // namespace nuvrel
