/*
 * Turns a digit reel by changing the top constants of two stacked strips, which layoutSubviews
 * then copies into frames. The position is the only record of the shown digit: getCurrentNumber
 * derives it, and checkTarget compares it with the target after each timer tick. awakeFromNib has
 * to run before any movement, since it measures the pitch and the step; initNumber takes effect
 * when the reel gets a superview, so it is set before that.
 */
#include "earning/signin/scroll_number_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"

#include <cmath>
#include <string>

namespace nuvrel {
namespace {

// Reels are drawn for a 414-point-wide screen.
double reelScale() { return screenWidth() / 414; }

// Digit d starts at d * pitch. getCurrentNumber relies on this order and spacing to turn an offset
// back into a digit.
std::shared_ptr<ui::View> makeDigitStrip(const ui::Font& font, double pitch, double width) {
  auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, width, pitch * 10});
  for (int digit = 0; digit < 10; ++digit) {
    auto label = std::make_shared<ui::Label>(ui::Rect{0, pitch * digit, width, pitch});
    label->setText(std::to_string(digit));
    label->setFont(font);
    label->setTextColor(ui::Color::rgb(232, 62, 40));
    label->setTextAlignment(ui::TextAlignment::Center);
    strip->addSubview(label);
  }
  return strip;
}

}  // namespace

void ScrollNumberView::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    const double s = reelScale();
    const double width = 89 * s;
    auto reel = std::make_shared<ScrollNumberView>();
    reel->setFrame({0, 0, width, 104 * s});
    reel->setClipsToBounds(true);
    reel->setBackgroundColor(ui::Color::white());
    auto label = std::make_shared<ui::Label>();
    label->setText("0");
    label->setFont(ui::Font::boldSystem(56 * s));
    label->setHidden(true);
    reel->addSubview(label);
    reel->numberLabel = label;
    // This spaces the digits, while movement and reading use the template's intrinsic height from
    // awakeFromNib. The two heights have to agree, or the digits drift from the centre.
    const double pitch = ui::text::lineHeight(label->font());
    auto a = makeDigitStrip(label->font(), pitch, width);
    auto b = makeDigitStrip(label->font(), pitch, width);
    reel->addSubview(a);
    reel->addSubview(b);
    reel->numberStripA = a;
    reel->numberStripB = b;
    reel->numberStripATopConstraint = reel->constraint("numberStripATopConstraint");
    reel->numberStripBTopConstraint = reel->constraint("numberStripBTopConstraint");
    reel->numberStripAHeightConstraint = reel->constraint("numberStripAHeightConstraint");
    reel->numberStripBHeightConstraint = reel->constraint("numberStripBHeightConstraint");
    return reel;
  });
}

std::shared_ptr<ScrollNumberView> ScrollNumberView::load() {
  registerBuilder();
  return ui::Builder::loadFirst<ScrollNumberView>(kNibName);
}

void ScrollNumberView::awakeFromNib() {
  scrollInerval = 0.05;
  stepFactor = 3;
  frameHeight = reelScale() * 104;
  if (auto label = numberLabel.lock()) numberLabelSize = label->intrinsicContentSize();
  const double h = pitch();
  scrollStep = h / stepFactor;
  // Centres digit 0: with a frame of 104 and a pitch of 68, strip A starts at 18 and B ten pitches
  // lower, at 698.
  numberStripATopConstraint->setConstant((frameHeight - h) * 0.5);
  numberStripBTopConstraint->setConstant(numberStripATopConstraint->constant() + 10 * h);
  numberStripAHeightConstraint->setConstant(10 * h);
  numberStripBHeightConstraint->setConstant(10 * h);
  numberStripALeading = true;
  setNeedsLayout();
}

void ScrollNumberView::didMoveToSuperview() {
  if (superview()) moveToNumber(initNumber);
}

void ScrollNumberView::layoutSubviews() {
  const double width = bounds().size.width;
  if (auto a = numberStripA.lock())
    a->setFrame({0, numberStripATopConstraint->constant(), width, numberStripAHeightConstraint->constant()});
  if (auto b = numberStripB.lock())
    b->setFrame({0, numberStripBTopConstraint->constant(), width, numberStripBHeightConstraint->constant()});
}

void ScrollNumberView::startScroll() {
  scrollTimer_ = platform::every(scrollInerval, guarded(this, [](ScrollNumberView& self) {
                                   self.moveNumber();
                                   self.checkTarget();
                                 }));
}

void ScrollNumberView::stopScroll() { scrollTimer_.cancel(); }

void ScrollNumberView::moveNumber() {
  auto& aTop = *numberStripATopConstraint;
  auto& bTop = *numberStripBTopConstraint;
  const double aHeight = numberStripAHeightConstraint->constant();
  const double bHeight = numberStripBHeightConstraint->constant();
  if (numberStripALeading) {
    aTop.setConstant(aTop.constant() - scrollStep);
    bTop.setConstant(aTop.constant() + aHeight);
  } else {
    bTop.setConstant(bTop.constant() - scrollStep);
    aTop.setConstant(bTop.constant() + bHeight);
  }
  // A strip wholly above the frame hands over the lead. With a pitch of 68, A gives it up once its
  // top is below -680; B's top has then just passed 0, and the next tick places A beneath B.
  if (aTop.constant() < -aHeight) numberStripALeading = false;
  if (bTop.constant() < -bHeight) numberStripALeading = true;
  setNeedsLayout();
}

int ScrollNumberView::getCurrentNumber() const {
  const double h = pitch();
  if (h <= 0) return -1;
  const double top = numberStripALeading ? numberStripATopConstraint->constant() : numberStripBTopConstraint->constant();
  const double p = (frameHeight * 0.5 - top) / h;
  const double whole = std::trunc(p);
  const double f = p - whole;
  const int k = stepFactor;
  // With k = 3 a centred digit gives f = 0.5, and the two ticks between digits give 0.83 and 0.17.
  // The sums are 1.67, 2.67 and 0.67, and only the first floors to 3 / 2 = 1. Each lies a third or
  // more from a whole number, so the rounding errors of many ticks do not change the reading.
  if (static_cast<int>(std::floor(f * k + 1.0 / (2 * k))) != k / 2) return -1;
  // The centre line reaches the following strip before the lead changes: whole is then 10 or more,
  // and 10 reads as 0.
  const long digit = static_cast<long>(whole) % 10;
  return static_cast<int>(digit < 0 ? digit + 10 : digit);
}

void ScrollNumberView::moveToNumber(int number) {
  stopScroll();
  target_ = -1;
  targetBlock_ = nullptr;
  // By now the timer is stopped and a waiting block is dropped uncalled. A digit already centred
  // keeps its strips as they are, whichever leads.
  if (getCurrentNumber() == number) return;
  const double h = pitch();
  numberStripALeading = true;
  numberStripATopConstraint->setConstant((frameHeight - h) * 0.5 - number * h);
  numberStripBTopConstraint->setConstant(numberStripATopConstraint->constant() + numberStripAHeightConstraint->constant());
  setNeedsLayout();
}

// number has to be 0 to 9, as only those can be read. A second call replaces the target and the
// earlier block, which is then not called.
void ScrollNumberView::scrollToNumber(int number, CompleteBlock completeBlock) {
  if (!scrollTimer_.active()) startScroll();
  target_ = number;
  targetBlock_ = std::move(completeBlock);
  checkTarget();
}

void ScrollNumberView::checkTarget() {
  if (target_ < 0 || getCurrentNumber() != target_) return;
  stopScroll();
  target_ = -1;
  if (auto block = std::move(targetBlock_)) {
    // A moved-from std::function has no specified content, so it is cleared. Posting lets the
    // block start a new scroll without running inside this tick.
    targetBlock_ = nullptr;
    platform::post(std::move(block));
  }
}

}  // namespace nuvrel
