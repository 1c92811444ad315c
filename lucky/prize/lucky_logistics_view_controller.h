#pragma once
// PLACEHOLDER: the prize delivery form, a titled screen that keeps the draw
// result and the draw it was opened for. It stands here so the draw screen
// can open it; the form itself replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"
#include "lucky/service/lucky_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class LuckyLogisticsViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "填写快递信息";
  LuckyLogisticsViewController();
  void viewDidLoad() override;

  std::shared_ptr<LuckyResultModel> luckyModel;
  std::string luckyDrawId;
};

}  // namespace nuvrel
