#pragma once
// The tip "+<n>云币" shown after a coin gain: it fades in 100 points above
// the bottom of the screen, stays a second, fades out and removes itself.
#include "platform/base/main_loop.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class YunCardTipView : public ui::View {
 public:
  // The interface file the tip is loaded from.
  static constexpr const char* kNibName = "YunCardTipView";
  static constexpr double kFadeDuration = 0.25;
  static constexpr double kShowDuration = 1.0;
  static constexpr double kBottomGap = 100;

  // Loads the tip from its interface file (the last top-level view).
  static std::shared_ptr<YunCardTipView> yunCardTipView();

  std::weak_ptr<ui::View> bgView;
  std::weak_ptr<ui::Label> cardNumber;

  const std::string& yunCardNumber() const { return yunCardNumber_; }
  // Shows "+<number>云币" and sizes the tip to fit it, at the origin.
  void setYunCardNumber(const std::string& number);
  // Centres the tip on the key window above the bottom and runs its fades.
  void showYunCardTip();

  void awakeFromNib() override;
  void layoutSubviews() override;
  // The smallest size the tip's insets allow around its label.
  ui::Size fittingSize() const;

 private:
  std::string yunCardNumber_;
  platform::TimerHandle fadeOut_;
};

}  // namespace nuvrel
