#pragma once
// The load-more row at the end of the older list, from the interface file
// "LoadMoreCell": one centred title.
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

inline constexpr const char* kLoadMoreCellIdentifier = "loadMoreCell";
inline constexpr const char* kLoadMoreCellNib = "LoadMoreCell";

class LoadMoreCell : public ui::TableViewCell {
 public:
  static constexpr const char* kTitle = "点击加载更多";

  LoadMoreCell();
  // Registers the builder of the interface file "LoadMoreCell" (once).
  static void registerBuilder();
  // The last top-level object of "LoadMoreCell".
  static std::shared_ptr<LoadMoreCell> loadFromNib();

  std::weak_ptr<ui::Label> titleLabel;

  // YES: clear backgrounds and a blue 14-point title; NO changes nothing.
  void refreshStyle(bool on);
  void layoutSubviews() override;
};

}  // namespace nuvrel
