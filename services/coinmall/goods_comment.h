#pragma once
// A comment of a coin-mall good (operation::exchangeComments) and a good the
// member may still evaluate (exchangeEvaluableGoods). Every reply field keeps
// the reply's own value under its name.
#include "core/model/base_model.h"

namespace nuvrel {

class GoodsComment : public BaseModel {
 public:
  platform::Value commentId;  // the key of the report
  platform::Value nickName;
  platform::Value headImageUrl;
  platform::Value commentDate;
  platform::Value commentContent;
  platform::Value commentStar;  // "1" to "5"
  // Set by the good detail on the comment it shows; outside the field table,
  // so no reply fills it.
  int commentCount = 0;

  const ModelFieldTable& fieldTable() const override;
};

class EvaluableGoods : public BaseModel {
 public:
  platform::Value imageUrl;
  platform::Value sampleName;
  platform::Value exOrderId;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
