#pragma once
// The lucky page's header picture, made by the builder "LuckyHeadView"; the
// screen gives it its frame.
#include "platform/ui/images/image_view.h"
#include "platform/ui/views/view.h"

#include <memory>

namespace nuvrel {

class LuckyHeadView : public ui::View {
 public:
  static constexpr const char* kNibName = "LuckyHeadView";
  static void registerBuilder();
  static std::shared_ptr<LuckyHeadView> load();

  std::weak_ptr<ui::ImageView> bgImageView;

  void awakeFromNib() override;
  void layoutSubviews() override;
  void clickBack() {}
};

// The oval foot under the prize grid, with a small picture at each end.
class LuckyPanBottomView : public ui::View {
 public:
  static std::shared_ptr<LuckyPanBottomView> create(ui::Rect frame);
  void draw(ui::GraphicsContext& context, ui::Rect rect) override;

 private:
  explicit LuckyPanBottomView(ui::Rect frame) : ui::View(frame) {}
};

}  // namespace nuvrel
