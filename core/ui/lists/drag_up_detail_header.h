#pragma once
// The pull-down header of a goods detail's picture-and-text page: one centred
// text between two thin lines, the same in every state of the pull.
#include "platform/ui/text/label.h"
#include "platform/ui/lists/refresh.h"

#include <memory>

namespace nuvrel {

class DragUpDetailHeader : public ui::RefreshHeader {
 public:
  static constexpr const char* kText = "向上拖动，查看商品内容";
  static constexpr double kHeight = 50;

  static std::shared_ptr<DragUpDetailHeader> headerWithRefreshingBlock(Block block);

  std::weak_ptr<ui::Label> label;
  std::weak_ptr<ui::View> line1;
  std::weak_ptr<ui::View> line2;

  void prepare() override;
  void placeSubviews() override;

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::View> line1_, line2_;
};

// Lays out `label` over the whole view and the two lines beside its text;
// the second line starts `gap` points after the text's right edge.
void placeSeamLines(ui::View& view, ui::Label& label, ui::View& line1, ui::View& line2, double gap);

}  // namespace nuvrel
