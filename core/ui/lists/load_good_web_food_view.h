#pragma once
// The pull-up footer of a goods detail's facts page, behind the content:
// one centred text between two thin lines, the same in every state.
#include "platform/ui/text/label.h"
#include "platform/ui/lists/refresh.h"

#include <memory>

namespace nuvrel {

class LoadGoodWebFoodView : public ui::RefreshFooter {
 public:
  static constexpr const char* kText = "继续拖动，查看图文详情";
  static constexpr double kHeight = 60;

  static std::shared_ptr<LoadGoodWebFoodView> footerWithRefreshingBlock(Block block);

  std::weak_ptr<ui::Label> label;
  std::weak_ptr<ui::View> line1;
  std::weak_ptr<ui::View> line2;

  void prepare() override;
  void placeSubviews() override;

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::View> line1_, line2_;
};

}  // namespace nuvrel
