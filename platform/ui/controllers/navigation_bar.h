#pragma once
// The bar of a navigation controller. It shows the top screen's navigation
// item: the title (or the item's title view) centred, the left items from the
// left edge inward, the right items from the right edge inward, and a back
// button when there is a screen below and the item has no left items (or
// asks for both). Text and image items become buttons; custom views are
// shown as they are; fixed spaces move the next item, negative ones outward.
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class NavigationItem;
class Button;
class Label;

// The back button's title when the screen below has no title.
inline constexpr const char* kDefaultBackTitle = "返回";
// Space between the bar's edge and the outermost item, and between items.
inline constexpr double kBarItemMargin = 16;
inline constexpr double kBarItemSpacing = 8;

enum class BarStyle { Default, Black };

class NavigationBar : public View {
 public:
  NavigationBar();
  ~NavigationBar() override;

  // Unset: the platform's light grey when translucent, white when opaque.
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on);
  BarStyle barStyle = BarStyle::Default;
  const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(TextAttributes attributes);
  const std::string& backgroundImageName() const { return backgroundImage_; }
  void setBackgroundImageName(std::string name);
  const std::string& shadowImageName() const { return shadowImage_; }
  void setShadowImageName(std::string name);

  // What the navigation controller shows; a back title means a back button.
  void showItem(const std::shared_ptr<NavigationItem>& item, std::optional<std::string> backTitle);
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
  std::shared_ptr<NavigationItem> topItem() const { return item_.lock(); }

  // The title shown (the item's title; empty with a title view).
  std::string titleText() const;
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<Button> backButton() const { return backButton_; }
  // The views standing for the left and right items, in item order (fixed
  // spaces have none).
  const std::vector<std::shared_ptr<View>>& leftItemViews() const { return leftViews_; }
  const std::vector<std::shared_ptr<View>>& rightItemViews() const { return rightViews_; }

  // What the bar's background covers, in its own coordinates: its bounds,
  // and the status bar's strip above them when the bar stands at the foot
  // of that strip in its window (the bar's colour reaches up under the
  // status bar, so content scrolled under the bar never shows there).
  Rect backgroundRect() const;

  void layoutSubviews() override;
  std::string textContent() const override { return titleText(); }
  void tintColorDidChange() override { reload(); }

  // Builds the item views again from the item (the item's changes call it).
  void reload();

 private:
  // Marks the background image view the bar adds under everything.
  static constexpr int kBackgroundImageTag = -7301;
  std::shared_ptr<View> viewForItem(const BarButtonItem& item, const std::shared_ptr<BarButtonItem>& shared);
  void clear();

  std::optional<Color> barTint_;
  bool translucent_ = true;
  TextAttributes titleAttributes_;
  std::string backgroundImage_;
  std::string shadowImage_;
  std::weak_ptr<NavigationItem> item_;
  std::optional<std::string> backTitle_;
  std::function<void()> backAction_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<Button> backButton_;
  std::vector<std::shared_ptr<View>> leftViews_;
  std::vector<std::shared_ptr<View>> rightViews_;
};

}  // namespace ui
