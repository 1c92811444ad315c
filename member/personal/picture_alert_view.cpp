/*
 * Lays out a card with fixed sizes, puts it up as a dialog and turns a tap on either button into
 * closing the card and running that button's block. create builds the views, the caller then sets
 * the blocks and calls show, and both taps end in finish, where closing_ lets just the first one
 * through.
 */
#include "member/personal/picture_alert_view.h"

#include "core/ui/feedback/dialog.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"

namespace nuvrel {
namespace {

constexpr double kPictureSide = 90;
constexpr double kButtonHeight = 44;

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

  // Tops are added up from above: 20 + 90 + 12 puts the message at 122, its 40 and another 12 put
  // the buttons at 174, and the card ends at 218.
  const double textTop = 20 + kPictureSide + 12;
  card->messageLabel = systemLabel({.text = message,
                                     .font = theme::bodyFont(),
                                     .colour = kBarTitle,
                                     .alignment = ui::TextAlignment::Center,
                                     .lines = 0,
                                     .frame = ui::Rect{15, textTop, kWidth - 30, 40}});
  card->addSubview(card->messageLabel);

  const double buttonsTop = textTop + 40 + 12;
  auto line = std::make_shared<ui::View>();
  line->setFrame({0, buttonsTop, kWidth, 1});
  line->setBackgroundColor(kLineGrey);
  card->addSubview(line);
  auto divider = std::make_shared<ui::View>();
  divider->setFrame({kWidth / 2, buttonsTop, 1, kButtonHeight});
  divider->setBackgroundColor(kLineGrey);
  card->addSubview(divider);

  card->confirmButton = systemButton({.title = confirmTitle,
                                      .font = theme::titleFont(),
                                      .titleColour = ui::Color::lightGray(),
                                      .frame = ui::Rect{0, buttonsTop + 1, kWidth / 2, kButtonHeight - 1}});
  // Starts at 136, one past the divider at 135, and is 134 wide, so it ends at the card's edge of
  // 270. The accent colour goes to this button, not to confirm.
  card->refuseButton =
      systemButton({.title = refuseTitle,
                    .font = theme::titleFont(),
                    .titleColour = kAccentBlue,
                    .frame = ui::Rect{kWidth / 2 + 1, buttonsTop + 1, kWidth / 2 - 1, kButtonHeight - 1}});
  card->confirmButton->addTarget(card.get(), memberAction(card.get(), &PictureAlertView::confirmClicked),
                                 ui::kControlEventTouchUpInside);
  card->refuseButton->addTarget(card.get(), memberAction(card.get(), &PictureAlertView::refuseClicked),
                                ui::kControlEventTouchUpInside);
  card->addSubview(card->confirmButton);
  card->addSubview(card->refuseButton);

  card->setFrame({0, 0, kWidth, buttonsTop + kButtonHeight});
  return card;
}

bool PictureAlertView::show() { return showDialog(*this) != nullptr; }

void PictureAlertView::confirmClicked() { finish(confirmBlock); }
void PictureAlertView::refuseClicked() { finish(refuseBlock); }

// closing_ is never set back, so a second tap while the card is closing does nothing, and another
// showing needs a new card. The block runs as soon as closeDialog returns and does not wait for
// the completion passed to it, so a block must not count on the backdrop being gone.
void PictureAlertView::finish(Block block) {
  if (closing_) return;
  closing_ = true;
  // The card stays alive until its backdrop is gone, whoever held it.
  auto keep = sharedFrom(this);
  closeDialog(*this, [keep] {});
  if (block) block();
}

}  // namespace nuvrel
