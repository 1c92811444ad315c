#pragma once
// The reply models of the lucky draw. Every field takes the reply key of its
// own name and keeps the reply's own value (a missing key leaves it
// nothing); list fields keep the reply's lists as they came, and the views
// that show them make their own models of the entries.
#include "core/model/base_model.h"

namespace nuvrel {

// The draw page ("data" of operation::luckyDrawPage). `alertInfo` and
// `leftDrawTime` also take the values of every draw result.
class LuckyPanModel : public BaseModel {
 public:
  platform::Value alertInfo;
  platform::Value luckyDrawId;
  platform::Value activityId;
  platform::Value cabinetId;
  platform::Value leftDrawTime;  // "0": no draws left
  // The grid's slots in ring order: "sampleId" ("0" empty, "-1" coins, any
  // negative a special slot), "name", "iconUrl", "existPrize" ("1" bright).
  platform::Json luckyTurntableList;
  platform::Value activityRule;
  platform::Json ownList;  // winners: "remark" per entry
  platform::Json currentLuckyDrawList;  // grand prizes, BestLuckyModel data
  platform::Json sampleList;  // experience prizes, ActSampleModel data
  platform::Value ruleUrl;
  platform::Value consumeNum;  // coins one draw costs

  const ModelFieldTable& fieldTable() const override;
};

// The result of one draw ("data" of operation::luckyDraw).
class LuckyResultModel : public BaseModel {
 public:
  // "1" coins short, "2" no prize, "3" coins won, "4" a prize that may be
  // exchanged, "5" grand prize collected at a place, "6" grand prize sent by
  // courier, "7" no draws left.
  platform::Value status;
  platform::Value changeScore;
  platform::Value openPwd;
  platform::Value iconUrl;
  platform::Value prizeName;
  platform::Value sampleId;
  platform::Value alertInfo;
  platform::Value leftDrawTime;
  platform::Value prizeId;
  platform::Value safetyTips;
  platform::Value exchangeScore;

  const ModelFieldTable& fieldTable() const override;
};

// One grand prize of the draw page.
class BestLuckyModel : public BaseModel {
 public:
  platform::Value iconUrl;
  platform::Value name;
  platform::Value price;  // yuan text
  platform::Value feachType;  // "1" self pick-up, "2" courier, "3" designated place
  platform::Value sampleId;
  platform::Value buyUrl;

  const ModelFieldTable& fieldTable() const override;
};

// What the prize exchange sends; not a reply model.
struct ExchangeCloudCoinParam {
  std::string prizeId;
  std::string status;  // "1" exchange for coins, "0" keep the prize
  std::string exchangeScore;
};

}  // namespace nuvrel
