/*
 * Builds the checkout summary in code, fills it from a payment model and places its parts by hand.
 * loadFromNib registers the builder and loads one instance; awakeFromNib then wires the picture
 * button and the pay ways, refreshView copies the model into the labels and decides whether the
 * wallet can pay, and layoutSubviews computes the frames from the current bounds. The fields are
 * weak pointers into the subview tree, while containers and captions without a field are found
 * again by tag.
 */
#include "downstairs/down_buy_confirm_pay_view.h"

#include "core/model/money.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "downstairs/price_text.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

// The bands stack from the top with gaps of 10: the card covers 10 to 110, the place band starts
// at 120 and ends at 192, and the ways start at 202.
constexpr double kPayCardTop = 10;
constexpr double kPayCardHeight = 100;
constexpr double kPayPlaceTop = kPayCardTop + kPayCardHeight + 10;
constexpr double kPayPlaceHeight = 72;
constexpr double kWaysTop = kPayPlaceTop + kPayPlaceHeight + 10;
constexpr double kBarHeight = 50;

// The once flag makes repeated loads register the builder a single time; a concurrent first caller
// waits until the registration is done.
void registerConfirmPayBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(DownBuyConfirmPayView::kNibName, [](ui::Responder*) {
      auto view = std::make_shared<DownBuyConfirmPayView>();
      view->setBackgroundColor(kGroundGrey);
      auto card = std::make_shared<ui::View>();
      // Tags 1, 2 and 3 mark the containers and 21, 22 and 51 the captions. layoutSubviews looks
      // them up by these numbers, so both places must change together.
      card->setTag(1);
      auto place = std::make_shared<ui::View>();
      place->setTag(2);
      auto [ways, pay] = PayWaysView::buildWays(*view, DownBuyConfirmPayView::kPayTitle);
      auto bar = std::make_shared<ui::View>();
      bar->setTag(3);
      for (auto part : {card, place, bar}) part->setBackgroundColor(ui::Color::white());

      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto pictureButton = std::make_shared<ui::Button>();
      auto title = systemLabel(16, kTextDark);
      auto price = systemLabel(17, kAccentOrange);
      // The button is added after the picture, so it lies on top and takes the tap. The list type
      // is spelled out because the parts have different static types.
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{picture, pictureButton, title, price}) {
        card->addSubview(part);
      }
      auto addrCaption = systemLabel(14, kTextLight);
      addrCaption->setText("取货地点:");
      addrCaption->setTag(21);
      auto phoneCaption = systemLabel(14, kTextLight);
      phoneCaption->setText("手机号码:");
      phoneCaption->setTag(22);
      auto addr = systemLabel(14, kTextDark);
      auto phone = systemLabel(14, kTextDark);
      for (auto part : {addrCaption, phoneCaption, addr, phone}) place->addSubview(part);

      auto payCaption = systemLabel(15, kTextDark);
      payCaption->setText("实付款:");
      payCaption->setTag(51);
      auto payPrice = systemLabel(17, kAccentOrange);
      // The pay button made together with the ways goes into the bottom bar, not among the ways.
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{payCaption, payPrice, pay}) bar->addSubview(part);
      for (auto part : {card, place, ways, bar}) view->addSubview(part);

      // The fields do not own the parts: their superviews do, so each part must be in the tree
      // before the local pointers go away.
      view->goodImgView = picture;
      view->goodImgButton = pictureButton;
      view->titleLabel = title;
      view->priceLabel = price;
      view->addrLabel = addr;
      view->phoneLabel = phone;
      view->payPriceLabel = payPrice;
      return view;
    });
  });
}

}  // namespace

std::shared_ptr<DownBuyConfirmPayView> DownBuyConfirmPayView::loadFromNib() {
  registerConfirmPayBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  // Null when nothing was loaded or the last loaded object is not of this type.
  return views.empty() ? nullptr : std::dynamic_pointer_cast<DownBuyConfirmPayView>(views.back());
}

void DownBuyConfirmPayView::awakeFromNib() {
  ui::View::awakeFromNib();
  if (auto picture = goodImgView.lock()) {
    picture->layer().borderWidth = 0.5;
    picture->layer().borderColor = kBorderGrey;
  }
  wireWays();
  if (auto pictureButton = goodImgButton.lock()) {
    pictureButton->addTarget(nullptr, guarded(this, [](DownBuyConfirmPayView& view, ui::Control&) {
                               // Read at tap time, so the owner may set or replace the block after
                               // loading; while it is empty a tap does nothing.
                               if (view.detailBlock) view.detailBlock();
                             }),
                             ui::kControlEventTouchUpInside);
  }
}

// Does nothing once the model has gone, since the view keeps just a weak pointer to it; its owner
// must hold it.
void DownBuyConfirmPayView::refreshView() {
  auto model = infoModel.lock();
  if (!model) return;
  // The default is written back into the shared model, so its other readers see "0" as well.
  if (model->walletMoney.empty()) model->walletMoney = "0";
  // Compared in fen; a price equal to the balance is payable from the wallet.
  std::optional<int64_t> price = yuanToFen(model->priceStr);
  std::optional<int64_t> balance = yuanToFen(model->walletMoney);
  // An amount that gives no value rules the wallet out. With price "9.90" and balance "9.90", 990
  // <= 990 allows it; with balance "0" it is refused.
  drawWays(price && balance && *price <= *balance, model->walletMoney);

  addrLabel.lock()->setText(model->addrStr);
  phoneLabel.lock()->setText(model->phoneStr);
  titleLabel.lock()->setText(model->nameStr);
  // The card and the bar show the same string, so the price beside the pay button matches the one
  // above.
  priceLabel.lock()->setText(kFullWidthYuanSign + model->priceStr);
  payPriceLabel.lock()->setText(kFullWidthYuanSign + model->priceStr);
  if (auto picture = goodImgView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(model->imgUrlStr),
                                                    ui::Image::named("placeholderImage.png"));
  }
}

// Child frames are relative to their container. At width 375 the title starts at 104 and is 259
// wide, ending at 363, which leaves a right margin of 12 like the picture's left one.
void DownBuyConfirmPayView::layoutSubviews() {
  ui::View::layoutSubviews();
  double width = bounds().width();
  double height = bounds().height();
  if (auto card = viewWithTag(1)) {
    card->setFrame({0, kPayCardTop, width, kPayCardHeight});
    if (auto picture = goodImgView.lock()) picture->setFrame({12, 10, 80, 80});
    if (auto pictureButton = goodImgButton.lock()) pictureButton->setFrame({12, 10, 80, 80});
    if (auto title = titleLabel.lock()) title->setFrame({104, 16, width - 116, 22});
    if (auto price = priceLabel.lock()) price->setFrame({104, 60, width - 116, 24});
  }
  if (auto place = viewWithTag(2)) {
    place->setFrame({0, kPayPlaceTop, width, kPayPlaceHeight});
    if (auto caption = place->viewWithTag(21)) caption->setFrame({12, 10, 72, 22});
    if (auto caption = place->viewWithTag(22)) caption->setFrame({12, 40, 72, 22});
    if (auto addr = addrLabel.lock()) addr->setFrame({88, 10, width - 100, 22});
    if (auto phone = phoneLabel.lock()) phone->setFrame({88, 40, width - 100, 22});
  }
  // The last argument is the top edge of the bottom bar: at height 600 it is 550.
  layoutWays(kWaysTop, width, height - kBarHeight);
  if (auto bar = viewWithTag(3)) {
    bar->setFrame({0, height - kBarHeight, width, kBarHeight});
    if (auto caption = bar->viewWithTag(51)) caption->setFrame({12, 14, 60, 22});
    if (auto payPrice = payPriceLabel.lock()) payPrice->setFrame({72, 13, 120, 24});
    if (auto pay = payButton.lock()) pay->setFrame({width - 120, 0, 120, kBarHeight});
  }
}

}  // namespace nuvrel
