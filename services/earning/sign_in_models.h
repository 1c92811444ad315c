#pragma once
// The sign-in area's reply models. Every field is the server's text, filled
// by name; a key the reply lacks leaves its field empty.
#include "core/model/model_field.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// One consecutive-sign reward row.
class ConsecutiveSign : public Mappable {
 public:
  static constexpr const char* kTypeNotEarned = "1";
  static constexpr const char* kTypeCollectable = "2";
  static constexpr const char* kTypeCollected = "3";

  std::string consecutiveSignAlert;
  std::string consecutiveSignType;
  std::string consecutiveSignCode;

  const ModelFieldTable& fieldTable() const override;
};

class SignInInfo : public Mappable {
 public:
  std::string consecutiveSignDays;
  std::string existRetroactived;
  std::string canSign;
  std::string score;
  // From the reply's "consecutiveSign" list, in order.
  std::vector<std::shared_ptr<ConsecutiveSign>> consecutiveSignArray;

  const ModelFieldTable& fieldTable() const override;
};

// The reply to collecting a reward.
class ConsecutiveSignReward : public Mappable {
 public:
  std::string consecutiveSignCode;
  std::string feachNum;

  const ModelFieldTable& fieldTable() const override;
};

class RetroactiveInfo : public Mappable {
 public:
  std::string latestSignDay;
  std::string existRetroactiveChance;
  std::string consecutiveSignDays;
  std::string retroactiveChanceNum;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
