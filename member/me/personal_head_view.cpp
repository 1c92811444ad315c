/*
 * Lays out the member's head area once, at construction, and later changes only texts and the
 * picture. Positions are counted from the top of the visible band or from the view's bottom edge,
 * so the extra height above the band goes to the background picture. refuse() pulls the picture,
 * name and number from the session, while the wallet and coin figures are pushed in through
 * setters. Taps land on clear buttons and go on to a weakly held delegate.
 */
#include "member/me/personal_head_view.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/text/font.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {
namespace {

std::shared_ptr<ui::View> filled(ui::Rect frame, ui::Color color) {
  auto view = std::make_shared<ui::View>(frame);
  view->setBackgroundColor(color);
  return view;
}

}  // namespace

// The frame must have its final size here: the subviews get fixed frames computed from it, and no
// later step in this class lays them out again.
PersonalHeadView::PersonalHeadView(ui::Rect frame) : ui::View(frame) { createSubViews(); }

void PersonalHeadView::createSubViews() {
  const double w = bounds().width();
  // For a view 967 high the band starts at 967 - 300 = 667, and the background picture covers 0 to
  // 867.
  const double top = band();

  backImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, top + 200});
  backImageView_->setImage(ui::Image::named("meHeadBg"));
  backImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill may scale the picture beyond its frame; clipping keeps it off the white panel
  // below.
  backImageView_->setClipsToBounds(true);
  addSubview(backImageView_);

  iconImageView = std::make_shared<ui::ImageView>(ui::Rect{20, top + 60, 100, 100});
  iconImageView->setImage(ui::Image::named("meHeadIcon"));
  addSubview(iconImageView);
  // Has the placeholder's frame and is added after it, so a loaded picture covers the placeholder
  // and a missing one lets it show. Radius 50 is half of 100, which makes a circle.
  userImageView = std::make_shared<ui::ImageView>(ui::Rect{20, top + 60, 100, 100});
  userImageView->layer().cornerRadius = 50;
  userImageView->setClipsToBounds(true);
  addSubview(userImageView);

  nameLabel = systemLabel({.font = ui::Font::system(20),
                           .colour = ui::Color::rgb(53, 54, 55),
                           .alignment = ui::TextAlignment::Left,
                           .background = ui::Color::clear(),
                           .frame = ui::Rect{140, top + 80, w - 140, 20}});
  addSubview(nameLabel);
  phoneView = std::make_shared<ui::ImageView>(ui::Rect{140, top + 120, 12, 18});
  phoneView->setImage(ui::Image::named("meHeadPhone"));
  addSubview(phoneView);
  countPhoneLabel = systemLabel({.font = theme::bodyFont(),
                                 .colour = ui::Color::white(),
                                 .alignment = ui::TextAlignment::Left,
                                 .background = ui::Color::clear(),
                                 .frame = ui::Rect{157, top + 117, w - 157, 24}});
  addSubview(countPhoneLabel);

  auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("headMoreIcon"));
  arrow->sizeToFit();
  ui::Size arrowSize = arrow->bounds().size;
  // An image without a size would leave the arrow invisible, so 9 by 16 stands in. With it the
  // arrow sits at y top + 92, centred in the 200 high part.
  if (arrowSize.width <= 0 || arrowSize.height <= 0) arrowSize = {9, 16};
  arrow->setFrame({w - 40 - arrowSize.width, top + (200 - arrowSize.height) / 2, arrowSize.width, arrowSize.height});
  addSubview(arrow);

  // Added after the picture, labels and arrow so that it lies above them and takes a tap anywhere
  // in that area.
  userButton = systemButton(
      {.background = ui::Color::clear(), .frame = ui::Rect{0, 0, w, top + 200}, .identifier = "meHeadPicture"});
  userButton->addTarget(this, [this](ui::Control&) { UesrClicked(); }, ui::kControlEventTouchUpInside);
  addSubview(userButton);

  addSubview(filled({0, top + 200, w, 120}, ui::Color::white()));
  const double bottom = bounds().height();
  // The two strips come after the white panel because they are drawn over its lower end.
  addSubview(filled({0, bottom - 25, w, 5}, ui::Color::rgb(225, 229, 232)));
  addSubview(filled({0, bottom - 20, w, 20}, ui::Color::rgb(246, 246, 247)));
  // On a width of 375 each half is 185.5 wide; the second starts at 189.5 and ends exactly at 375.
  const double half = (w - 4) / 2;
  addSubview(filled({half, top + 200, 2, 100}, ui::Color::rgb(245, 247, 247)));

  // Builds one half and hands its label and button back through the reference parameters. The
  // outer captures are by reference because the lambda runs only inside this method, but the tap
  // handler outlives it and therefore copies `this` and `go`.
  auto makeHalf = [&](double x, const char* icon, const char* title, std::shared_ptr<ui::Label>& amount,
                      std::shared_ptr<ui::Button>& button, void (PersonallconViewDelegate::*go)()) {
    auto container = std::make_shared<ui::View>(ui::Rect{x, top + 200, half, 55});
    auto iconView = std::make_shared<ui::ImageView>(ui::Rect{20, 20, 40, 40});
    iconView->setImage(ui::Image::named(icon));
    container->addSubview(iconView);
    container->addSubview(systemLabel({.text = title,
                                       .font = theme::bodyFont(),
                                       .colour = ui::Color::rgb(113, 114, 115),
                                       .alignment = ui::TextAlignment::Center,
                                       .background = ui::Color::clear(),
                                       .frame = ui::Rect{70, 20, half - 80, 20}}));
    amount = systemLabel({.font = theme::headingFont(),
                          .colour = ui::Color::rgb(101, 102, 103),
                          .alignment = ui::TextAlignment::Center,
                          .background = ui::Color::clear(),
                          .frame = ui::Rect{70, 40, half - 80, 20}});
    amount->setAdjustsFontSizeToFitWidth(true);
    container->addSubview(amount);
    button = systemButton({.background = ui::Color::clear(), .frame = container->bounds(), .identifier = title});
    button->addTarget(this, [this, go](ui::Control&) {
      // With no delegate left, the tap does nothing.
      if (auto d = delegate.lock()) ((*d).*go)();
    }, ui::kControlEventTouchUpInside);
    container->addSubview(button);
    addSubview(container);
  };
  makeHalf(0, "headWalletIcon", kWalletTitle, walletLabel, walletButton,
           &PersonallconViewDelegate::PersonallconViewGotoMyWallInfoView);
  makeHalf(half + 4, "Orvane币", kCoinTitle, yunBiLabel, coinButton,
           &PersonallconViewDelegate::PersonallconViewGotoMyYunBiInfoView);
  // Has to follow makeHalf, which creates the label; the figure stands until setMyYunBiLabel
  // replaces it.
  yunBiLabel->setText(kInitialCoins);
}

// Copes with a missing session member at each level: without one the picture is cleared, the name
// falls back to kDefaultName and the number is empty.
void PersonalHeadView::refuse() {
  auto& session = GlobalUtils::getInstance();
  auto info = session.getMemberInfo();
  userInfo = info ? info->memberExt : nullptr;

  // The server may send the picture's path or a whole address.
  std::string path = userInfo ? GlobalUtils::getStr(userInfo->headImage) : std::string();
  std::string url = path.empty() ? std::string() : GlobalUtils::addBaseUrl(path);
  headImageUrl_ = url;
  // Clearing removes a picture set earlier, for instance before a change of member.
  if (url.empty()) userImageView->setImage(nullptr);
  else ui::RemoteImageLoader::shared().setImageWithURL(*userImageView, url);

  std::string name = userInfo ? GlobalUtils::getStr(userInfo->nickName) : std::string();
  setUserName(name.empty() ? kDefaultName : name);

  // The number comes from the member record, the name and picture from its extension, so either
  // can be missing alone.
  auto member = info ? info->member : nullptr;
  countPhoneLabel->setText(member ? GlobalUtils::getPhoneFormat(member->memberPhone.text()) : std::string());
}

void PersonalHeadView::setMyWalletLable(const std::string& text) { walletLabel->setText(text); }
void PersonalHeadView::setMyYunBiLabel(const std::string& text) { yunBiLabel->setText(text); }
void PersonalHeadView::setUserName(const std::string& text) { nameLabel->setText(text); }

void PersonalHeadView::UesrClicked() {
  if (auto d = delegate.lock()) d->PersonallconViewGotoPersonInfoView();
}

}  // namespace nuvrel
