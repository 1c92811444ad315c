/*
 * Fills merchant and activity records from JSON replies and derives the values that rows display.
 * Field tables tie JSON names to members; Shop::initDict walks a reply and uses the table for the
 * keys its caller allows, while ShopActivity goes through BaseModel and then takes its list over
 * raw. ShopActivityListInfo recomputes its text height whenever its content is set, so the two
 * stay in step.
 */
#include "shopping/merchant/shop.h"

#include "core/session/global_utils.h"
#include "core/ui/text/string_category.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "platform/store/device_profile.h"
#include "platform/ui/text/font.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {

// The result is never null: input that is not an object gives a Shop with default values. A key
// has to pass two checks, being in keys and having a field in the table; one that fails either is
// skipped without an error.
std::shared_ptr<Shop> Shop::initDict(const platform::Json& dict, const std::vector<std::string>& keys) {
  auto shop = std::make_shared<Shop>();
  if (!dict.is_object()) return shop;
  for (const auto& [key, value] : dict.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    // Mapping by name: a number or decimal text fills an integer field and
    // JSON null gives the empty text or 0.
    if (const ModelField* field = shop->fieldNamed(key)) field->assign(*shop, &value, true);
  }
  return shop;
}

// With telephone "11,22" and cellPhone "33" the result is 11, 22, 33. Duplicates are kept, and
// ShopCallSheet::makeSheet drops empty entries before showing them.
std::vector<std::string> Shop::phoneNumbers() const {
  std::vector<std::string> numbers = split(telephone, ",");
  std::vector<std::string> mobiles = split(cellPhone, ",");
  numbers.insert(numbers.end(), mobiles.begin(), mobiles.end());
  return numbers;
}

std::string Shop::phoneText() const {
  // The chosen text is shown unsplit, so "11,22" appears with its comma; cellPhone is used when
  // telephone counts as empty.
  return kShopPhonePrefix + (GlobalUtils::notEmpty(platform::Value(telephone)) ? telephone : cellPhone);
}

const ModelFieldTable& Shop::fieldTable() const {
  // Built on the first call and shared by all Shop objects; the entries are member pointers, so
  // they apply to whichever instance is passed to assign.
  static const ModelFieldTable table{
      modelField("id", &Shop::id),
      modelField("name", &Shop::name),
      modelField("nameZh", &Shop::nameZh),
      modelField("typeId", &Shop::typeId),
      modelField("memberId", &Shop::memberId),
      modelField("communityId", &Shop::communityId),
      modelField("cabinetId", &Shop::cabinetId),
      modelField("image", &Shop::image),
      modelField("introduction", &Shop::introduction),
      modelField("address", &Shop::address),
      modelField("businessContent", &Shop::businessContent),
      modelField("cellPhone", &Shop::cellPhone),
      modelField("telephone", &Shop::telephone),
      modelField("boss", &Shop::boss),
      modelField("openTime", &Shop::openTime),
      modelField("operater", &Shop::operater),
      modelField("recommendedIndex", &Shop::recommendedIndex),
      modelField("statisticsDate", &Shop::statisticsDate),
      modelField("createDate", &Shop::createDate),
      modelField("updateDate", &Shop::updateDate),
      modelField("remark", &Shop::remark),
  };
  return table;
}

const std::vector<std::string>& shopListKeys() {
  static const std::vector<std::string> keys{"name",      "id",        "typeId",    "image",
                                             "address",   "cellPhone", "telephone", "openTime"};
  return keys;
}

const std::vector<std::string>& shopDetailKeys() {
  static const std::vector<std::string> keys = [] {
    // Starts from a copy of the list keys, so a key added there reaches the detail as well.
    std::vector<std::string> list = shopListKeys();
    list.push_back("businessContent");
    return list;
  }();
  return keys;
}

void ShopActivity::setAttributes(const platform::Json& dataDic) {
  // The base class runs first; the raw list is then written last and stays as the reply gave it. A
  // missing or null list leaves the field untouched.
  BaseModel::setAttributes(dataDic);
  if (!dataDic.is_object()) return;
  auto list = dataDic.find("shopActivityList");
  // Taken over as the reply gives it, not mapped to records.
  if (list != dataDic.end() && !list->is_null()) shopActivityList = *list;
}

const ModelFieldTable& ShopActivity::fieldTable() const {
  static const ModelFieldTable table{
      modelField("total", &ShopActivity::total).mapped(),
      modelField("shopId", &ShopActivity::shopId).mapped(),
      modelField("typeId", &ShopActivity::typeId).mapped(),
      modelField("shopName", &ShopActivity::shopName).mapped(),
      modelField("shopActivityList", &ShopActivity::shopActivityList),
  };
  return table;
}

// Text and height have to change together, so writing activityContent directly would leave a stale
// height. On a screen 320 wide the text is measured at 240, with 9999 as a height limit that
// ordinary text does not reach.
void ShopActivityListInfo::setActivityContent(std::string text) {
  activityContent = std::move(text);
  const auto& device = platform::DeviceProfile::current();
  contentHeight = UIUtils::getTextViewHeigth(activityContent, {device.width - 80, 9999}, theme::bodyFont());
  // That system version reported fractional heights; its layout used whole points.
  if (platform::Value(device.systemVersion).doubleValue() == 7) contentHeight = std::ceil(contentHeight);
}

const ModelFieldTable& ShopActivityListInfo::fieldTable() const {
  static const ModelFieldTable table{
      modelField("id", &ShopActivityListInfo::id).mapped(),
      modelField("shopId", &ShopActivityListInfo::shopId).mapped(),
      modelField("activityContent", &ShopActivityListInfo::activityContent).mapped().whenSet([](Mappable& m) {
        auto& info = static_cast<ShopActivityListInfo&>(m);
        info.setActivityContent(info.activityContent);
      }),
      modelField("beginTime", &ShopActivityListInfo::beginTime).mapped(),
      modelField("endTime", &ShopActivityListInfo::endTime).mapped(),
      modelField("address", &ShopActivityListInfo::address).mapped(),
      modelField("cellPhone", &ShopActivityListInfo::cellPhone).mapped(),
      modelField("telephone", &ShopActivityListInfo::telephone).mapped(),
      modelField("contentHeight", &ShopActivityListInfo::contentHeight, Archived::No),
  };
  return table;
}

}  // namespace nuvrel
