#pragma once
// The member's coins: one coin record, the coin totals and the total after a
// change. Every field is the server's text.
#include "core/model/base_model.h"

namespace nuvrel {

class MyScoreDetail : public BaseModel {
 public:
  // What the coins were for.
  platform::Value remark;
  // When, as the server writes it.
  platform::Value issuingTime;
  // Positive earned, negative spent.
  platform::Value scoreValue;
  // Not from the reply: the measured row height, 0 until measured.
  double cellHeight = 0;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MyScoreDetail"; }
};

class MyScore : public BaseModel {
 public:
  platform::Value totalScore;
  platform::Value activityScore;
  platform::Value questionnaireScore;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MyScore"; }
};

class ChangedScore : public BaseModel {
 public:
  // The total after the change.
  platform::Value totalScore;
  // The coins the change added; the reply calls it "changeScore".
  platform::Value changedScore;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "ChangedScore"; }
};

}  // namespace nuvrel
