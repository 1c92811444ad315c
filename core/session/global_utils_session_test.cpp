/*
 * Exercises the stateful half of GlobalUtils: a process-wide session holding the member, the
 * community lists, the current community and loose values, beside shop login records in the
 * credential store and shop types in an archive file. That one object outlives each test, so the
 * fixture resets it on both sides of every case. Most session cases begin with logIn(), which
 * saves a member, reads the aggregate back, adds communities, saves again and then picks the
 * current one. The shop login cases also depend on the user name in the settings, since a stored
 * record is handed out only to the name it was saved for.
 */
#include "core/session/global_utils.h"

#include "core/store/settings_keys.h"
#include "platform/store/app_folders.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Value;

std::shared_ptr<AreaGroup> area(int64_t id, const char* name) {
  auto group = std::make_shared<AreaGroup>();
  group->areaId = Value(id);
  group->areaName = name;
  return group;
}

std::shared_ptr<Member> member(int64_t id, const char* phone) {
  auto m = std::make_shared<Member>();
  m->memberId = Value(id);
  m->memberPhone = phone;
  return m;
}

class SessionStoreTest : public ::testing::Test {
 protected:
  // Both resets run while home_ exists: members are constructed before SetUp() and destroyed after
  // TearDown().
  void SetUp() override { store().resetSession(); }
  void TearDown() override { store().resetSession(); }
  static GlobalUtils& store() { return GlobalUtils::getInstance(); }

  // The session as the login leaves it: member, communities, the first current.
  void logIn() {
    // The second save reuses the aggregate from getMemberInfo(), so the member and extension from
    // the first are carried along with the new list. The current community has to come last,
    // because front() needs the list to be stored and not empty.
    auto info = std::make_shared<MemberInfo>();
    info->member = member(42, "13800138000");
    info->memberExt = std::make_shared<MemberExt>();
    store().saveMemberInfo(info);
    auto loaded = store().getMemberInfo();
    loaded->areaGroupList = {area(7, "北京"), area(8, "白云")};
    store().saveMemberInfo(loaded);
    store().setCurrAreaGroup(store().getAreaGroupArray().front());
  }

  platform::TempHome home_;
};

TEST_F(SessionStoreTest, OneInstanceStartingEmpty) {
  EXPECT_EQ(&GlobalUtils::getInstance(), &GlobalUtils::getInstance());
  EXPECT_EQ(store().getMember(), nullptr);
  EXPECT_EQ(store().getDefaultArea(), nullptr);
  EXPECT_EQ(store().getCurrAreaGroup(), nullptr);
  EXPECT_FALSE(store().isChgDefArea());
  EXPECT_TRUE(store().getUserInfo().is_null());
  // The click type is a Value, and unset means "nothing", which is a state apart from null and
  // from the empty text.
  EXPECT_TRUE(store().getClickType().isNothing());
}

TEST_F(SessionStoreTest, LoginRoadFillsTheSession) {
  logIn();
  ASSERT_NE(store().getMember(), nullptr);
  EXPECT_EQ(store().getMember()->memberId.text(), "42");
  EXPECT_EQ(store().getDefaultArea()->areaName.text(), "北京");
  // Compares pointers: current and default are one AreaGroup object, not two equal ones. Community
  // 7 is the default because it stands first in the saved list.
  EXPECT_EQ(store().getCurrAreaGroup(), store().getDefaultArea());

  // A new aggregate replaces every piece it carries, empty ones included.
  store().savePwdMd5("digest");
  store().saveMyAddr("addr");
  // This aggregate sets only the member, so its extension is null and its community list empty.
  // The password digest and address were saved through their own setters, yet they go as well.
  auto info = std::make_shared<MemberInfo>();
  info->member = member(43, "13900139000");
  store().saveMemberInfo(info);
  EXPECT_EQ(store().getMember()->memberId.text(), "43");
  EXPECT_EQ(store().getMemberExt(), nullptr);
  EXPECT_TRUE(store().getAreaGroupArray().empty());
  EXPECT_EQ(store().getDefaultArea(), nullptr);
  EXPECT_EQ(store().getPwdMd5(), "");
  EXPECT_EQ(store().getMyAddr(), "");
}

TEST_F(SessionStoreTest, SavingNothingClearsMemberCommunitiesAndCurrentCommunity) {
  logIn();
  // Fills the slots that logIn() leaves alone, so that the checks after the clearing save can not
  // pass merely because a value was never set.
  auto ext = std::make_shared<MemberExt>();
  ext->nickName = "nick";
  store().saveMemberExt(ext);
  store().saveAdvertisementList({std::make_shared<AreaGroup>()});
  store().saveActivityList(platform::Json{{"g", 1}});
  store().saveClickType(Value(2));
  store().saveExpreSasLogin("https://shop.test/login?u=%@");
  store().saveShopClickUrl("https://shop.test/c");
  store().saveActivityRuleUrl("https://rules.test");
  // The launch push and the default-change flag outlive a logout.
  const platform::Json launch = {{"remote", {{"type", "500"}}}};
  store().saveUserInfo(launch);
  store().setIsChgDefArea(true);

  // A null aggregate acts as the logout: it empties the member data and also the values that were
  // saved one by one above.
  store().saveMemberInfo(nullptr);

  EXPECT_EQ(store().getMember(), nullptr);
  EXPECT_EQ(store().getMemberExt(), nullptr);
  EXPECT_TRUE(store().getAreaGroupArray().empty());
  EXPECT_EQ(store().getDefaultArea(), nullptr);
  EXPECT_EQ(store().getCurrAreaGroup(), nullptr);  // no stale "areaId" for the next member
  EXPECT_TRUE(store().getAdvertisementList().empty());
  // The cleared dictionary is JSON null, not an empty object.
  EXPECT_TRUE(store().getActityDic().is_null());
  EXPECT_TRUE(store().getClickType().isNothing());
  EXPECT_EQ(store().getExpreSasLogin(), "");
  EXPECT_EQ(store().getShopClickUrl(), "");
  EXPECT_EQ(store().getActivityRuleUrl(), "");

  EXPECT_EQ(store().getUserInfo(), launch);
  EXPECT_TRUE(store().isChgDefArea());
}

TEST_F(SessionStoreTest, GetMemberInfoGivesNewListsHoldingTheSameElements) {
  logIn();
  store().saveAdvertisementList({std::make_shared<AreaGroup>()});
  auto first = store().getMemberInfo();
  auto second = store().getMemberInfo();
  ASSERT_NE(first, second);
  ASSERT_EQ(first->areaGroupList.size(), 2u);
  // Vectors of shared_ptr compare by address, so equality here proves shared elements. A change
  // made to an AreaGroup through one aggregate is therefore visible through the other and in the
  // store; only the lists are separate.
  EXPECT_EQ(first->areaGroupList, second->areaGroupList);  // the same AreaGroup objects
  EXPECT_EQ(first->areaGroupList[0], store().getDefaultArea());
  EXPECT_EQ(first->advertisementList, store().getAdvertisementList());
  EXPECT_EQ(first->member, store().getMember());

  // The lists handed out are the caller's own: changing them leaves the store.
  first->areaGroupList.erase(first->areaGroupList.begin());
  first->advertisementList.clear();
  EXPECT_EQ(store().getAreaGroupArray().size(), 2u);
  EXPECT_EQ(store().getAdvertisementList().size(), 1u);
  EXPECT_EQ(second->areaGroupList.size(), 2u);
}

TEST_F(SessionStoreTest, ChangeMemberPhoneKeepsCommunities) {
  logIn();
  // Kept from before the change, so that the last check can tell the same object from a rebuilt
  // one with equal contents.
  auto current = store().getCurrAreaGroup();
  store().changeMemberPhone("13900139000");
  EXPECT_EQ(store().getMember()->memberPhone.text(), "13900139000");
  EXPECT_EQ(store().getMember()->memberId.text(), "42");
  ASSERT_EQ(store().getAreaGroupArray().size(), 2u);
  EXPECT_EQ(store().getAreaGroupArray()[1]->areaName.text(), "白云");
  EXPECT_EQ(store().getCurrAreaGroup(), current);

  // Without a member nothing is set and nothing breaks.
  store().saveMemberInfo(nullptr);
  store().changeMemberPhone("13700137000");
  EXPECT_EQ(store().getMember(), nullptr);
}

class ShopLoginInfoTest : public SessionStoreTest {
 protected:
  // Sets the login name that getShopLoginInfo() matches against memId. The synchronize() call
  // matters to the case that reads the settings file directly and needs it to exist.
  void setUserName(const std::string& name) {
    platform::SettingsStore::standard().setText(settings_keys::kUserName, name);
    platform::SettingsStore::standard().synchronize();
  }
  std::shared_ptr<ShopLoginInfo> record(const char* memId) {
    auto info = std::make_shared<ShopLoginInfo>();
    info->memId = memId;
    // The token and the key below carry distinctive texts, so a search of the raw settings file
    // can show whether either leaked there.
    info->tokenId = "tok-secret-123";
    info->keyDics = platform::Json::array({{{"idx", "1"}, {"key", "k-secret-1"}}});
    info->deadtime = 1767603600000LL;
    return info;
  }
};

TEST_F(ShopLoginInfoTest, RecordGoesOnlyToItsOwnLoginName) {
  setUserName("13800138000");
  ASSERT_TRUE(store().setShopLoginInfo(record("13800138000")));
  auto mine = store().getShopLoginInfo();
  EXPECT_EQ(mine->memId, "13800138000");
  EXPECT_EQ(mine->tokenId, "tok-secret-123");
  EXPECT_EQ(mine->deadtime, 1767603600000LL);
  // record("x") serves only as a source of the same key list; its name plays no part in the
  // comparison.
  EXPECT_EQ(mine->keyDics, record("x")->keyDics);

  // The stored memId 13800138000 no longer equals the login name, so the read gives a new record:
  // it bears the current name, with a zero deadtime and no token or keys.
  setUserName("13900139000");
  auto other = store().getShopLoginInfo();
  EXPECT_EQ(other->memId, "13900139000");
  EXPECT_EQ(other->deadtime, 0);
  EXPECT_EQ(other->tokenId, "");
  EXPECT_TRUE(other->keyDics.empty());
  // The read stored nothing: the first member's record is still there.
  setUserName("13800138000");
  EXPECT_EQ(store().getShopLoginInfo()->tokenId, "tok-secret-123");
}

TEST_F(ShopLoginInfoTest, RecordLivesInTheCredentialStoreOnly) {
  setUserName("13800138000");
  ASSERT_TRUE(store().setShopLoginInfo(record("13800138000")));
  EXPECT_TRUE(platform::CredentialStore::standard().contains("shopLoginInfo"));
  // Reads the file's raw bytes, so a secret would be found under whatever key it was written.
  auto settings = platform::readFile(platform::SettingsStore::standardFile());
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->find("tok-secret"), std::string::npos);
  EXPECT_EQ(settings->find("k-secret"), std::string::npos);
  EXPECT_FALSE(platform::SettingsStore::standard().contains("shopLoginInfo"));
}

TEST_F(ShopLoginInfoTest, EmptyMissingOrBrokenRecordGivesAFreshOne) {
  setUserName("13800138000");
  EXPECT_EQ(store().getShopLoginInfo()->memId, "13800138000");  // nothing stored yet

  store().setShopLoginInfo(record("13800138000"));
  // Saving null succeeds and replaces the full record. The following read shows the login name
  // filled in again, but the old token and deadtime are gone.
  ASSERT_TRUE(store().setShopLoginInfo(nullptr));  // stores an empty record
  auto fresh = store().getShopLoginInfo();
  EXPECT_EQ(fresh->memId, "13800138000");
  EXPECT_EQ(fresh->tokenId, "");
  EXPECT_EQ(fresh->deadtime, 0);

  // Text that can not be decoded counts as no record: the caller still gets a usable object, not
  // null.
  platform::CredentialStore::standard().setItem("shopLoginInfo", "not an archive");
  EXPECT_EQ(store().getShopLoginInfo()->memId, "13800138000");

  // With no login name even a record with an empty name is not handed out.
  store().setShopLoginInfo(record(""));
  platform::SettingsStore::standard().remove(settings_keys::kUserName);
  auto nobody = store().getShopLoginInfo();
  EXPECT_EQ(nobody->memId, "");
  EXPECT_EQ(nobody->tokenId, "");
}

TEST_F(SessionStoreTest, ShopTypesRoundTripThroughTheArchiveFile) {
  EXPECT_EQ(GlobalUtils::dataFilePath("shopType"), platform::AppFolders::documents() / "shopType.archer");
  EXPECT_EQ(store().getShopTypeArray(), std::nullopt);  // no file

  auto food = std::make_shared<ShopType>();
  food->id = Value(int64_t{3});
  food->name = "美食";
  food->remark = "";
  food->parentId = Value(int64_t{0});
  // Leaves remark and parentId unset, to show that an unset field comes back as nothing, while the
  // explicit 0 in food's parentId comes back as the number 0.
  auto fruit = std::make_shared<ShopType>();
  fruit->id = Value(int64_t{4});
  fruit->name = "水果";
  ASSERT_TRUE(store().saveShopTypeArray({food, fruit}));
  auto read = store().getShopTypeArray();
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0]->id, Value(int64_t{3}));
  EXPECT_EQ((*read)[0]->name.text(), "美食");
  EXPECT_EQ((*read)[0]->parentId, Value(int64_t{0}));
  EXPECT_EQ((*read)[1]->name.text(), "水果");
  EXPECT_TRUE((*read)[1]->remark.isNothing());

  ASSERT_TRUE(store().saveShopTypeArray({}));
  // A saved empty list reads back as a present optional with no elements, so callers can tell "no
  // types" from "no file", which gives nullopt.
  EXPECT_EQ(store().getShopTypeArray(), std::optional<GlobalUtils::ShopTypeList>(GlobalUtils::ShopTypeList{}));

  // An empty file, valid JSON that holds no archive, and plain garbage all read as nullopt, the
  // same answer as a missing file.
  for (const char* broken : {"", "{}", "garbage"}) {
    ASSERT_TRUE(platform::writeFileAtomically(GlobalUtils::dataFilePath("shopType"), broken));
    EXPECT_EQ(store().getShopTypeArray(), std::nullopt) << broken;
  }
}

}  // namespace
}  // namespace nuvrel
