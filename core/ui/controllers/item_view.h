#pragma once
// One item of the custom tab bar: an icon over a small title, with a red
// dot and a number badge beside the icon. A tap anywhere on the item tells
// the delegate, which selects the tab; the item's tag is its tab index.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class ItemView;

class ItemViewDelegate {
 public:
  virtual ~ItemViewDelegate() = default;
  virtual void didItemView(ItemView& item, int index) {}
};

class ItemView : public ui::View {
 public:
  static constexpr double kDefaultTitleSpea = 2;

  // initWithFrame: (gap 2) and initWithFrame:andTitleSpea: (gap between icon and title).
  explicit ItemView(ui::Rect frame, double titleSpea = kDefaultTitleSpea);

  // The icon and the title.
  const std::shared_ptr<ui::ImageView>& item() const { return item_; }
  const std::shared_ptr<ui::Label>& title() const { return title_; }
  // Made on first use; nullptr until then.
  const std::shared_ptr<ui::Button>& badgeValueView() const { return badgeValueView_; }
  const std::shared_ptr<ui::View>& redBotView() const { return redBotView_; }

  std::weak_ptr<ItemViewDelegate> delegate;

  void showRedBotView(bool show);
  // A non-empty text shows the badge with it; the empty text hides it.
  void setItemBadgeNumber(const std::string& number);
  // Lays icon, title, badge and dot out again for the current width.
  void updataItemFrame();

 private:
  void layOut(double titleSpea);
  void tapped();

  std::shared_ptr<ui::ImageView> item_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Button> badgeValueView_;
  std::shared_ptr<ui::View> redBotView_;
};

}  // namespace nuvrel
