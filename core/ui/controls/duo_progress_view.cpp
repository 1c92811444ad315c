/*
 * Draws the bar as two stacked layers of equal height, the upper one cut to the width of the fill.
 * Frame changes and layout passes run layOutParts, which ends in layOutFill, while setProgress
 * runs layOutFill alone. Both paths derive the fill from the bounds and the kept progress_, so
 * neither can leave it out of step with the other. The colour, text and font setters change the
 * parts directly and need no new layout.
 */
#include "core/ui/controls/duo_progress_view.h"

#include "core/ui/helpers/view_helpers.h"

namespace nuvrel {

namespace {
// A progress strictly between 0 and 1 is held within these ends, stored in
// single precision as the bar always kept them.
constexpr double kLowest = 0.05;
constexpr double kHighest = 0.95;
constexpr double kFillCornerRadius = 10;

std::shared_ptr<ui::Label> makeLabel() {
  auto label = systemLabel({.alignment = ui::TextAlignment::Center, .background = ui::Color::clear()});
  label->setClipsToBounds(true);
  return label;
}
}  // namespace

DuoProgressView::DuoProgressView(ui::Rect frame) : ui::View(frame) {
  layer().borderWidth = 1;
  twoView_ = std::make_shared<ui::View>();
  twoView_->setClipsToBounds(true);
  addSubview(twoView_);
  twoLabel_ = makeLabel();
  addSubview(twoLabel_);
  // Added after twoLabel_ so that the fill covers the lower text; oneLabel_ goes inside it and is
  // clipped with it.
  oneView_ = std::make_shared<ui::View>();
  oneView_->setClipsToBounds(true);
  addSubview(oneView_);
  oneLabel_ = makeLabel();
  oneLabel_->layer().cornerRadius = 5;
  oneView_->addSubview(oneLabel_);
  layOutParts();
}

void DuoProgressView::setFrame(ui::Rect frame) {
  ui::View::setFrame(frame);
  layOutParts();
}

void DuoProgressView::layoutSubviews() { layOutParts(); }

void DuoProgressView::layOutParts() {
  const double w = bounds().width();
  const double h = bounds().height();
  layer().cornerRadius = h / 2;
  const ui::Rect full{0, 0, w, h};
  twoView_->setFrame(full);
  twoLabel_->setFrame(full);
  // Given the full width, not the fill's, so that its centred text lies exactly over the text of
  // twoLabel_.
  oneLabel_->setFrame(full);
  oneView_->layer().mask = ui::CornerMask{ui::kCornerTopLeft | ui::kCornerBottomLeft, {kFillCornerRadius, kFillCornerRadius}};
  // The fill follows the progress kept, so a new frame does not show a full bar.
  layOutFill();
}

void DuoProgressView::layOutFill() {
  const double w = bounds().width();
  const double h = bounds().height();
  // A bar 200 wide at progress 0.5 gets a fill 100 wide, starting at the left edge.
  oneView_->setFrame({0, 0, w * progress_, h});
  oneView_->layer().cornerRadius = progress_ == 1 ? h / 2 : 0;
}

void DuoProgressView::setProgress(double progress) {
  // The comparisons are strict, so 0.95 and 1 pass unchanged, while 0.97 is kept as
  // 0.949999988079071, the single-precision form of the end.
  if (progress > kHighest && progress < 1) progress = static_cast<double>(static_cast<float>(kHighest));
  if (progress > 0 && progress < kLowest) progress = static_cast<double>(static_cast<float>(kLowest));
  progress_ = progress;
  layOutFill();
}

void DuoProgressView::setNoColor(ui::Color color) {
  oneLabel_->setTextColor(color);
  twoView_->setBackgroundColor(color);
}

void DuoProgressView::setPrsColor(ui::Color color) {
  layer().borderColor = color;
  twoLabel_->setTextColor(color);
  oneView_->setBackgroundColor(color);
}

void DuoProgressView::setText(const std::string& text) {
  oneLabel_->setText(text);
  twoLabel_->setText(text);
}

void DuoProgressView::setTextFont(const ui::Font& font) {
  oneLabel_->setFont(font);
  twoLabel_->setFont(font);
}

void DuoProgressView::setBorderWidth(int64_t width) { layer().borderWidth = static_cast<double>(width); }

}  // namespace nuvrel
