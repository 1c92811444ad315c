#pragma once
// The records of a my-prizes list reply (operation::prizeList) as
// the second request road reads it.
#include "core/model/base_model.h"
#include "lucky/service/prize_models.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class MyPrize : public BaseModel {
 public:
  std::string prizeId;
  std::string sampleId;
  std::string luckyDrawId;
  std::string status;
  std::string prizeName;
  std::string ownTime;
  std::string endTime;
  std::string address;
  std::string ownName;
  std::string openPwd;
  std::string expressInfo;
  std::shared_ptr<MyPrizeShare> share;
  std::shared_ptr<MyPrizeQuestionnaire> questionnaire;
  double cellHight = 0;  // the row-height cache (spelled so)

  // The picture address, a relative path completed with the API base.
  std::string prizeIconUrl() const;
  const std::string& storedPrizeIconUrl() const { return prizeIconUrl_; }
  void setPrizeIconUrl(std::string url) { prizeIconUrl_ = std::move(url); }

  const ModelFieldTable& fieldTable() const override;

 private:
  std::string prizeIconUrl_;
};

class GetMyPrizeListResult {
 public:
  std::string status;
  std::string errorMsg;
  // One MyPrize per element of "data", in order; left empty when status is "0".
  std::vector<std::shared_ptr<MyPrize>> data;

  // Nothing (no reply) gives an empty status and no prizes.
  static std::shared_ptr<GetMyPrizeListResult> getMyPrizeListResultWithDict(const std::optional<platform::Json>& dict);
};

}  // namespace nuvrel
