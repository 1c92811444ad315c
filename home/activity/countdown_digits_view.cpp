#include "home/activity/countdown_digits_view.h"

#include "platform/ui/label.h"

namespace nuvrel {

CountdownDigitsView::CountdownDigitsView(ui::Point origin) : ui::View(ui::Rect{origin.x, origin.y, kWidth, kHeight}) {
  for (double x : {-2.0, 28.0, 58.0}) {
    auto square = std::make_shared<ui::View>(ui::Rect{x, 0, 22, 22});
    square->setBackgroundColor(ui::Color::rgb(120, 117, 135));
    square->layer().cornerRadius = 3;
    square->setClipsToBounds(true);
    addSubview(square);
  }
  label_ = std::make_shared<ui::Label>(ui::Rect{0, 0, kWidth, kHeight});
  label_->setBackgroundColor(ui::Color::clear());
  label_->setFont(ui::Font::system(15));
  addSubview(label_);
  timer_ = std::make_shared<TickDownLabel>(label_, TickDownLabel::kCountDown);
}

}  // namespace nuvrel
