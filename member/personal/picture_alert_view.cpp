#include "member/personal/picture_alert_view.h"

#include "core/ui/dialog.h"
#include "platform/ui/font.h"

namespace nuvrel {
namespace {

constexpr double kPictureSide = 90;
constexpr double kButtonHeight = 44;
const ui::Color kLineColor = ui::Color::rgb(216, 216, 216);

std::shared_ptr<ui::Button> makeAlertButton(const std::string& title, ui::Color color) {
  auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
  button->setTitle(title);
  button->setTitleColor(color);
  button->setFont(ui::Font::system(17));
  return button;
}

}  // namespace

std::shared_ptr<PictureAlertView> PictureAlertView::create(const std::string& imageName, const std::string& message,
                                                           const std::string& confirmTitle,
                                                           const std::string& refuseTitle) {
  auto card = std::make_shared<PictureAlertView>();
  card->setBackgroundColor(ui::Color::white());
  card->layer().cornerRadius = 10;
  card->setClipsToBounds(true);

  card->imageView = std::make_shared<ui::ImageView>(ui::Image::named(imageName));
  card->imageView->setFrame({(kWidth - kPictureSide) / 2, 20, kPictureSide, kPictureSide});
  card->addSubview(card->imageView);

  const double textTop = 20 + kPictureSide + 12;
  card->messageLabel = std::make_shared<ui::Label>();
  card->messageLabel->setFrame({15, textTop, kWidth - 30, 40});
  card->messageLabel->setText(message);
  card->messageLabel->setFont(ui::Font::system(15));
  card->messageLabel->setTextColor(ui::Color::rgb(80, 72, 75));
  card->messageLabel->setTextAlignment(ui::TextAlignment::Center);
  card->messageLabel->setNumberOfLines(0);
  card->addSubview(card->messageLabel);

  const double buttonsTop = textTop + 40 + 12;
  auto line = std::make_shared<ui::View>();
  line->setFrame({0, buttonsTop, kWidth, 1});
  line->setBackgroundColor(kLineColor);
  card->addSubview(line);
  auto divider = std::make_shared<ui::View>();
  divider->setFrame({kWidth / 2, buttonsTop, 1, kButtonHeight});
  divider->setBackgroundColor(kLineColor);
  card->addSubview(divider);

  card->confirmButton = makeAlertButton(confirmTitle, ui::Color::lightGray());
  card->confirmButton->setFrame({0, buttonsTop + 1, kWidth / 2, kButtonHeight - 1});
  card->refuseButton = makeAlertButton(refuseTitle, ui::Color::rgb(87, 130, 243));
  card->refuseButton->setFrame({kWidth / 2 + 1, buttonsTop + 1, kWidth / 2 - 1, kButtonHeight - 1});
  std::weak_ptr<ui::View> weak = card;
  card->confirmButton->addTarget(card.get(), [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<PictureAlertView>(weak.lock())) self->confirmClicked();
  }, ui::kControlEventTouchUpInside);
  card->refuseButton->addTarget(card.get(), [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<PictureAlertView>(weak.lock())) self->refuseClicked();
  }, ui::kControlEventTouchUpInside);
  card->addSubview(card->confirmButton);
  card->addSubview(card->refuseButton);

  card->setFrame({0, 0, kWidth, buttonsTop + kButtonHeight});
  return card;
}

bool PictureAlertView::show() { return showDialog(*this) != nullptr; }

void PictureAlertView::confirmClicked() { finish(confirmBlock); }
void PictureAlertView::refuseClicked() { finish(refuseBlock); }

void PictureAlertView::finish(Block block) {
  if (closing_) return;
  closing_ = true;
  // The card stays alive until its backdrop is gone, whoever held it.
  auto keep = std::static_pointer_cast<PictureAlertView>(shared_from_this());
  closeDialog(*this, [keep] {});
  if (block) block();
}

}  // namespace nuvrel
