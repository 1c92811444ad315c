/*
 * Checks how replies fill the address models, how coordinates convert between map systems, and
 * when the location service starts, stops and reports. The model and conversion tests call plain
 * functions. The location tests share a fixture that puts recording kits in place of the
 * platform's and resets the shared Location instance around each test. They feed fixes, errors and
 * authorisation changes through the kit, let the main loop run, and then read the collected
 * callbacks.
 */
#include "member/address/address_models.h"
#include "member/address/location.h"

#include "platform/base/main_loop.h"
#include "platform/kits/kits.h"
#include "platform/kits/recording_kits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nuvrel {
namespace {

using platform::Json;

TEST(AddressModels, FillOnlyTheMappedFields) {
  // The reply carries a value for each of the six fields, so the two that stay empty below prove
  // that unmapped keys are dropped.
  auto area = BaseModel::initWithDataDic<Area>(
      {{"areaId", 105}, {"areaName", "1号院"}, {"zhName", "一号院"}, {"districtId", 310115},
       {"sortLetters", "Y"}, {"communityId", 9}});
  EXPECT_EQ(area->areaId.text(), "105");
  EXPECT_EQ(area->areaName.text(), "1号院");
  EXPECT_EQ(area->zhName.text(), "一号院");
  EXPECT_EQ(area->districtId.text(), "310115");
  EXPECT_TRUE(area->sortLetters.isNothing());
  EXPECT_TRUE(area->communityId.isNothing());

  auto city = BaseModel::initWithDataDic<City>({{"cityId", 310100}, {"cityName", "上海市"}, {"provinceId", 310000}});
  EXPECT_EQ(city->cityId.text(), "310100");
  EXPECT_EQ(city->provinceId.text(), "310000");

  // Without a field map every key of the same name fills.
  auto community = BaseModel::initWithDataDic<Community>({{"id", 3}, {"name", "翠湖苑"}, {"districtId", 7}});
  EXPECT_EQ(community->id.text(), "3");
  EXPECT_EQ(community->name.text(), "翠湖苑");
}

TEST(AddressModels, ResultKeysFollowTheLevelsPresent) {
  // Stands for a walk opened at the district level, which has no province or city to report.
  AddressResult fromDistrict;
  fromDistrict.district = std::make_shared<District>();
  fromDistrict.area = std::make_shared<Area>();
  EXPECT_EQ(fromDistrict.keys(), (std::vector<std::string>{"District", "Area"}));
}

struct Place {
  double lat, lon;
};

TEST(LocationConversions, WgsToGcjShiftsInsideChinaOnly) {
  // A point in central Beijing moves by some hundreds of metres north-east.
  auto gcj = Location::transformFromWGSToGCJ({39.9087, 116.3975});
  // The tolerance is well below the shift itself: latitude moves by about 0.0014 degrees against
  // 0.0003 allowed, so an unchanged point would fail.
  EXPECT_NEAR(gcj.latitude, 39.9101, 3e-4);
  EXPECT_NEAR(gcj.longitude, 116.4037, 3e-4);

  // Each point breaks one bound of the box: too far west, east, south and north in turn. The
  // comparison is exact because such points must come back untouched.
  for (Place outside : {Place{51.5, -0.12}, Place{35.68, 139.77}, Place{0.5, 100.0}, Place{56.0, 100.0}}) {
    auto same = Location::transformFromWGSToGCJ({outside.lat, outside.lon});
    EXPECT_EQ(same.latitude, outside.lat);
    EXPECT_EQ(same.longitude, outside.lon);
  }
  // Pins the western bound between 72.0 and 72.01 degrees, with 72.0 itself outside.
  EXPECT_TRUE(Location::isLocationOutOfChina({30.0, 72.0}));
  EXPECT_FALSE(Location::isLocationOutOfChina({30.0, 72.01}));
}

TEST(LocationConversions, BaiduAndGcjRoundTrip) {
  for (Place p : {Place{39.9101, 116.4037}, Place{31.2304, 121.4737}, Place{22.5431, 114.0579}}) {
    auto bd = Location::GCJToBD({p.lat, p.lon});
    // BD-09 lies some hundreds of metres further north-east.
    EXPECT_GT(bd.latitude - p.lat, 0.003);
    EXPECT_GT(bd.longitude - p.lon, 0.005);
    auto back = Location::BDToGCJ(bd);
    // The way back is approximate, so about two metres of error are allowed. That is far less than
    // the 0.003 degrees gained on the way out, so a conversion that did nothing would fail.
    EXPECT_NEAR(back.latitude, p.lat, 2e-5);
    EXPECT_NEAR(back.longitude, p.lon, 2e-5);
  }
}

class LocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    kits_ = platform::kits::installRecordingKits();
    // Location is one shared instance that outlives a test, so callbacks and state from the
    // previous one have to be cleared here.
    Location::sharedInstance().resetForTesting();
  }
  void TearDown() override {
    // Reset while the recording kits are still installed, before the platform's defaults return.
    Location::sharedInstance().resetForTesting();
    platform::kits::Kits::reset();
  }
  void start() {
    Location::sharedInstance().start([this](const platform::kits::LocationFix& fix) { fixes.push_back(fix); },
                                     [this](const std::optional<platform::kits::LocationError>& e) {
                                       // A failure without an error is recorded as 0, which keeps
                                       // it apart from the kit error 17 used below.
                                       failures.push_back(e ? e->code : 0);
                                     });
  }
  // Runs the work already due on the main loop without moving the manual clock forward.
  void settle() { platform::MainLoop::main().advance(0); }

  platform::kits::RecordingKits kits_;
  std::vector<platform::kits::LocationFix> fixes;
  std::vector<int> failures;
};

TEST_F(LocationTest, TakesTheFirstFixCloserThan120MetresAndStops) {
  start();
  ASSERT_TRUE(kits_.location->updating());
  EXPECT_FALSE(Location::sharedInstance().isAvailable());
  // Negative and zero accuracies are rejected as well as large ones, and 120 itself is too coarse
  // because the limit is strict. None of them ends the search.
  for (double accuracy : {-1.0, 0.0, 120.0, 500.0}) {
    kits_.location->deliverFix({{31.2, 121.4}, accuracy, 0});
    settle();
  }
  EXPECT_TRUE(fixes.empty());
  EXPECT_TRUE(kits_.location->updating());
  kits_.location->deliverFix({{31.2, 121.4}, 65.0, 0});
  settle();
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes[0].horizontalAccuracy, 65.0);
  EXPECT_FALSE(kits_.location->updating());
}

TEST_F(LocationTest, FailsWithNothingWhenSwitchedOffOrDeniedAndWithTheErrorOtherwise) {
  kits_.location->setServicesEnabled(false);
  start();
  // No settle is needed: with services off, start reports the failure before it returns.
  EXPECT_EQ(failures, std::vector<int>{0});
  EXPECT_FALSE(kits_.location->updating());

  kits_.location->setServicesEnabled(true);
  start();
  kits_.location->changeAuthorization(platform::kits::LocationAuthorization::Denied);
  settle();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
  kits_.location->fail({17, "lost"});
  settle();
  // The kit's own error keeps its code and also stops the updates, which sets up the restart
  // below.
  EXPECT_EQ(failures, (std::vector<int>{0, 0, 17}));
  EXPECT_FALSE(kits_.location->updating());
  // An authorisation granted later starts updating again.
  kits_.location->changeAuthorization(platform::kits::LocationAuthorization::AuthorizedWhenInUse);
  settle();
  EXPECT_TRUE(kits_.location->updating());
}

}  // namespace
}  // namespace nuvrel
