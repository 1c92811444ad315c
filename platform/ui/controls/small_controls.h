#pragma once
// The small stock controls: activity indicator, switch and page control.
#include "platform/ui/controls/control.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
  ActivityIndicatorStyle style() const { return style_; }
  void setStyle(ActivityIndicatorStyle style);
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Hidden while stopped, unless hidesWhenStopped is off.
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  Size sizeThatFits(Size) const override;

 private:
  ActivityIndicatorStyle style_;
  Color color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

// An on/off switch: a tap flips it and sends "value changed".
class Switch : public Control {
 public:
  Switch();
  explicit Switch(Rect frame);
  bool isOn() const { return on_; }
  // Setting the value in code sends nothing, as on the platform.
  void setOn(bool on, bool animated = false);
  std::optional<Color> onTintColor;
  std::optional<Color> thumbTintColor;
  Size sizeThatFits(Size) const override { return {51, 31}; }
  void touchesEnded(const Touches& touches, const Event& event) override;

 private:
  bool on_ = false;
};

// Page dots: a tap on the left or right half steps back or forward one page
// and sends "value changed".
class PageControl : public Control {
 public:
  using Control::Control;
  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int n);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  bool hidesForSinglePage = false;
  std::optional<Color> pageIndicatorTintColor;
  std::optional<Color> currentPageIndicatorTintColor;
  // Hidden when there is one page and hidesForSinglePage is on.
  bool showsDots() const { return !(hidesForSinglePage && pages_ <= 1) && pages_ > 0; }
  Size sizeForNumberOfPages(int n) const { return {n > 0 ? 16.0 * n - 9 + 14 : 0, 37}; }
  Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
  void touchesEnded(const Touches& touches, const Event& event) override;

 private:
  int pages_ = 0;
  int current_ = 0;
};

}  // namespace ui
