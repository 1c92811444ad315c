#pragma once
// Items of a navigation bar: a text item, an image item, a custom view, or a
// fixed space (whose width may be negative: it pulls the next item toward the
// screen edge). The navigation bar makes the views that show them.
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/color.h"
#include "platform/ui/text/font.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem {
 public:
  enum class Kind { Text, Image, CustomView, FixedSpace, FlexibleSpace };

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                  std::function<void()> action = {});
  static std::shared_ptr<BarButtonItem> withImage(std::string imageName, BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                  std::function<void()> action = {});
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  static std::shared_ptr<BarButtonItem> fixedSpace(double width);
  static std::shared_ptr<BarButtonItem> flexibleSpace();

  Kind kind() const { return kind_; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& imageName() const { return imageName_; }
  BarButtonItemStyle style() const { return style_; }
  std::shared_ptr<View> customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
  // Fixed spaces: the space (negative pulls the neighbour outward). Other
  // kinds: 0 means "size to the content".
  double width() const { return width_; }
  void setWidth(double width) { width_ = width; }

  std::optional<Color> tintColor;
  TextAttributes titleTextAttributes;
  bool enabled = true;
  int tag = 0;
  // Runs on a tap of a text or image item (custom views handle their own taps).
  std::function<void()> action;

 private:
  Kind kind_ = Kind::Text;
  std::string title_;
  std::string imageName_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  std::shared_ptr<View> customView_;
  double width_ = 0;
};

}  // namespace ui
