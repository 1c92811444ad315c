#pragma once
// The pull-down header of the paged lists and of many plain tables: a small
// frame animation over "正在努力加载中..." on light grey. The animation plays
// while the header is pulled or refreshing and stands still at rest.
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/refresh.h"

#include <memory>
#include <string>

namespace nuvrel {

class MyRefreshHeader : public ui::RefreshHeader {
 public:
  static constexpr double kHeight = 80;
  // Seconds of one pass through the frames 1, 2, 3, 2.
  static constexpr double kCycleDuration = 0.33;
  static constexpr const char* kTitle = "正在努力加载中...";

  // The kit's factory with a refreshing target and action.
  static std::shared_ptr<MyRefreshHeader> headerWithRefreshingTarget(const void* target, Block action);
  static std::shared_ptr<MyRefreshHeader> headerWithRefreshingBlock(Block block);

  void prepare() override;
  void placeSubviews() override;
  void setState(ui::RefreshState state) override;

  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> titleLabel_;
};

}  // namespace nuvrel
