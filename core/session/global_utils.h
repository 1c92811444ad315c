#pragma once
// GlobalUtils: the one shared store of the session (member, communities, the
// current community, the community editor's scratch state, the push that
// launched the app, the shopping area's sign-on data) and the class-level
// helpers every screen shares (text checks and validation, date and phone
// formatting, the API base prefix, pinyin grouping of communities, version
// comparison). It knows no toolkit and no request: the text-height and
// dialling helpers are UIUtils' (core/ui/helpers/ui_utils.h), the member action report
// is APIUtils::upLoadUserAction (core/net/api_utils.h).
#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/model/shop_login_info.h"
#include "core/model/shop_type.h"
#include "core/session/local_time.h"
#include "platform/base/json.h"
#include "platform/base/value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvrel {

// One group of the A to Z community list: its index letter ("A" to "Z", or
// "#" for names that do not start with a Latin letter) and its elements.
template <class T>
struct PinyinSection {
  std::string letter;
  std::vector<T> items;
};

namespace pinyin_detail {
inline std::string nameText(const std::string& name) { return name; }
inline std::string nameText(const platform::Value& name) { return name.text(); }
template <class T>
std::string areaNameOf(const T& item) {
  if constexpr (requires { item->areaName(); }) {
    if (!item) return {};
    return nameText(item->areaName());
  } else {
    return nameText(item.areaName());
  }
}
}  // namespace pinyin_detail

class GlobalUtils {
 public:
  using AreaGroupList = std::vector<std::shared_ptr<AreaGroup>>;
  using AdvertisementList = std::vector<std::shared_ptr<BaseModel>>;
  using ShopTypeList = std::vector<std::shared_ptr<ShopType>>;

  // ---- The session store. The one instance is created on first use (under
  // a lock); every other operation runs on the main thread.
  static GlobalUtils& getInstance();

  // Replaces member, member extension, communities, ads, activity groups,
  // password digest, click type, shop addresses, activity rule address and
  // address text with the aggregate's. Nothing clears all of them and the
  // current community too, so no request of a member without communities
  // carries the previous member's "areaId". The default-change flag and the
  // launch push are never touched here.
  void saveMemberInfo(const std::shared_ptr<MemberInfo>& info);
  // A new aggregate of the stored pieces: the lists are new lists holding
  // the stored elements; the member and its extension are the stored objects.
  std::shared_ptr<MemberInfo> getMemberInfo() const;

  void saveMember(std::shared_ptr<Member> member) { member_ = std::move(member); }
  std::shared_ptr<Member> getMember() const { return member_; }
  void saveMemberExt(std::shared_ptr<MemberExt> memberExt) { memberExt_ = std::move(memberExt); }
  std::shared_ptr<MemberExt> getMemberExt() const { return memberExt_; }
  void saveAreaGroupArray(AreaGroupList list) { areaGroupList_ = std::move(list); }
  const AreaGroupList& getAreaGroupArray() const { return areaGroupList_; }
  // Element 0 of the communities; nothing when there are none.
  std::shared_ptr<AreaGroup> getDefaultArea() const;
  void setCurrAreaGroup(std::shared_ptr<AreaGroup> area) { currAreaGroup_ = std::move(area); }
  std::shared_ptr<AreaGroup> getCurrAreaGroup() const { return currAreaGroup_; }

  // Whether the default community changed. What community management is
  // editing is that screen's own, not the session's.
  void setIsChgDefArea(bool changed) { isChgDefArea_ = changed; }
  bool isChgDefArea() const { return isChgDefArea_; }

  // The launch options of a start that a push caused; null when none.
  void saveUserInfo(platform::Json launchOptions) { userInfo_ = std::move(launchOptions); }
  const platform::Json& getUserInfo() const { return userInfo_; }

  // The shopping area's pieces of the session.
  void saveAdvertisementList(AdvertisementList list) { advertisementList_ = std::move(list); }
  const AdvertisementList& getAdvertisementList() const { return advertisementList_; }
  void saveActivityList(platform::Json groups) { actGroupDic_ = std::move(groups); }
  const platform::Json& getActityDic() const { return actGroupDic_; }
  void savePwdMd5(std::string text) { pwdMd5_ = std::move(text); }
  const std::string& getPwdMd5() const { return pwdMd5_; }
  void saveClickType(platform::Value type) { clickType_ = std::move(type); }
  const platform::Value& getClickType() const { return clickType_; }
  void saveExpreSasLogin(std::string text) { expreSasLogin_ = std::move(text); }
  const std::string& getExpreSasLogin() const { return expreSasLogin_; }
  void saveExpreSasRefreshKey(std::string text) { expreSasRefreshKey_ = std::move(text); }
  const std::string& getExpreSasRefreshKey() const { return expreSasRefreshKey_; }
  void saveExpreSasPreLogin(std::string text) { expreSasPreLogin_ = std::move(text); }
  const std::string& getExpreSasPreLogin() const { return expreSasPreLogin_; }
  void saveExpreEcomMain(std::string text) { expreEcomMain_ = std::move(text); }
  const std::string& getExpreEcomMain() const { return expreEcomMain_; }
  void saveExpreEcomOrderList(std::string text) { expreEcomOrderList_ = std::move(text); }
  const std::string& getExpreEcomOrderList() const { return expreEcomOrderList_; }
  void savEexpreEcomWare(std::string text) { expreEcomWare_ = std::move(text); }
  const std::string& getExpreEcomWare() const { return expreEcomWare_; }
  void saveShopClickUrl(std::string text) { shopClickUrl_ = std::move(text); }
  const std::string& getShopClickUrl() const { return shopClickUrl_; }
  void saveActivityRuleUrl(std::string text) { activityRuleUrl_ = std::move(text); }
  const std::string& getActivityRuleUrl() const { return activityRuleUrl_; }
  void saveMyAddr(std::string text) { myAddr_ = std::move(text); }
  const std::string& getMyAddr() const { return myAddr_; }

  // Sets the stored member's number and stores the session again.
  void changeMemberPhone(std::string_view phone);

  // The shop login record, kept in the secure credential store (item
  // "shopLoginInfo"), never in the settings file. Nothing stores an empty
  // record. False when the store could not be written.
  bool setShopLoginInfo(const std::shared_ptr<ShopLoginInfo>& info);
  // The stored record when it belongs to the current login name (settings
  // "userName"); else a new record for that name with deadtime 0, no token
  // and no keys. The read stores nothing.
  std::shared_ptr<ShopLoginInfo> getShopLoginInfo() const;

  // The merchant categories, archived under "shopType" in the file of
  // dataFilePath("shopType"), replaced atomically (a failed write leaves the
  // old file). False when the file could not be written.
  bool saveShopTypeArray(const ShopTypeList& list);
  // Nothing when the file is missing or not an archive of the list.
  std::optional<ShopTypeList> getShopTypeArray() const;
  // "<name>.archer" in the app's documents folder.
  static std::filesystem::path dataFilePath(std::string_view name);

  // Back to the state of a fresh start (the persistent pieces stay): for the
  // test harness, which starts every test as a new process would.
  void resetSession();

  // ---- Text checks and validation. Absent texts never match; patterns match
  // the whole text; digits are ASCII digits only.
  // Present, not the null marker and not the empty text.
  static bool notEmpty(const platform::Value& value);
  // 11 digits: 13, 14, 16, 17 or 18 and any digit, or 15 and a digit other
  // than 4, then 8 digits.
  static bool validateMobile(const platform::Value& text);
  // 6 to 18 ASCII letters and digits.
  static bool validatePwd(const platform::Value& text);
  // At least one character.
  static bool validateImaCheckCode(const platform::Value& text);
  static bool validateEmail(const platform::Value& text);
  // Six digits, the first not 0.
  static bool validateZipCode(const platform::Value& text);
  // At least one CJK unified ideograph from U+4E00 to U+9FA5.
  static bool isChiness(const platform::Value& text);

  // ---- Texts, dates and numbers.
  // The value's text when present, not the null marker and not empty; else "".
  static std::string getStr(const platform::Value& value);
  // The clock's current local time as "yyyy-MM-dd HH:mm:ss".
  static std::string getNowStr();
  static std::optional<DateMs> strToDate(std::string_view text, std::string_view format);
  static std::string getDataStr(DateMs date, std::string_view format);
  static DateMs getNowDate();
  // An 11-character number as "138 0013 8000". A shorter text keeps the
  // groups it has ("138 0013"); characters after the 11th are left out.
  static std::string getPhoneFormat(std::string_view phone);
  // A text beginning with "http" unchanged; anything else behind the API base.
  static std::string addBaseUrl(std::string_view text);
  // Every "%s" replaced by "%@"; absent or empty gives "".
  static std::string replacPlaceholder(const platform::Value& text);
  // YES when `other` is a later version than `version` (dotted numbers,
  // missing parts count as 0).
  static bool isUpdate(std::string_view version, std::string_view other);

  // ---- Pinyin and grouping.
  // Mandarin to Latin letters, then without diacritics: "北京" -> "bei jing".
  static std::string zhTopinyin(std::string_view text);
  // The A to Z groups of elements with an `areaName`, by the upper-cased
  // pinyin of the name; within a group by that key, equal keys in list
  // order. Names not starting with a letter A to Z form a last group "#".
  template <class T>
  static std::vector<PinyinSection<T>> sortArray(const std::vector<T>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& item : items) names.push_back(pinyin_detail::areaNameOf(item));
    std::vector<PinyinSection<T>> sections;
    for (auto& [letter, indexes] : groupByPinyin(names)) {
      PinyinSection<T> section{std::move(letter), {}};
      for (size_t index : indexes) section.items.push_back(items[index]);
      sections.push_back(std::move(section));
    }
    return sections;
  }
  // The grouping behind sortArray: (letter, indexes into `names`) per group.
  static std::vector<std::pair<std::string, std::vector<size_t>>> groupByPinyin(const std::vector<std::string>& names);

  GlobalUtils(const GlobalUtils&) = delete;
  GlobalUtils& operator=(const GlobalUtils&) = delete;

 private:
  GlobalUtils() = default;
  // Every piece that saveMemberInfo replaces.
  void clearMemberPieces();

  std::shared_ptr<Member> member_;
  std::shared_ptr<MemberExt> memberExt_;
  AreaGroupList areaGroupList_;
  std::shared_ptr<AreaGroup> currAreaGroup_;
  AdvertisementList advertisementList_;
  platform::Json actGroupDic_;
  std::string pwdMd5_;
  platform::Value clickType_;
  std::string expreSasLogin_;
  std::string expreSasRefreshKey_;
  std::string expreSasPreLogin_;
  std::string expreEcomMain_;
  std::string expreEcomOrderList_;
  std::string expreEcomWare_;
  std::string shopClickUrl_;
  std::string activityRuleUrl_;
  std::string myAddr_;

  bool isChgDefArea_ = false;
  platform::Json userInfo_;
};

}  // namespace nuvrel
