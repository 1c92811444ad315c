#pragma once
// The slot machine at the top of the sign-in screen: three digit reels
// behind the frames of the machine, the sign-in button picture under them,
// the days signed in a row this month and the round retroactive button. All
// sizes follow the screen width: pictures drawn for a 1242-pixel-wide
// screen, points for a 414-point-wide one.
//
// Tapping the sign-in picture signs in: the reels turn while the request
// runs and roll to the coins won, then the success dialog shows. The
// retroactive button offers the retroactive sign-in of the latest missed day.
#include "earning/signin/scroll_number_view.h"
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"
#include "services/earning/sign_in_models.h"

#include <functional>
#include <memory>

namespace nuvrel {

class SignView : public ui::View {
 public:
  static constexpr const char* kNibName = "SignView";
  static constexpr const char* kCanSignImage = "bottom-未签到";
  static constexpr const char* kSigningImage = "bottom-签到中";
  static constexpr const char* kSignedImage = "bottom-已签到";

  static void registerBuilder();
  static std::shared_ptr<SignView> load();

  std::shared_ptr<SignInInfo> signInInfo;
  std::function<void()> signInSuccessBlock;
  std::function<void()> retroactiveSuccessBlock;
  bool autoSignIn = false;

  std::shared_ptr<ScrollNumberView> scrollNumberViewA;
  std::shared_ptr<ScrollNumberView> scrollNumberViewB;
  std::shared_ptr<ScrollNumberView> scrollNumberViewC;

  std::weak_ptr<ui::ImageView> backgroundImageView;
  std::weak_ptr<ui::Label> consecutiveSignDaysLabel;
  std::weak_ptr<ui::Label> signInRemarkLabel;
  std::weak_ptr<ui::Button> retroactiveButton;
  std::weak_ptr<ui::ImageView> slotMachineImageView;
  std::weak_ptr<ui::ImageView> signInImageView;
  std::weak_ptr<ui::View> numberAView;
  std::weak_ptr<ui::View> numberBView;
  std::weak_ptr<ui::View> numberCView;
  std::weak_ptr<ui::ImageView> numberAFrameImageView;
  std::weak_ptr<ui::ImageView> numberBFrameImageView;
  std::weak_ptr<ui::ImageView> numberCFrameImageView;

  void updateView();
  double getViewHeight() const;
  // Negative values show as 0.
  void moveToValue(long value);
  // Rolls reel A, then B, then C to the value's digits and calls back 0.5 s
  // after C stopped. Negative values roll to 0.
  void scrollToValue(long value, std::function<void()> completeBlock);

  void signInImageViewTapped();
  void retroactiveButtonClicked();

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  double constant(const char* name) const;
  void setSignInPicture(const char* name, bool touches);
  // The sign-in screen's list scrolls again (or stops scrolling).
  void setOwnerScrolls(bool scrolls);

  platform::TimerHandle rollTimer_;
  platform::TimerHandle completeTimer_;
};

}  // namespace nuvrel
