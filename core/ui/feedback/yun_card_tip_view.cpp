#include "core/ui/feedback/yun_card_tip_view.h"

#include "core/model/weak_self.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controllers/window.h"

#include <cmath>

namespace nuvrel {

namespace {
// Label insets inside the tip, read as the file's constraint constants.
constexpr double kHorizontalInset = 16;
constexpr double kVerticalInset = 8;

void registerNib() {
  if (ui::Builder::has(YunCardTipView::kNibName)) return;
  ui::Builder::registerView(YunCardTipView::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto tip = std::make_shared<YunCardTipView>();
    tip->setFrame({0, 0, 120, 40});
    tip->setBackgroundColor(ui::Color::clear());
    tip->constraint("labelLeading", kHorizontalInset);
    tip->constraint("labelTop", kVerticalInset);
    auto bg = std::make_shared<ui::View>(tip->bounds());
    bg->setBackgroundColor(ui::Color::black().withAlpha(0.7));
    tip->addSubview(bg);
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::boldSystem(16));
    label->setTextColor(ui::Color::rgb(255, 196, 0));
    label->setTextAlignment(ui::TextAlignment::Center);
    tip->addSubview(label);
    tip->bgView = bg;
    tip->cardNumber = label;
    return tip;
  });
}
}  // namespace

std::shared_ptr<YunCardTipView> YunCardTipView::yunCardTipView() {
  registerNib();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<YunCardTipView>(views.back());
}

void YunCardTipView::awakeFromNib() {
  layer().cornerRadius = 5;
  setClipsToBounds(true);
}

ui::Size YunCardTipView::fittingSize() const {
  const auto label = cardNumber.lock();
  const ui::Size text = label ? label->intrinsicContentSize() : ui::Size{0, 0};
  const auto leading = findConstraint("labelLeading");
  const auto top = findConstraint("labelTop");
  const double h = leading ? leading->constant() : 0;
  const double v = top ? top->constant() : 0;
  return {std::ceil(std::max(text.width, 0.0) + 2 * h), std::ceil(std::max(text.height, 0.0) + 2 * v)};
}

void YunCardTipView::layoutSubviews() {
  if (auto bg = bgView.lock()) bg->setFrame(bounds());
  if (auto label = cardNumber.lock()) {
    const auto leading = findConstraint("labelLeading");
    const auto top = findConstraint("labelTop");
    const double h = leading ? leading->constant() : 0;
    const double v = top ? top->constant() : 0;
    label->setFrame({h, v, bounds().width() - 2 * h, bounds().height() - 2 * v});
  }
}

void YunCardTipView::setYunCardNumber(const std::string& number) {
  yunCardNumber_ = number;
  if (auto label = cardNumber.lock()) label->setText("+" + number + "云币");
  setFrame({{0, 0}, fittingSize()});
  layoutSubviews();
}

void YunCardTipView::showYunCardTip() {
  auto window = ui::Application::shared().keyWindow();
  if (!window) return;
  const auto& screen = platform::DeviceProfile::current();
  const double h = bounds().height();
  setCenter({screen.width / 2, screen.height - kBottomGap - h / 2});
  setAlpha(0);
  window->addSubview(shared());
  ui::View::animateWithDuration(
      kFadeDuration, [this] { setAlpha(1); },
      guarded(this, [](YunCardTipView& shown, bool) {
        shown.fadeOut_ = platform::after(kShowDuration, guarded(&shown, [](YunCardTipView& tip) {
          ui::View::animateWithDuration(kFadeDuration, 0, ui::kAnimationOptionCurveLinear,
                                        guarded(&tip, [](YunCardTipView& fading) { fading.setAlpha(0); }),
                                        memberAction(&tip, &YunCardTipView::removeFromSuperview));
        }));
      }));
}

}  // namespace nuvrel
