/*
 * Takes the session models through fill, archive and restore, and checks which fields survive. The
 * tests mostly build a model from a JSON text, compare the keys its archive holds, then unarchive
 * the bytes into a new object. They tell the null marker apart from a value that was not given,
 * and check that numbers come back as numbers.
 */
#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/model/shop_login_info.h"
#include "core/model/shop_type.h"

#include "platform/base/main_loop.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

Json parseReply(const char* text) { return platform::parseJson(text).value(); }

// The keys an archive of `object` holds, in order.
std::vector<std::string> archivedKeys(const platform::Archivable& object) {
  // Walks the archive's own nesting down to the root object's fields, so a change of that layout
  // breaks this helper even when the models are unchanged.
  auto root = platform::parseJson(platform::KeyedArchiver::archivedData(object)).value();
  std::vector<std::string> keys;
  for (auto it = root["fields"]["root"]["o"]["fields"].begin(); it != root["fields"]["root"]["o"]["fields"].end(); ++it) {
    keys.push_back(it.key());
  }
  return keys;
}

class SessionModelsTest : public ::testing::Test {
 protected:
  // The main loop is shared between tests, so each one starts by resetting it with a manual clock
  // of its own.
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
};

TEST_F(SessionModelsTest, MemberKeepsTheServersTypesAndArchivesThreeFields) {
  // One reply covers the cases: numbers, texts, a null, a missing idCardNoUr, and two password
  // keys that the field table does not list.
  auto member = BaseModel::initWithDataDic<Member>(parseReply(
      R"({"memberId":7,"memberPhone":"13800138000","memberType":2,"name":"张三","companyId":"9",
          "idCardNo":null,"pwd":"secret","memberPwd":"secret"})"));
  // The number is kept as a number; text() only renders it as "7".
  EXPECT_TRUE(member->memberId.isNumber());
  EXPECT_EQ(member->memberId.text(), "7");
  EXPECT_EQ(member->memberPhone.text(), "13800138000");
  EXPECT_EQ(member->name.text(), "张三");
  EXPECT_TRUE(member->companyId.isString());
  // A key given as null leaves the null marker, while idCardNoUr, absent from the reply, leaves
  // nothing.
  EXPECT_TRUE(member->idCardNo.isNull());
  EXPECT_TRUE(member->idCardNoUr.isNothing());
  // The reply did carry "memberPwd", but without a table entry there is nothing to assign it to,
  // and the setter lookup fails for the same reason.
  EXPECT_TRUE(member->memberPwd.isNothing());
  EXPECT_FALSE(member->hasSetter("memberPwd"));

  // name, companyId and idCardNo were filled above, yet Archived::No keeps them out.
  EXPECT_EQ(archivedKeys(*member), (std::vector<std::string>{"memberId", "memberPhone", "memberType"}));
  auto restored = platform::KeyedUnarchiver::unarchiveObject<Member>(platform::KeyedArchiver::archivedData(*member));
  ASSERT_TRUE(restored);
  EXPECT_TRUE(restored->memberId.isNumber());
  EXPECT_EQ(restored->memberId.intValue(), 7);
  EXPECT_EQ(restored->memberType.text(), "2");
  // Held a text before archiving; the archive has no such key to read back.
  EXPECT_TRUE(restored->name.isNothing());
  EXPECT_TRUE(restored->memberPwd.isNothing());

  // An archive of another class does not restore as a member.
  AreaGroup area;
  EXPECT_EQ(platform::KeyedUnarchiver::unarchiveObject<Member>(platform::KeyedArchiver::archivedData(area)), nullptr);
}

TEST_F(SessionModelsTest, MemberExtSkipsTheNullMarkerAndNeverFillsPushSwitch) {
  auto ext = BaseModel::initWithDataDic<MemberExt>(Json());
  EXPECT_TRUE(ext->nickName.isNothing());
  EXPECT_TRUE(ext->headImage.isNothing());
  EXPECT_TRUE(ext->gesturePwd.isNothing());

  // pushSwitch is both in this reply and in the field table, yet it stays unset because the fill
  // reads mapped fields only.
  ext->setAttributes(parseReply(R"({"nickName":"小明","headImage":"/img/a.png","gesturePwd":null,"pushSwitch":1})"));
  EXPECT_EQ(ext->nickName.text(), "小明");
  EXPECT_EQ(ext->headImage.text(), "/img/a.png");
  EXPECT_TRUE(ext->gesturePwd.isNull());
  EXPECT_TRUE(ext->pushSwitch.isNothing());

  // The null marker later leaves what was filled.
  ext->setAttributes(Json());
  EXPECT_EQ(ext->nickName.text(), "小明");

  // Set by hand, so that its absence from the keys below is due to the table and not to an empty
  // value.
  ext->pushSwitch = platform::Value(1);
  EXPECT_EQ(archivedKeys(*ext), (std::vector<std::string>{"gesturePwd", "headImage", "nickName"}));
  auto restored = platform::KeyedUnarchiver::unarchiveObject<MemberExt>(platform::KeyedArchiver::archivedData(*ext));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->nickName.text(), "小明");
  // The encoder skips nothing but writes the null marker, so gesturePwd returns as null while
  // pushSwitch returns as nothing.
  EXPECT_TRUE(restored->gesturePwd.isNull());
  EXPECT_TRUE(restored->pushSwitch.isNothing());
}

TEST_F(SessionModelsTest, AreaGroupArchivesThirteenFieldsWithoutTheSaleCabinetFlag) {
  auto area = BaseModel::initWithDataDic<AreaGroup>(parseReply(
      R"({"memberId":7,"provinceId":1,"provinceName":"广东","cityId":2,"cityName":"深圳","districtId":3,
          "districtName":"南山","communityId":4,"communityName":"c","areaId":55,"areaName":"阳光小区",
          "areaZhName":"z","cabinetId":"CAB-9","isExistSaleCabinet":"1","extra":1})"));
  EXPECT_EQ(area->areaId.intValue(), 55);
  EXPECT_EQ(area->isExistSaleCabinet.text(), "1");
  // Of the fifteen reply keys, isExistSaleCabinet is filled but not archived and "extra" is not
  // archived either, which leaves thirteen.
  EXPECT_EQ(archivedKeys(*area).size(), 13u);

  auto restored = platform::KeyedUnarchiver::unarchiveObject<AreaGroup>(platform::KeyedArchiver::archivedData(*area));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->areaName.text(), "阳光小区");
  EXPECT_EQ(restored->cabinetId.text(), "CAB-9");
  EXPECT_TRUE(restored->areaId.isNumber());
  EXPECT_TRUE(restored->isExistSaleCabinet.isNothing());
}

TEST_F(SessionModelsTest, ShopLoginInfoArchive) {
  ShopLoginInfo info;
  info.memId = "13800138000";
  info.tokenId = "tok";
  info.keyDics = parseReply(R"([{"idx":"1","key":"abcdefgh"},{"idx":"2","key":"12345678"}])");
  // Too large for 32 bits, so a narrowing anywhere in the round trip would show.
  info.deadtime = 1893456000123;
  auto restored =
      platform::KeyedUnarchiver::unarchiveObject<ShopLoginInfo>(platform::KeyedArchiver::archivedData(info));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->memId, "13800138000");
  EXPECT_EQ(restored->tokenId, "tok");
  EXPECT_EQ(restored->keyDics, info.keyDics);
  EXPECT_EQ(restored->deadtime, 1893456000123);

  // An archive without "deadtime" (or with keys of other types) reads empty.
  platform::KeyedArchiver coder;
  ShopLoginInfo fresh;
  // Writing the keys directly gives an archive with a text where a list belongs and with no
  // tokenId or deadtime.
  coder.encodeText("memId", "139");
  coder.encodeText("keyDics", "not a list");
  auto unarchiver = platform::KeyedUnarchiver::fromBytes(coder.bytes());
  ASSERT_TRUE(unarchiver);
  // Starting from 99 proves that initWithCoder overwrites the field with 0 when the key is absent,
  // and does not just leave a default in place.
  fresh.deadtime = 99;
  fresh.initWithCoder(*unarchiver);
  EXPECT_EQ(fresh.memId, "139");
  EXPECT_EQ(fresh.tokenId, "");
  EXPECT_EQ(fresh.deadtime, 0);
  // The text is replaced by an empty list, not by null, so keyDics can still be walked as an
  // array.
  EXPECT_TRUE(fresh.keyDics.is_array());
  EXPECT_TRUE(fresh.keyDics.empty());
}

TEST_F(SessionModelsTest, ShopTypeMapsAndArchivesItsFourFields) {
  auto type = BaseModel::initWithDataDic<ShopType>(parseReply(R"({"id":3,"name":"生鲜","remark":null,"parentId":0,"x":1})"));
  // The comparison is ordered, so it also fixes that "remark" is written before "parentId".
  EXPECT_EQ(archivedKeys(*type), (std::vector<std::string>{"id", "name", "remark", "parentId"}));
  auto restored = platform::KeyedUnarchiver::unarchiveObject<ShopType>(platform::KeyedArchiver::archivedData(*type));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->id.intValue(), 3);
  EXPECT_EQ(restored->name.text(), "生鲜");
  EXPECT_TRUE(restored->remark.isNull());
  // Zero is a value of its own and survives the round trip; it is not taken for nothing.
  EXPECT_EQ(restored->parentId.text(), "0");
}

TEST_F(SessionModelsTest, MemberInfoHasNoMapAndHoldsItsPartsByReference) {
  MemberInfo info;
  info.member = std::make_shared<Member>();
  info.areaGroupList.push_back(std::make_shared<AreaGroup>());
  info.myAddr = "一号楼";
  EXPECT_EQ(info.attributeMapDictionary(), nullptr);
  // Stays empty although a member, an area and myAddr were set above.
  EXPECT_TRUE(archivedKeys(info).empty());

  // Copying duplicates the vector but not the AreaGroup it points to, so the 5 set through the
  // copy shows in the original. myAddr is a plain string, so each object has its own.
  MemberInfo copy = info;
  copy.areaGroupList[0]->areaId = platform::Value(5);
  EXPECT_EQ(info.areaGroupList[0]->areaId.intValue(), 5);
  copy.myAddr = "二号楼";
  EXPECT_EQ(info.myAddr, "一号楼");
}

}  // namespace
}  // namespace nuvrel
