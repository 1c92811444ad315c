/*
 * Stores what a screen wants in the navigation bar and builds the bar button items themselves.
 * Each NavigationItem setter saves its value and then calls changed, which is how the bar that
 * shows the item comes to rebuild its views. The BarButtonItem factories only fill in fields; the
 * bar reads them when it makes the views.
 */
#include "platform/ui/controllers/navigation_item.h"

namespace ui {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItems(Items items, bool animated) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItems(Items items, bool animated) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  // Null becomes an empty list, not a list holding null, because the bar dereferences each entry.
  setLeftBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  setRightBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  // Used while another screen lies on top of this one: the navigation controller takes the title
  // of that screen's back button from here.
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool animated) {
  // Affects only the button. The bar keeps the back title, so turning this off again brings the
  // button back.
  hidesBackButton_ = hides;
  changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool on) {
  supplement_ = on;
  changed();
}

// ---- BarButtonItem

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        std::function<void()> action) {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::Text;
  item->title_ = std::move(title);
  // Done makes the bar use its bold title font, unless the item's text attributes name a font.
  item->style_ = style;
  item->action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::string imageName, BarButtonItemStyle style,
                                                        std::function<void()> action) {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::Image;
  item->imageName_ = std::move(imageName);
  item->style_ = style;
  item->action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::CustomView;
  // The bar shows this very view at the size it has, so it should be sized beforehand.
  item->customView_ = std::move(view);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::FixedSpace;
  // Added to the running position as it is, with no item spacing: -10 brings the next item 10
  // closer to the edge.
  item->width_ = width;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::FlexibleSpace;
  return item;
}

}  // namespace ui
