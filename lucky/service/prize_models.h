#pragma once
// The reply models of the prize operations of the "my" area. Plain holders
// filled by the reply mapping by name (field name = reply key, every value
// as text); a key the reply lacks leaves its field empty. Nothing here is
// archived.
#include "core/model/base_model.h"

#include <memory>
#include <string>

namespace nuvrel {

// What sharing a received prize sends. The link and picture readers
// complete a relative path with the API base; the stored texts stay as
// received.
class MyPrizeShare : public BaseModel {
 public:
  std::string shareTitle;
  std::string shareSummary;

  std::string shareUrl() const;
  std::string shareIconUrl() const;
  std::string sharePicUrl() const;
  const std::string& storedShareUrl() const { return shareUrl_; }
  void setShareUrl(std::string url) { shareUrl_ = std::move(url); }
  void setShareIconUrl(std::string url) { shareIconUrl_ = std::move(url); }
  void setSharePicUrl(std::string url) { sharePicUrl_ = std::move(url); }

  const ModelFieldTable& fieldTable() const override;

 private:
  std::string shareUrl_;
  std::string shareIconUrl_;
  std::string sharePicUrl_;
};

// The questionnaire offered with a received prize.
class MyPrizeQuestionnaire : public BaseModel {
 public:
  std::string questionnaireId;
  std::string questionnaireIdUrl;  // the reply key is spelled so

  const ModelFieldTable& fieldTable() const override;
};

// One element of the prize list (operation::prizeList).
class Prize : public BaseModel {
 public:
  std::string prizeId;
  std::string status;  // prize state "1".."9"
  std::string prizeName;
  std::string prizeIconUrl;
  std::string ownTime;
  std::string endTime;
  std::string address;
  std::string ownName;
  std::string openPwd;
  std::string expressInfo;
  std::string isWrite;
  std::string luckyDrawId;
  std::string sampleId;
  std::shared_ptr<MyPrizeShare> share;
  std::shared_ptr<MyPrizeQuestionnaire> questionnaire;
  double cellHeight = 0;  // the row's height, kept by the row; not from the reply

  const ModelFieldTable& fieldTable() const override;
};

// The prize detail (operation::prizeDetail).
class PrizeDetail : public BaseModel {
 public:
  std::string prizeId;
  std::string sampleId;
  std::string luckyDrawId;
  std::string status;
  std::string prizeName;
  std::string prizeIconUrl;
  std::string price;  // yuan text
  std::string ownTime;
  std::string endTime;
  std::string ownName;
  std::string telephone;
  std::string address;
  std::string openPwd;
  std::string shopName;
  std::string expressCompany;
  std::string expressId;
  std::string express100Code;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
