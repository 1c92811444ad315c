/*
 * Shows one shared menu at the bottom of the key window: an optional title, a grid of items and a
 * cancel button. showGridMenu stores the content and handler, rebuild makes the item buttons, and
 * layoutSubviews places them. Cancel, a tap outside the panel and the item buttons all end in
 * dismissWithIndex, which passes the handler 0 for no choice or the item's position counted from
 * 1.
 */
#include "platform/ui/feedback/grid_menu.h"

#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kTitleHeight = 44;
constexpr double kGap = 10;

// An item: the icon centred at the top, the title under it.
class GridItemButton : public Button {
 public:
  Rect imageRectForContentRect(Rect c) const override {
    double side = MenuSheetView::kIconSide;
    return {c.x() + (c.width() - side) / 2, c.y() + 8, side, side};
  }
  // The title starts 4 below the icon; the 8 repeats the icon's top offset, so the two must change
  // together.
  Rect titleRectForContentRect(Rect c) const override { return {c.x(), c.y() + 8 + MenuSheetView::kIconSide + 4, c.width(), 18}; }
};

}  // namespace

std::shared_ptr<MenuSheetView> MenuSheetView::shared() {
  static auto menu = std::make_shared<MenuSheetView>();
  return menu;
}

MenuSheetView::MenuSheetView() {
  panel_ = std::make_shared<View>();
  addSubview(panel_);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setFont(Font::system(15));
  panel_->addSubview(titleLabel_);
  cancelButton_ = std::make_shared<Button>();
  cancelButton_->setTitle(kCancelTitle);
  cancelButton_->setFont(Font::system(17));
  cancelButton_->addTarget(this, [this](Control&) { dismissWithIndex(0); }, kControlEventTouchUpInside);
  panel_->addSubview(cancelButton_);
  backdropTap_ = std::make_shared<TapGestureRecognizer>();
  backdropTap_->addTarget(this, [this](GestureRecognizer& g) {
    // The recognizer covers the whole view, panel included, so taps within the panel are filtered
    // out here.
    if (!panel_->frame().contains(g.locationInView(this))) dismissWithIndex(0);
  });
  addGestureRecognizer(backdropTap_);
}

bool MenuSheetView::showGridMenu(const std::string& title, std::vector<GridMenuItem> items, Handler handler) {
  auto window = Application::shared().keyWindow();
  if (!window) return false;
  // Ends the earlier menu while its handler is still stored, so that its caller gets an answer of
  // 0 before the fields are replaced.
  if (isShowing()) dismissWithIndex(0);
  title_ = title;
  items_ = std::move(items);
  handler_ = std::move(handler);
  rebuild();
  setFrame(window->bounds());
  // The window is handed the shared instance, so this method has to be called on that same object.
  window->addSubview(shared());
  setNeedsLayout();
  layoutIfNeeded();
  return true;
}

void MenuSheetView::dismissWithIndex(int index) {
  // A menu that isn't showing ignores the call, so one showing gives at most one answer.
  if (!isShowing()) return;
  auto keep = shared();
  removeFromSuperview();
  // The handler is taken out and the field cleared before the call. It may therefore open a new
  // menu, whose own handler is stored without being wiped afterwards.
  auto handler = std::move(handler_);
  handler_ = nullptr;
  if (handler) handler(index);
}

// Takes the menu down without an answer to the caller.
void MenuSheetView::forget() {
  handler_ = nullptr;
  if (isShowing()) removeFromSuperview();
}

void MenuSheetView::rebuild() {
  // The panel holds the old buttons as subviews too, so clearing the vector alone would leave them
  // on screen.
  for (auto& b : itemButtons_) b->removeFromSuperview();
  itemButtons_.clear();
  // The style is read on each rebuild, so a change made while the menu shows appears the next time
  // it is opened.
  bool dark = style == Style::Dark;
  setBackgroundColor(Color::black().withAlpha(0.4));
  panel_->setBackgroundColor(dark ? Color::rgb(40, 40, 40) : Color::rgb(246, 246, 246));
  Color text = dark ? Color::white() : Color::rgb(51, 51, 51);
  titleLabel_->setText(title_);
  titleLabel_->setTextColor(text);
  titleLabel_->setHidden(title_.empty());
  cancelButton_->setTitleColor(text);
  cancelButton_->setBackgroundColor(dark ? Color::rgb(30, 30, 30) : Color::white());
  for (size_t i = 0; i < items_.size(); ++i) {
    auto b = std::make_shared<GridItemButton>();
    b->setTitle(items_[i].title);
    b->setTitleColor(text);
    b->setFont(Font::system(12));
    b->titleLabel()->setTextAlignment(TextAlignment::Center);
    if (items_[i].icon) b->setImage(items_[i].icon);
    // Shifted by one because 0 means cancelled: the first item reports 1.
    int position = static_cast<int>(i) + 1;
    b->addTarget(this, [this, position](Control&) { dismissWithIndex(position); }, kControlEventTouchUpInside);
    panel_->addSubview(b);
    itemButtons_.push_back(std::move(b));
  }
}

void MenuSheetView::layoutSubviews() {
  Rect b = bounds();
  // Rounds up: one item more than a full row gives 2 rows, and no items give 0.
  int rows = static_cast<int>((items_.size() + kItemsPerRow - 1) / kItemsPerRow);
  double top = title_.empty() ? kGap : kTitleHeight;
  double height = top + rows * kItemHeight + kGap + kCancelHeight;
  // The panel is as high as its content and rests on the bottom edge. The frames below are
  // relative to the panel, not to this view.
  panel_->setFrame({0, b.height() - height, b.width(), height});
  titleLabel_->setFrame({0, 0, b.width(), kTitleHeight});
  double cell = b.width() / kItemsPerRow;
  for (size_t i = 0; i < itemButtons_.size(); ++i) {
    // Fills row by row: the item at index kItemsPerRow opens row 1 at column 0.
    int row = static_cast<int>(i) / kItemsPerRow, col = static_cast<int>(i) % kItemsPerRow;
    itemButtons_[i]->setFrame({col * cell, top + row * kItemHeight, cell, kItemHeight});
  }
  cancelButton_->setFrame({0, height - kCancelHeight, b.width(), kCancelHeight});
}

}  // namespace ui
