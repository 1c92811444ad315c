/*
 * Builds the entrance block, chooses its picture and works out the height its owner must give it.
 * The builder makes the picture, the strip and the size constraints, awakeFromNib adds caption,
 * digits and button, and refreshView then picks the picture and starts or hides the countdown. The
 * two constraints are the shared state: showStyleIcon and showAnimation write the picture's size
 * there, and layoutSubviews, setTagImg and the height sums read it, so the picture must be chosen
 * first. The end of the countdown comes back through timerLabel.
 */
#include "home/activity/home_lucky_enter_view.h"

#include "core/session/global_utils.h"
#include "core/style/style_version_manage.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"

#include <mutex>

namespace nuvrel {
namespace {

// The picture sits 5 below the top; the strip 10 under it: the block is the
// picture plus 40 with the strip and plus 10 without.
constexpr double kPictureTop = 5;
constexpr double kStripGap = 10;
constexpr double kStripHeight = 20;

// load calls this each time, but call_once registers the builder a single time. The 330 by 100
// constraints hold only until a picture brings its own size.
void registerEnterViewBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(HomeLuckyEnterView::kBuilderName, [](ui::Responder*) {
      auto view = std::make_shared<HomeLuckyEnterView>();
      view->setFrame({0, 0, screenWidth(), 140});
      view->luckyimgView = std::make_shared<ui::ImageView>();
      view->timeSuperView = std::make_shared<ui::View>(ui::Rect{0, 0, screenWidth(), kStripHeight});
      view->addSubview(view->luckyimgView);
      view->addSubview(view->timeSuperView);
      view->luckyImgWidth = view->luckyimgView->constraint("luckyImgWidth", 330);
      view->luckyImgHeight = view->luckyimgView->constraint("luckyImgHeight", 100);
      return view;
    });
  });
}

}  // namespace

std::shared_ptr<HomeLuckyEnterView> HomeLuckyEnterView::load() {
  registerEnterViewBuilder();
  return ui::Builder::loadFirst<HomeLuckyEnterView>(kBuilderName);
}

void HomeLuckyEnterView::awakeFromNib() {
  const double w = screenWidth();
  auto caption = std::make_shared<ui::Label>(ui::Rect{0, 0, w / 2, kStripHeight});
  caption->setText(kCaption);
  caption->setTextAlignment(ui::TextAlignment::Right);
  caption->setFont(theme::captionFont());
  caption->setAdjustsFontSizeToFitWidth(true);
  caption->setTextColor(kAlertRed);
  // The caption is right-aligned in the left half and the digits start at the middle, so the two
  // meet there.
  digits = std::make_shared<CountdownDigitsView>(ui::Point{w / 2, 0});
  timerExample = digits->timer();
  timerExample->delegate = weakFrom(this);
  timeSuperView->addSubview(caption);
  timeSuperView->addSubview(digits);
  setBackgroundColor(kPageGrey);

  clickBtn = std::make_shared<ui::Button>(bounds());
  clickBtn->setBackgroundColor(ui::Color::clear());
  clickBtn->addTarget(this, memberAction(this, &HomeLuckyEnterView::clickLuckyImg), ui::kControlEventTouchUpInside);
  addSubview(clickBtn);
}

void HomeLuckyEnterView::layoutSubviews() {
  ui::View::layoutSubviews();
  // With a width of 375 and a 330 by 100 picture, the picture starts at x 22.5 and the strip at y
  // 115. The strip ends at 135, which leaves 5 of the 140 below it.
  const double pw = luckyImgWidth->constant();
  const double ph = luckyImgHeight->constant();
  luckyimgView->setFrame({(bounds().width() - pw) / 2, kPictureTop, pw, ph});
  timeSuperView->setFrame({0, kPictureTop + ph + kStripGap, bounds().width(), kStripHeight});
}

bool HomeLuckyEnterView::showStyleIcon() {
  auto image = ui::Image::withContentsOfFile(StyleVersionManage::iconPath(kStyleIcon).string());
  // Leaves size and picture untouched, so the caller can fall back to the animation.
  if (!image) return false;
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  const bool threeX = device.isPhoneLike() && device.height == 736;
  // The file is read one pixel per point: its points are pixels / 3 or / 2.
  ui::Size size = image->size();
  // An icon 600 pixels wide becomes 200 points on the 736-high phone, 360 on the 667-high one (300
  // times 1.2) and 300 elsewhere.
  double factor = threeX ? 1.0 / 3 : 1.0 / 2;
  if (!threeX && device.isPhoneLike() && device.height == 667) factor *= 1.2;
  luckyImgWidth->setConstant(size.width * factor);
  luckyImgHeight->setConstant(size.height * factor);
  luckyimgView->setImage(image);
  return true;
}

void HomeLuckyEnterView::showAnimation() {
  ui::ImagePtr a = ui::Image::named(kFrameA);
  ui::ImagePtr b = ui::Image::named(kFrameB);
  // The first frame gives the size for both. Without it the size is 0 by 0, and the block shrinks
  // to its margins.
  ui::Size size = a ? a->size() : ui::Size{0, 0};
  const ui::Size pixels = ui::Screen::mainScreen().pixelSize();
  // On these 640-pixel-wide screens a 330 by 100 frame becomes 264 by 80.
  if (pixels.width == 640 && (pixels.height == 960 || pixels.height == 1136)) {
    size = {size.width * 0.8, size.height * 0.8};
  }
  luckyImgWidth->setConstant(size.width);
  luckyImgHeight->setConstant(size.height);
  luckyimgView->animationImages.clear();
  // Eight steps share the 1.2 seconds, 0.15 each: the pictures swap twice, then the first one
  // rests before the loop starts again. If either frame is missing, the list stays empty.
  if (a && b) luckyimgView->animationImages = {a, b, a, b, a, a, a, a};
  luckyimgView->animationDuration = 1.2;
  luckyimgView->animationRepeatCount = 0;
  luckyimgView->startAnimating();
}

void HomeLuckyEnterView::refreshView() {
  // Frames and still image are both cleared first, so nothing of the previous choice stays under
  // the new one.
  luckyimgView->stopAnimating();
  luckyimgView->animationImages.clear();
  luckyimgView->setImage(nullptr);
  // The icon is tried only while a style applies; if its file can't be read, the animation takes
  // over.
  if (!(StyleVersionManage::getInstance().checkStyleVersionShowTime() && showStyleIcon())) showAnimation();
  timerExample->reset();

  const platform::Value leftTime = drawModel ? drawModel->leftTime : platform::Value();
  const double ph = luckyImgHeight->constant();
  if (GlobalUtils::notEmpty(leftTime) && leftTime.text() != "-1") {
    setUserInteractionEnabled(false);
    timeSuperView->setHidden(false);
    timeSuperView->setAlpha(1);
    // leftTime is in milliseconds: "90000" counts down from 90 seconds.
    timerExample->setCountDownTime(leftTime.doubleValue() / 1000);
    timerExample->start();
    // The 40 is 5 above the picture, 10 between, 20 for the strip and 5 below; the 10 without a
    // strip is the two margins alone.
    myHeight = ph + 40;
  } else {
    timeSuperView->setHidden(true);
    myHeight = ph + 10;
  }
  clickBtn->setFrame({0, 0, screenWidth(), myHeight});
  bringSubviewToFront(clickBtn.get());
  setNeedsLayout();
}

void HomeLuckyEnterView::setTagImg() {
  auto tag = std::make_shared<ui::ImageView>(ui::Image::named(kPlannedTag));
  tag->sizeToFit();
  ui::Rect frame = tag->frame();
  // The x is relative to the picture, as the tag becomes its subview: a tag 84 wide on a 330
  // picture sits at 196. The picture's width must be set by then.
  frame.origin = {luckyImgWidth->constant() - frame.width() - 50, 0};
  tag->setFrame(frame);
  luckyimgView->addSubview(tag);
}

void HomeLuckyEnterView::clickLuckyImg() {
  if (clickBlock) clickBlock();
}

void HomeLuckyEnterView::timerLabel(TickDownLabel&, double) { hideenTimeLable(); }

void HomeLuckyEnterView::hideenTimeLable() {
  setUserInteractionEnabled(true);
  // The strip is hidden only when the fade ends, so the fade can be seen; touches are already back
  // on while it runs.
  ui::View::animateWithDuration(kFadeSeconds, guarded(timeSuperView, [](ui::View& strip) { strip.setAlpha(0); }),
                                guarded(timeSuperView, [](ui::View& strip, bool) { strip.setHidden(true); }));
}

void HomeLuckyEnterView::setThemeLuckImg(bool theme) {
  luckyimgView->stopAnimating();
  luckyimgView->animationImages.clear();
  luckyimgView->setImage(nullptr);
  if (!(theme && showStyleIcon())) showAnimation();
  // A strip still fading counts as shown. Once it is hidden the height drops by 30, so the owner
  // has to read myHeight again after this call.
  myHeight = luckyImgHeight->constant() + (timeSuperView->isHidden() ? 10 : 40);
  setNeedsLayout();
}

}  // namespace nuvrel
