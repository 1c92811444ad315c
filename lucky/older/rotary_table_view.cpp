/*
 * Shows a prize wheel under a fixed pointer and spins it to a chosen sector. A tap on the start
 * button turns the button off and calls getluckyResultBlock; startAnimation then turns the wheel,
 * and its end turns the button on again and calls finishBlock. Whoever sets getluckyResultBlock
 * must therefore follow it with startAnimation or setBtnEnabled(true), or the button stays off.
 * angle_ holds the last target, from which the next spin starts.
 */
#include "lucky/older/rotary_table_view.h"

#include "core/model/weak_self.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/screen.h"

#include <cmath>

namespace nuvrel {

RotaryTableView::RotaryTableView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::rgb(253, 181, 70));
  loadTableView();
}

void RotaryTableView::loadTableView() {
  const double w = ui::Screen::mainScreen().bounds().width();
  luckyPanView = std::make_shared<LuckyPanView>(ui::Rect{0, 20, w, w});
  addSubview(luckyPanView);

  pointImageView = std::make_shared<ui::ImageView>(ui::Image::named("LuckyPointImg"));
  const ui::Size pointer = pointImageView->image() ? pointImageView->image()->size() : ui::Size{};
  pointImageView->setFrame({(bounds().width() - pointer.width) / 2, 22, pointer.width, pointer.height});
  addSubview(pointImageView);

  startBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 100, 100});
  // The wheel is a square of side w that starts at y 20, so this is its centre: (187.5, 207.5) at
  // a width of 375.
  startBtn->setCenter({w / 2, w / 2 + 20});
  startBtn->setBackgroundColor(ui::Color::rgb(117, 47, 45));
  startBtn->layer().cornerRadius = 50;
  startBtn->setClipsToBounds(true);
  auto word = std::make_shared<ui::ImageView>(ui::Image::named("startLuck"));
  word->setFrame({15, 40, 70, 20});
  // Touches on the word must reach the button beneath it.
  word->setUserInteractionEnabled(false);
  startBtn->addSubview(word);
  // Made before any shared pointer holds the panel: the button finds it as its superview.
  startBtn->addTarget(
      this,
      [](ui::Control& sender) {
        if (auto* panel = dynamic_cast<RotaryTableView*>(sender.superview())) panel->commitGetLuck();
      },
      ui::kControlEventTouchUpInside);
  addSubview(startBtn);
  angle_ = 0;
}

void RotaryTableView::draw(ui::GraphicsContext& context, ui::Rect) {
  const double w = ui::Screen::mainScreen().bounds().width();
  context.setFillColor(ui::Color::rgb(228, 162, 63));
  // At a width of 375 this oval runs from x 100 to 275 and from y 365 to 395, centred under the
  // wheel and ending level with its lower edge.
  context.fillEllipseInRect({w / 3 - 25, w - 10, w / 3 + 50, 30});
}

void RotaryTableView::loadBtnView() {
  luckyPanView->btnInfoArrs = btnInfoArrs;
  luckyPanView->loadBtnView();
}

float RotaryTableView::targetAngle(int index) {
  // Index 0 gives 25.375 pi, which is 12 full turns and 1.375 pi. Each further index stops an
  // eighth of a turn earlier.
  return static_cast<float>(26 * ui::kPi - 5 * ui::kPi / 8 - index * ui::kPi / 4);
}

void RotaryTableView::startAnimation(int index) {
  // Each spin starts where the last one rests, within one turn, so a second
  // spin to the same sector turns as far as the first.
  const double from = std::fmod(static_cast<double>(angle_), 2 * ui::kPi);
  // Replaced only after the old angle has been read as the start.
  angle_ = targetAngle(index);
  auto spin = std::make_shared<ui::BasicAnimation>(kTurnKeyPath);
  spin->fromValue = from;
  spin->toValue = angle_;
  spin->duration = kSpinSeconds;
  spin->timing = ui::AnimationCurve::EaseInOut;
  spin->cumulative = true;
  spin->repeatCount = 1;
  spin->delegate = weakFrom(this);
  // Together with the forwards fill this holds the wheel at its target; otherwise it would jump
  // back when the spin ends.
  spin->removedOnCompletion = false;
  spin->fillMode = ui::Animation::FillMode::Forwards;
  luckyPanView->layer().addAnimation(spin, "");
}

void RotaryTableView::setBtnEnabled(bool enabled) { startBtn->setUserInteractionEnabled(enabled); }

void RotaryTableView::commitGetLuck() {
  // Without a block nothing would turn the button on again, so it is left as it is.
  if (!getluckyResultBlock) return;
  setBtnEnabled(false);
  getluckyResultBlock();
}

void RotaryTableView::animationDidStop(const std::string&, bool) {
  setUserInteractionEnabled(true);
  setBtnEnabled(true);
  // Called last, so the block may turn the button off again.
  if (finishBlock) finishBlock();
}

void RotaryTableView::update() { luckyPanView->setTransform(ui::AffineTransform::rotation(angle_)); }

}  // namespace nuvrel
