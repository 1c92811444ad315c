#pragma once
// A coin-mall good in full (operation::exchangeGoodDetail) and one row of its
// parameter table.
#include "core/model/base_model.h"

#include <memory>
#include <vector>

namespace nuvrel {

class ExSampleParam : public BaseModel {
 public:
  platform::Value exSampleParamName;
  platform::Value exSampleParamValue;

  const ModelFieldTable& fieldTable() const override;
};

class ExSampleDetail : public BaseModel {
 public:
  platform::Value exSampleId;
  platform::Value exSamplePicUrl;  // behind the API base or absolute
  platform::Value exSampleName;
  platform::Value exSampleExPrice;  // coins
  platform::Value exSamplePrice;    // market price, yuan
  platform::Value exSampleFreight;  // postage of a real good, yuan
  platform::Value exSampleStock;
  platform::Value exSampleMsgType;  // "0": the text is brand information; else the merchant's
  platform::Value exSampleMsgDetail;
  // Filled by the service from the reply's list, never by the field table.
  std::vector<std::shared_ptr<ExSampleParam>> exSampleParamList;
  platform::Value exSampleExplain;
  platform::Value exSampleUrl;  // the picture-and-text page, behind the API base or absolute
  // As a whole number: 0 and 1 may exchange (1: a real good asks for the
  // contact first), 2 too few coins, 3 no chance left, 4 sold out.
  platform::Value status;
  platform::Value exSampleType;  // "1" real, "2" virtual

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
