/*
 * Builds the sign-in slot machine in code, places it by named constants scaled to the screen
 * width, and runs a sign-in from the tap to the success dialog. The builder creates the subviews,
 * awakeFromNib sets the constants and fills the windows with reels, and layoutSubviews reads the
 * constants back to compute frames, so they have to run in that order. Data enters through
 * updateView, which rests the reels on the current score and can start a sign-in itself. A
 * successful sign-in is a chain of callbacks: reply, delay, three rolls in turn, second delay,
 * dialog.
 */
#include "earning/signin/sign_view.h"

#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "earning/signin/sign_in_dialogs.h"
#include "earning/signin/sign_in_view_controller.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image.h"
#include "services/earning/sign_in_service.h"

#include <algorithm>

namespace nuvrel {
namespace {

// Seconds between a successful reply and the first roll, so the reels visibly spin even when the
// reply comes at once.
constexpr double kRollDelay = 1;
// The reel frame picture's outer corner radius, for its width of 89 points.
constexpr double kReelFrameCorner = 8;
constexpr double kReelFrameWidth = 89;
// White bands over a reel above and below its centred digit: its
// neighbours show no sliver in the frame.
constexpr int kReelShadeTags[] = {71, 72};
constexpr double kRollCompleteDelay = 0.5;

// The constants of the builder, each scaled from the screen width: art
// measures by w/1242, point measures by w/414.
struct SignConstant {
  // The key under which layoutSubviews looks the value up; both spellings must agree, because
  // constant() turns an unknown name into 0.
  const char* name;
  double value;
  bool art;
};
// On a 414-point screen the art scale is 1/3, so the machine's 838 becomes about 279.3, while
// point entries keep their value. The B and C leading values are gaps after the previous frame,
// not distances from the screen edge.
constexpr SignConstant kSignConstants[] = {
    {"backgroundImageViewHeightConstraint", 800, true},
    {"slotMachineImageViewTopConstraint", 284, true},
    {"slotMachineImageViewHeightConstraint", 838, true},
    {"numberAFrameImageViewWidthConstraint", 268, true},
    {"numberAFrameImageViewHeightConstraint", 312, true},
    {"signInImageViewWidthConstraint", 808, true},
    {"signInImageViewHeightConstraint", 196, true},
    {"numberAFrameImageViewTopConstraint", 30, false},
    {"nunberAFrameImageViewLeadingConstraint", 59, false},
    {"numberBFrameImageViewLeadingConstraint", 15, false},
    {"numberCFrameImageViewLeadingConstraint", 15, false},
    {"signInImageViewBottomConstraint", -55, false},
};

// The remainder of a negative number is negative in C++ (-7 % 10 is -7), which is no digit for a
// reel, so values are clamped before they are split.
long nonNegative(long value) { return std::max(0L, value); }

}  // namespace

// Registers once; the check makes repeated calls harmless, and load() relies on that by calling it
// each time.
void SignView::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    const double w = screenWidth();
    auto view = std::make_shared<SignView>();
    view->setFrame({0, 0, w, w / 414 * 384});
    view->setBackgroundColor(ui::Color::rgb(255, 236, 214));
    view->setClipsToBounds(true);
    auto background = std::make_shared<ui::ImageView>(ui::Image::named("sign_background"));
    auto days = std::make_shared<ui::Label>();
    days->setTextColor(ui::Color::white());
    auto remark = std::make_shared<ui::Label>();
    remark->setText("每日签到抽云币，连续签到领额外奖励");
    remark->setTextColor(ui::Color::white(1, 0.85));
    auto retro = std::make_shared<ui::Button>();
    retro->setTitle("补签");
    retro->setTitleColor(colorWithHex(kSignAccentHex));
    retro->setBackgroundColor(ui::Color::white());
    retro->setAccessibilityIdentifier("retroactiveButton");
    auto slot = std::make_shared<ui::ImageView>(ui::Image::named("sign_slot_machine"));
    auto signIn = std::make_shared<ui::ImageView>();
    signIn->setAccessibilityIdentifier("signInImageView");
    // The order is the stacking order: the background lies lowest, and the sign-in picture comes
    // after the machine so that it is drawn over it.
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{background, days, remark, retro, slot, signIn})
      view->addSubview(sub);
    // These members are weak, so they stay usable only as long as the view hierarchy holds the
    // subviews.
    view->backgroundImageView = background;
    view->consecutiveSignDaysLabel = days;
    view->signInRemarkLabel = remark;
    view->retroactiveButton = retro;
    view->slotMachineImageView = slot;
    view->signInImageView = signIn;
    std::weak_ptr<ui::View>* windows[] = {&view->numberAView, &view->numberBView, &view->numberCView};
    std::weak_ptr<ui::ImageView>* frames[] = {&view->numberAFrameImageView, &view->numberBFrameImageView,
                                               &view->numberCFrameImageView};
    for (int i = 0; i < 3; ++i) {
      auto window = std::make_shared<ui::View>();
      // Clipping hides whatever part of a reel reaches outside its window.
      window->setClipsToBounds(true);
      auto frame = std::make_shared<ui::ImageView>(ui::Image::named("sign_number_frame"));
      // The window goes in before its frame, so the frame picture covers the edges of the reel.
      view->addSubview(window);
      view->addSubview(frame);
      *windows[i] = window;
      *frames[i] = frame;
    }
    for (const auto& entry : kSignConstants) view->constraint(entry.name);
    retro->addTarget(view.get(), memberAction(view.get(), &SignView::retroactiveButtonClicked),
                     ui::kControlEventTouchUpInside);
    return view;
  });
}

std::shared_ptr<SignView> SignView::load() {
  registerBuilder();
  return ui::Builder::loadFirst<SignView>(kNibName);
}

// Needs the subviews wired by the builder. Sizes that depend on the screen width are set here, and
// positions are left to layoutSubviews.
void SignView::awakeFromNib() {
  const double w = screenWidth();
  const double art = w / 1242;
  const double point = w / 414;
  for (const auto& entry : kSignConstants) constraint(entry.name)->setConstant(entry.value * (entry.art ? art : point));
  if (auto label = consecutiveSignDaysLabel.lock()) label->setFont(ui::Font::system(point * 18));
  if (auto label = signInRemarkLabel.lock()) label->setFont(ui::Font::system(point * 16));
  if (auto button = retroactiveButton.lock()) {
    button->setFont(ui::Font::system(point * 13));
    // Gives the button the same 60 by 26 that layoutSubviews keeps, so it already has its final
    // size when makeRound is applied.
    button->setFrame({0, 0, point * 60, point * 26});
    makeRound(*button);
  }
  if (auto picture = signInImageView.lock()) {
    picture->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(memberAction(this, &SignView::signInImageViewTapped)));
  }
  // The reel's builder has to be registered before the three loads, each of which supplies a
  // separate reel.
  ScrollNumberView::registerBuilder();
  scrollNumberViewA = ScrollNumberView::load();
  scrollNumberViewB = ScrollNumberView::load();
  scrollNumberViewC = ScrollNumberView::load();
  std::pair<std::weak_ptr<ui::View>*, std::shared_ptr<ScrollNumberView>*> reels[] = {
      {&numberAView, &scrollNumberViewA}, {&numberBView, &scrollNumberViewB}, {&numberCView, &scrollNumberViewC}};
  for (auto [window, reel] : reels) {
    auto holder = window->lock();
    if (!holder || !*reel) continue;
    holder->addSubview(*reel);
    // The shades are added after the reel and therefore cover it. They have no size yet;
    // layoutSubviews finds them by tag and sizes them.
    for (int tag : kReelShadeTags) {
      auto shade = std::make_shared<ui::View>();
      shade->setBackgroundColor(ui::Color::white());
      shade->setTag(tag);
      holder->addSubview(shade);
    }
  }
  setNeedsLayout();
}

// Reads a constant without creating it; a missing name counts as 0, so layout goes on with a zero
// size or offset.
double SignView::constant(const char* name) const {
  auto handle = findConstraint(name);
  return handle ? handle->constant() : 0;
}

// Computes each frame from the constants and the current width, so it can run any number of times
// with the same result.
void SignView::layoutSubviews() {
  const double w = bounds().size.width;
  const double point = screenWidth() / 414;
  const double slotTop = constant("slotMachineImageViewTopConstraint");
  const double slotHeight = constant("slotMachineImageViewHeightConstraint");
  if (auto background = backgroundImageView.lock())
    background->setFrame({0, 0, w, constant("backgroundImageViewHeightConstraint")});
  // The label ends at w - 90 and the button starts at w - 80 (scaled), which keeps 10 points
  // between them.
  if (auto label = consecutiveSignDaysLabel.lock()) label->setFrame({point * 20, point * 14, w - point * 110, point * 28});
  if (auto button = retroactiveButton.lock())
    button->setFrame({w - point * 80, point * 15, point * 60, point * 26});
  if (auto label = signInRemarkLabel.lock()) label->setFrame({point * 20, point * 48, w - point * 40, point * 24});
  if (auto slot = slotMachineImageView.lock()) slot->setFrame({0, slotTop, w, slotHeight});
  const double frameWidth = constant("numberAFrameImageViewWidthConstraint");
  const double frameHeight = constant("numberAFrameImageViewHeightConstraint");
  const double frameTop = slotTop + constant("numberAFrameImageViewTopConstraint");
  // x is the left edge of the current frame. At 414 points it runs 59, then 59 + 89.33 + 15 =
  // 163.33, then 267.67.
  double x = constant("nunberAFrameImageViewLeadingConstraint");
  const char* gaps[] = {nullptr, "numberBFrameImageViewLeadingConstraint", "numberCFrameImageViewLeadingConstraint"};
  std::weak_ptr<ui::View>* windows[] = {&numberAView, &numberBView, &numberCView};
  std::weak_ptr<ui::ImageView>* frames[] = {&numberAFrameImageView, &numberBFrameImageView, &numberCFrameImageView};
  std::shared_ptr<ScrollNumberView>* reels[] = {&scrollNumberViewA, &scrollNumberViewB, &scrollNumberViewC};
  for (int i = 0; i < 3; ++i) {
    if (gaps[i]) x += frameWidth + constant(gaps[i]);
    const ui::Rect rect{x, frameTop, frameWidth, frameHeight};
    if (auto frame = frames[i]->lock()) frame->setFrame(rect);
    // The reel is a child of the window, so its origin is 0, unlike the frame and window, which
    // share a rectangle in this view.
    if (*reels[i]) (*reels[i])->setFrame({0, 0, frameWidth, frameHeight});
    if (auto window = windows[i]->lock()) {
      window->setFrame(rect);
      // The reel's white stays within the frame's rounded corners.
      window->layer().cornerRadius = kReelFrameCorner * frameWidth / kReelFrameWidth;
      // Half the height the digit leaves free: a frame 104 high with a label 80 high gives bands
      // of 12. A label taller than the frame gives 0 rather than a negative height.
      const double band = *reels[i] ? std::max(0.0, (frameHeight - (*reels[i])->numberLabelSize.height) / 2) : 0;
      if (auto shade = window->viewWithTag(kReelShadeTags[0])) shade->setFrame({0, 0, frameWidth, band});
      if (auto shade = window->viewWithTag(kReelShadeTags[1])) shade->setFrame({0, frameHeight - band, frameWidth, band});
    }
  }
  const double signWidth = constant("signInImageViewWidthConstraint");
  const double signHeight = constant("signInImageViewHeightConstraint");
  // The bottom constant is negative and lifts the picture into the machine. At 414 points this is
  // 94.67 + 279.33 - 55 = 319, which puts the picture's top at about 253.67.
  const double signBottom = slotTop + slotHeight + constant("signInImageViewBottomConstraint");
  if (auto picture = signInImageView.lock())
    picture->setFrame({(w - signWidth) / 2, signBottom - signHeight, signWidth, signHeight});
}

// Uses constants, not frames, so it needs awakeFromNib but no layout pass. At 414 points it gives
// (284 + 838) / 3 + 10 = 384; the final 10 does not scale.
double SignView::getViewHeight() const {
  return constant("slotMachineImageViewTopConstraint") + constant("slotMachineImageViewHeightConstraint") + 10;
}

// Sets the reels directly, with no callback. Only the last three digits fit: 57 shows as 0, 5, 7
// and 1234 as 2, 3, 4.
void SignView::moveToValue(long value) {
  value = nonNegative(value);
  if (scrollNumberViewA) scrollNumberViewA->moveToNumber(static_cast<int>(value / 100 % 10));
  if (scrollNumberViewB) scrollNumberViewB->moveToNumber(static_cast<int>(value / 10 % 10));
  if (scrollNumberViewC) scrollNumberViewC->moveToNumber(static_cast<int>(value % 10));
}

// Each reel starts from the callback of the one before, so all three must exist; otherwise nothing
// rolls and completeBlock is not called.
void SignView::scrollToValue(long value, std::function<void()> completeBlock) {
  value = nonNegative(value);
  if (!scrollNumberViewA || !scrollNumberViewB || !scrollNumberViewC) return;
  // The hundreds, then the tens, then the units; `completeBlock` a moment
  // after the last stops.
  scrollNumberViewA->scrollToNumber(
      static_cast<int>(value / 100 % 10), guarded(this, [value, completeBlock](SignView& self) {
        self.scrollNumberViewB->scrollToNumber(
            static_cast<int>(value / 10 % 10), guarded(&self, [value, completeBlock](SignView& tens) {
              tens.scrollNumberViewC->scrollToNumber(
                  static_cast<int>(value % 10), guarded(&tens, [completeBlock](SignView& units) {
                    // An empty std::function throws when called, so the timer is not even started
                    // without a block.
                    if (!completeBlock) return;
                    units.completeTimer_ = platform::after(
                        kRollCompleteDelay, guarded(&units, [completeBlock](SignView&) { completeBlock(); }));
                  }));
            }));
      }));
}

// Does nothing until signInInfo is set. The flags are texts, and any value other than "1",
// including an empty one, counts as no.
void SignView::updateView() {
  if (!signInInfo) return;
  const SignInInfo& info = *signInInfo;
  if (auto label = consecutiveSignDaysLabel.lock())
    label->setAttributedText(signAccentedText("本月您已连续签到：%@天", info.consecutiveSignDays, label->font()));
  if (auto button = retroactiveButton.lock()) button->setHidden(info.existRetroactived != "1");
  if (info.canSign == "1") setSignInPicture(kCanSignImage, true);
  else setSignInPicture(kSignedImage, false);
  moveToValue(platform::Value(info.score).intValue());
  // Comes last because the tap handler remembers the picture showing now and restores it on
  // failure. autoSignIn is not cleared here, so while it is set, each update with canSign "1"
  // signs in.
  if (autoSignIn && info.canSign == "1") signInImageViewTapped();
}

void SignView::setSignInPicture(const char* name, bool touches) {
  auto picture = signInImageView.lock();
  if (!picture) return;
  picture->setImage(ui::Image::named(name));
  picture->setUserInteractionEnabled(touches);
}

// Does nothing when the view is hosted by another kind of controller, as the cast then gives null.
void SignView::setOwnerScrolls(bool scrolls) {
  auto screen = std::dynamic_pointer_cast<SignInViewController>(viewController(*this));
  if (screen && screen->tableView) screen->tableView->setScrollEnabled(scrolls);
}

// Serves both a real tap and the automatic sign-in from updateView.
void SignView::signInImageViewTapped() {
  auto picture = signInImageView.lock();
  if (!picture) return;
  // Kept so that a failed request can put back the picture and its touch state.
  ui::ImagePtr before = picture->image();
  const bool touchesBefore = picture->isUserInteractionEnabled();
  // Touches go off before the request leaves, so a second tap cannot send another one.
  picture->setUserInteractionEnabled(false);
  setOwnerScrolls(false);
  picture->setImage(ui::Image::named(kSigningImage));
  for (const auto& reel : {scrollNumberViewA, scrollNumberViewB, scrollNumberViewC})
    if (reel) reel->startScroll();
  SignInService::signIn(guarded(this, [before, touchesBefore](SignView& self, const Reply<platform::Value>& reply) {
    if (!reply.isSuccessful()) {
      // A failure stops the reels at 0, not at the score they showed before.
      self.moveToValue(0);
      HudNotice::showError("签到失败: " + reply.status.errorMsg);
      if (auto picture = self.signInImageView.lock()) {
        picture->setImage(before);
        picture->setUserInteractionEnabled(touchesBefore);
      }
      self.setOwnerScrolls(true);
      return;
    }
    // A reply without the coins rolls to 0 and says so.
    std::string coins = reply.data.text();
    if (coins.empty()) coins = "0";
    // The number drives the reels and the text goes to the dialog, so coins of "1234" roll to 234
    // while the dialog gets the full text.
    const long value = platform::Value(coins).intValue();
    self.rollTimer_ = platform::after(kRollDelay, guarded(&self, [value, coins](SignView& rolling) {
      rolling.scrollToValue(value, guarded(&rolling, [coins](SignView& rolled) {
        // The list is released before the dialog loads, so it scrolls again even if there is no
        // dialog to show.
        rolled.setOwnerScrolls(true);
        rolled.setSignInPicture(kSignedImage, false);
        auto dialog = SignInSuccessDialog::load();
        if (!dialog) return;
        dialog->setFeachNum(coins);
        // The owner hears of the success when the dialog closes, not when the reply arrives; the
        // block is read at that moment.
        dialog->dialogDidCloseBlock = guarded(&rolled, [](SignView& shown) {
          if (shown.signInSuccessBlock) shown.signInSuccessBlock();
        });
        dialog->showDialog();
      }));
    }));
  }));
}

// The button stays disabled while the request runs, which prevents overlapping requests.
void SignView::retroactiveButtonClicked() {
  auto button = retroactiveButton.lock();
  if (button) button->setEnabled(false);
  NuvrelIndicator::getInstance()->startAnimation(*this);
  SignInService::getRetroactiveInfo(
      guarded(this, [](SignView& self, const Reply<std::shared_ptr<RetroactiveInfo>>& reply) {
        // Undone before the result is examined, so every path below leaves the button usable.
        NuvrelIndicator::getInstance()->stopAnimation();
        if (auto button = self.retroactiveButton.lock()) button->setEnabled(true);
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // A successful reply without data takes the other branch, which then gets an empty day.
        if (reply.data && reply.data->existRetroactiveChance == "1") {
          auto dialog = RetroactiveDialog::load();
          if (!dialog) return;
          dialog->setRetroactiveInfo(reply.data);
          // Handed over now, so a block set on the view later does not reach this dialog.
          dialog->retroactiveSuccessBlock = self.retroactiveSuccessBlock;
          showDialog(*dialog);
        } else {
          auto dialog = RetroactiveNoChanceDialog::load();
          if (!dialog) return;
          dialog->setLatestSignDay(reply.data ? reply.data->latestSignDay : std::string());
          showDialog(*dialog);
        }
      }));
}

}  // namespace nuvrel
