// The session store half of GlobalUtils.
#include "core/session/global_utils.h"

#include "core/store/settings_keys.h"
#include "platform/store/app_folders.h"
#include "platform/store/credential_store.h"
#include "platform/store/keyed_archive.h"
#include "platform/store/settings_store.h"

namespace nuvrel {
namespace {

// The name picks the file and the key picks the list inside the archive. saveShopTypeArray and
// getShopTypeArray share both, so changing either one cuts off lists already on disk.
constexpr std::string_view kShopTypeName = "shopType";
constexpr std::string_view kShopTypeKey = "shopType";

}  // namespace

// The instance is never deleted, so the returned reference stays valid until the process ends,
// even while other statics are being destroyed.
GlobalUtils& GlobalUtils::getInstance() {
  // A function-local static is created once, under the compiler's lock.
  static GlobalUtils* const instance = new GlobalUtils();
  return *instance;
}

// A null aggregate empties the session, current community included. Any other aggregate replaces
// every member piece, even with empty values, but leaves currAreaGroup_ as it was.
void GlobalUtils::saveMemberInfo(const std::shared_ptr<MemberInfo>& info) {
  if (!info) {
    clearMemberPieces();
    currAreaGroup_.reset();
    return;
  }
  // The pointer is shared, not the object copied: a later change to the member through `info`
  // shows in the session too. The lists below are copied, but their elements are shared in the
  // same way.
  member_ = info->member;
  memberExt_ = info->memberExt;
  areaGroupList_ = info->areaGroupList;
  advertisementList_ = info->advertisementList;
  actGroupDic_ = info->actGroupDic;
  pwdMd5_ = info->pwdMd5;
  clickType_ = info->clickType;
  expreSasLogin_ = info->expreSasLogin;
  expreSasRefreshKey_ = info->expreSasRefreshKey;
  expreSasPreLogin_ = info->expreSasPreLogin;
  expreEcomMain_ = info->expreEcomMain;
  expreEcomOrderList_ = info->expreEcomOrderList;
  expreEcomWare_ = info->expreEcomWare;
  shopClickUrl_ = info->shopClickUrl;
  activityRuleUrl_ = info->activityRuleUrl;
  myAddr_ = info->myAddr;
}

// Has to carry every piece that saveMemberInfo replaces. changeMemberPhone sends this aggregate
// straight back, so a piece left out here would be overwritten with its default on the next change
// of number.
std::shared_ptr<MemberInfo> GlobalUtils::getMemberInfo() const {
  auto info = std::make_shared<MemberInfo>();
  info->member = member_;
  info->memberExt = memberExt_;
  info->areaGroupList = areaGroupList_;
  info->advertisementList = advertisementList_;
  info->actGroupDic = actGroupDic_;
  info->pwdMd5 = pwdMd5_;
  info->clickType = clickType_;
  info->expreSasLogin = expreSasLogin_;
  info->expreSasRefreshKey = expreSasRefreshKey_;
  info->expreSasPreLogin = expreSasPreLogin_;
  info->expreEcomMain = expreEcomMain_;
  info->expreEcomOrderList = expreEcomOrderList_;
  info->expreEcomWare = expreEcomWare_;
  info->shopClickUrl = shopClickUrl_;
  info->activityRuleUrl = activityRuleUrl_;
  info->myAddr = myAddr_;
  return info;
}

std::shared_ptr<AreaGroup> GlobalUtils::getDefaultArea() const {
  return areaGroupList_.empty() ? nullptr : areaGroupList_.front();
}

void GlobalUtils::changeMemberPhone(std::string_view phone) {
  // Changes the shared object in place, so everyone holding the pointer from getMember sees the
  // new number. Without a member the number is dropped, and storing the session again changes
  // nothing.
  if (member_) member_->memberPhone = platform::Value(std::string(phone));
  saveMemberInfo(getMemberInfo());
}

// A null record overwrites the stored item with a default record; the item itself isn't removed.
bool GlobalUtils::setShopLoginInfo(const std::shared_ptr<ShopLoginInfo>& info) {
  const ShopLoginInfo empty;
  const std::string archive = platform::KeyedArchiver::archivedData(info ? static_cast<const ShopLoginInfo&>(*info) : empty);
  return platform::CredentialStore::standard().setItem(settings_keys::kShopLoginInfoItem, archive);
}

std::shared_ptr<ShopLoginInfo> GlobalUtils::getShopLoginInfo() const {
  const std::string userName =
      platform::SettingsStore::standard().text(settings_keys::kUserName).value_or(std::string());
  if (auto bytes = platform::CredentialStore::standard().item(settings_keys::kShopLoginInfoItem)) {
    // No item, an unreadable one or another member's record all lead to the fresh record below.
    // Another member's item stays in the store, so that member finds it again on returning if
    // nothing has overwritten it meanwhile. The empty-name test keeps a record without a name from
    // matching when no login name is set.
    auto stored = platform::KeyedUnarchiver::unarchiveObject<ShopLoginInfo>(*bytes);
    // Only the member whose login name the record carries gets its token.
    if (stored && !userName.empty() && stored->memId == userName) return stored;
  }
  auto fresh = std::make_shared<ShopLoginInfo>();
  fresh->memId = userName;
  fresh->deadtime = 0;
  return fresh;
}

bool GlobalUtils::saveShopTypeArray(const ShopTypeList& list) {
  platform::KeyedArchiver archiver;
  archiver.encodeObjectList(kShopTypeKey, list);
  return platform::writeFileAtomically(dataFilePath(kShopTypeName), archiver.bytes());
}

std::optional<GlobalUtils::ShopTypeList> GlobalUtils::getShopTypeArray() const {
  auto bytes = platform::readFile(dataFilePath(kShopTypeName));
  // An empty file counts as a missing one and never reaches the unarchiver.
  if (!bytes || bytes->empty()) return std::nullopt;
  auto archive = platform::KeyedUnarchiver::fromBytes(*bytes);
  if (!archive) return std::nullopt;
  return archive->decodeObjectList<ShopType>(kShopTypeKey);
}

// The suffix is joined to the name before the path is built, so "shopType" gives the file
// "shopType.archer" and not a subfolder.
std::filesystem::path GlobalUtils::dataFilePath(std::string_view name) {
  return platform::AppFolders::documents() / (std::string(name) + ".archer");
}

// Also resets the change flag and the launch options, which saveMemberInfo leaves alone. The
// instance itself remains, so references from getInstance stay usable.
void GlobalUtils::resetSession() {
  clearMemberPieces();
  currAreaGroup_.reset();
  isChgDefArea_ = false;
  userInfo_ = platform::Json();
}

// A new member piece must be added here as well as in saveMemberInfo and getMemberInfo, or it
// would outlive its member when a null aggregate is saved. Resetting the pointers gives up only
// the session's share; objects held elsewhere live on.
void GlobalUtils::clearMemberPieces() {
  member_.reset();
  memberExt_.reset();
  areaGroupList_.clear();
  advertisementList_.clear();
  actGroupDic_ = platform::Json();
  pwdMd5_.clear();
  clickType_ = platform::Value();
  expreSasLogin_.clear();
  expreSasRefreshKey_.clear();
  expreSasPreLogin_.clear();
  expreEcomMain_.clear();
  expreEcomOrderList_.clear();
  expreEcomWare_.clear();
  shopClickUrl_.clear();
  activityRuleUrl_.clear();
  myAddr_.clear();
}

}  // namespace nuvrel
