#pragma once
// The shared menu sheet: a panel that rises from the bottom of the key
// window over a dimmed backdrop, showing a grid of items (icon over title,
// four to a row) under an optional title, with a cancel button below. The
// handler hears the chosen item's position counted from 1, or 0 when the
// menu is cancelled (the cancel button or a tap on the backdrop), after the
// menu has left the window.
#include "platform/ui/controls/button.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

struct GridMenuItem {
  std::string title;
  ImagePtr icon;
};

class MenuSheetView : public View {
 public:
  // Light panel (the first, default style) or dark panel.
  enum class Style { Default, Dark };
  using Handler = std::function<void(int index)>;
  static constexpr int kItemsPerRow = 4;
  static constexpr double kItemHeight = 90;
  static constexpr double kIconSide = 57;
  static constexpr double kCancelHeight = 44;
  static inline const std::string kCancelTitle = "取消";

  // The one menu the app shares.
  static std::shared_ptr<MenuSheetView> shared();
  MenuSheetView();

  Style style = Style::Default;
  // Shows over the key window (a menu already showing is cancelled first).
  // False when there is no window to show in.
  bool showGridMenu(const std::string& title, std::vector<GridMenuItem> items, Handler handler);
  // Takes the menu down and tells the handler `index` (0: cancelled).
  void dismissWithIndex(int index);
  bool isShowing() const { return superview() != nullptr; }
  // Takes the menu down without telling anyone (between tests).
  void forget();
  const std::vector<GridMenuItem>& items() const { return items_; }
  const std::string& title() const { return title_; }
  // The rising panel (title, items, cancel button).
  const std::shared_ptr<View>& panel() const { return panel_; }

  void layoutSubviews() override;

 private:
  void rebuild();
  std::string title_;
  std::vector<GridMenuItem> items_;
  Handler handler_;
  std::shared_ptr<View> panel_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<Button>> itemButtons_;
  std::shared_ptr<Button> cancelButton_;
  std::shared_ptr<TapGestureRecognizer> backdropTap_;
};

}  // namespace ui
