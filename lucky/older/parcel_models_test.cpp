/*
 * Builds parcel records from small JSON replies and checks what lands in their fields, the derived
 * ones above all. A courier's rating is checked after a reply, after a setter call and after an
 * archive round trip; an address height is checked under several system versions. The table-driven
 * tests put each reply in the trace, so a failing case shows its own input.
 */
#include "lucky/older/parcel_models.h"

#include "platform/base/main_loop.h"
#include "platform/store/device_profile.h"
#include "platform/store/keyed_archive.h"

#include <gtest/gtest.h>

#include <optional>

namespace nuvrel {
namespace {

using platform::Json;

class ParcelModelsTest : public ::testing::Test {
 protected:
  // Puts the main loop on a new manual clock before each test, so the tests share no clock.
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
};

TEST_F(ParcelModelsTest, CourierLevelFollowsTheCountInHalfSteps) {
  struct Case {
    std::optional<Json> count;  // nothing: no "count" in the reply
    double level;
  };
  // The counts sit on both sides of the steps: 250 still rates 2.0 and 251 already 2.5, anything
  // below 100 stays at 0.5, and 500 and up stops at 5.0. A count sent as text is rated like a
  // number, while null and a missing key both leave 0.5.
  const Case cases[] = {
      {Json(99), 0.5},     {Json(100), 1.0},    {Json(150), 1.0},    {Json(151), 1.5},
      {Json(199), 1.5},    {Json(250), 2.0},    {Json(251), 2.5},    {Json(450), 4.0},
      {Json(499), 4.5},    {Json(500), 5.0},    {Json(10000), 5.0},  {Json("351"), 3.5},
      {Json(-4), 0.5},     {Json(), 0.5},       {std::nullopt, 0.5},
  };
  for (const Case& c : cases) {
    Json reply = {{"courierName", "王师傅"}};
    if (c.count) reply["count"] = *c.count;
    SCOPED_TRACE(reply.dump());
    auto courier = BaseModel::initWithDataDic<CourierPutCount>(reply);
    EXPECT_DOUBLE_EQ(courier->level, c.level);
  }
  // Setting the count from code rates it too.
  CourierPutCount courier;
  courier.setCount(platform::Value(int64_t{320}));
  EXPECT_DOUBLE_EQ(courier.level, 3.0);
}

TEST_F(ParcelModelsTest, AnArchivedCourierRatesItsCountAgainWhenRead) {
  auto courier = BaseModel::initWithDataDic<CourierPutCount>(
      Json{{"count", 260}, {"headImage", "/upload/courier/3.png"}, {"courierPhone", 13900001111LL}});
  ASSERT_DOUBLE_EQ(courier->level, 2.5);
  auto restored =
      platform::KeyedUnarchiver::unarchiveObject<CourierPutCount>(platform::KeyedArchiver::archivedData(*courier));
  // A fatal check, because the lines below dereference the restored record.
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->count().intValue(), 260);
  EXPECT_DOUBLE_EQ(restored->level, 2.5);
  EXPECT_TRUE(restored->courierPhone.isNumber());
  EXPECT_EQ(restored->headImage.text(), "/upload/courier/3.png");
}

// The longer address has 24 wide characters, so it wraps to two lines of at most 15 and takes 2 x
// 17.5 = 35 points.
TEST_F(ParcelModelsTest, AddressHeightIsTheWrappedAddressInFont14) {
  struct Case {
    const char* version;
    std::optional<Json> address;  // nothing: no "cabinetAddress" in the reply
    double height;
  };
  // A 320-point screen leaves 210 points: 15 wide characters a line, 17.5 points each.
  const Case cases[] = {
      {"9.3", Json("3号楼快递柜"), 17.5},
      {"9.3", Json("上海市浦东新区锦绣路一号锦绣花园三号楼东侧快递柜"), 35},
      {"7.0", Json("3号楼快递柜"), 18},  // rounded up on that system only
      {"7.1", Json("3号楼快递柜"), 17.5},
      {"9.3", std::nullopt, 0},
      {"9.3", Json(), 0},
  };
  for (const Case& c : cases) {
    auto profile = platform::DeviceProfile::phone320x568();
    profile.systemVersion = c.version;
    // The profile must be in force before the record is built, since the height is computed when
    // the address is set.
    platform::ScopedDeviceProfile scoped(profile);
    Json reply = {{"trackingNo", "SF1001"}, {"slaveId", 2}, {"status", 3}};
    if (c.address) reply["cabinetAddress"] = *c.address;
    SCOPED_TRACE(reply.dump() + " on " + c.version);
    auto parcel = BaseModel::initWithDataDic<MailCourier>(reply);
    EXPECT_DOUBLE_EQ(parcel->addrHeight, c.height);
    EXPECT_EQ(parcel->slaveId.intValue(), 2);
    EXPECT_TRUE(parcel->status.isNumber());
  }
}

TEST_F(ParcelModelsTest, RecordsFillOnlyTheirMappedFields) {
  auto history = BaseModel::initWithDataDic<CabinetHistoryCount>(Json{
      {"gotCount", 12}, {"totalCount", 40}, {"cabinetId", 9}, {"labelId", "L-9"}, {"cabinetAddress", "3号楼"}});
  EXPECT_EQ(history->gotCount.intValue(), 12);
  EXPECT_EQ(history->totalCount.intValue(), 40);
  // The reply carries these three keys on purpose: without them the checks would pass even if the
  // fields were mapped.
  EXPECT_TRUE(history->cabinetId.isNothing());
  EXPECT_TRUE(history->labelId.isNothing());
  EXPECT_TRUE(history->cabinetAddress.isNothing());

  // The recipient's overdue days stay text; the courier's identity leaves the member record to code.
  auto parcel = BaseModel::initWithDataDic<MailRecipient>(
      Json{{"overdueDays", "2"}, {"cellType", 1}, {"cabinetAddress", "5号楼快递柜"}});
  EXPECT_TRUE(parcel->overdueDays.isString());
  EXPECT_EQ(parcel->cabinetAddress.text(), "5号楼快递柜");
  auto courier = BaseModel::initWithDataDic<CourierInfo>(
      Json{{"name", "王师傅"}, {"memberId", 88}, {"member", {{"memberId", 88}}}});
  EXPECT_EQ(courier->name.text(), "王师傅");
  EXPECT_EQ(courier->memberId.intValue(), 88);
  // The nested "member" object in the reply must not create a member record.
  EXPECT_EQ(courier->member, nullptr);
}

}  // namespace
}  // namespace nuvrel
