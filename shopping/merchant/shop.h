#pragma once
// The merchant record of the directory, the search and the detail, filled
// by its own key-list initialiser; and the merchant activity records.
#include "core/model/base_model.h"
#include "platform/base/json.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

class Shop : public BaseModel {
 public:
  int64_t id = 0;
  std::string name;
  std::string nameZh;
  int64_t typeId = 0;
  int64_t memberId = 0;
  int64_t communityId = 0;
  int64_t cabinetId = 0;
  std::string image;  // relative to the API base
  std::string introduction;
  std::string address;
  std::string businessContent;
  std::string cellPhone;  // mobile numbers, "," between them
  std::string telephone;  // fixed-line numbers, "," between them
  std::string boss;
  std::string openTime;
  std::string operater;
  std::string recommendedIndex;
  platform::Value statisticsDate;
  platform::Value createDate;
  platform::Value updateDate;
  std::string remark;

  // initDict:AndKeys: a new Shop with every key of `dict` that is in `keys`
  // set on the field of that name (a JSON null gives "" or 0); other keys
  // and fields stay as they are.
  static std::shared_ptr<Shop> initDict(const platform::Json& dict, const std::vector<std::string>& keys);

  // `telephone` split at ",", then `cellPhone` split at ",".
  std::vector<std::string> phoneNumbers() const;
  // "电话：" with `telephone`, or `cellPhone` when there is no telephone.
  std::string phoneText() const;

  const ModelFieldTable& fieldTable() const override;
};

// The keys the directory and the search fill; the detail adds "businessContent".
const std::vector<std::string>& shopListKeys();
const std::vector<std::string>& shopDetailKeys();

inline constexpr const char* kShopPhonePrefix = "电话：";
inline constexpr const char* kShopOpenTimePrefix = "营业时间：";

// A merchant and its activities, as a reply lists them.
class ShopActivity : public BaseModel {
 public:
  platform::Value total;
  platform::Value shopId;
  platform::Value typeId;
  std::string shopName;
  // The reply's own list of activity objects (null when it had none).
  platform::Json shopActivityList;

  void setAttributes(const platform::Json& dataDic) override;
  const ModelFieldTable& fieldTable() const override;
};

// One activity of a merchant; contentHeight follows activityContent.
class ShopActivityListInfo : public BaseModel {
 public:
  platform::Value id;
  platform::Value shopId;
  std::string activityContent;
  std::string beginTime;
  std::string endTime;
  std::string address;
  std::string cellPhone;
  std::string telephone;
  // Points: the content in the system font 15, screen width - 80 wide.
  double contentHeight = 0;

  void setActivityContent(std::string text);
  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
