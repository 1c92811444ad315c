#pragma once
// One present of the older prize list: an element of operation::presentList's
// "data".
#include "core/model/base_model.h"

#include <cstdint>
#include <string>

namespace nuvrel {

class Present : public BaseModel {
 public:
  int64_t id = 0;
  std::string imgUrl;     // "prizeIconUrl"
  std::string address;    // "cabinetAddress"
  std::string codeStr;    // "openPwd"
  std::string dateStr;    // "ownTime"
  std::string isGet;      // "0" to collect, "1" collected, "2" expired
  std::string prizeName;
  std::string prizeUrl;
  std::string shareTitle;
  std::string shareIconUrl;
  std::string sharePicUrl;
  std::string shareUrl;
  std::string buyUrl;
  std::string questionnaireUrl;
  std::string activityId;
  std::string clickType;  // how the shop page opens, "0" or "1"
  // Not from the reply: the row height the list measured, 0 until then.
  double cellHeight = 0;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "Present"; }
};

}  // namespace nuvrel
