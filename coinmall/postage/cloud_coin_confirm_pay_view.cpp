/*
 * Builds and draws the summary of a postage payment: white blocks for the contact, the good and
 * the bottom bar, with the pay ways between the last two. A builder callback makes the subviews
 * and leaves weak pointers to them, and awakeFromNib wires the taps. The owner sets infoModel,
 * contactInfo, myWalletStr and the click blocks, then calls refreshView after a change, because
 * nothing here watches the models. layoutSubviews works from the bounds alone.
 */
#include "coinmall/postage/cloud_coin_confirm_pay_view.h"

#include "core/model/money.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

// Each top is the block above plus a gap of 10: the contact spans 10 to 96, the good 106 to 206,
// and the pay ways start at 216.
constexpr double kContactTop = 10;
constexpr double kContactHeight = 86;
constexpr double kGoodTop = kContactTop + kContactHeight + 10;
constexpr double kGoodHeight = 100;
constexpr double kPostageWaysTop = kGoodTop + kGoodHeight + 10;
constexpr double kPostageBarHeight = 50;
// layoutSubviews finds the blocks and the caption again by these tags, since no member points to
// them.
constexpr int kContactPartTag = 1;
constexpr int kGoodPartTag = 2;
constexpr int kPostageBarTag = 3;
constexpr int kPostageCaptionTag = 51;

// The registration runs once per process, so loadFromNib can call this before every load.
void registerPostageBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(CloudCoinConfirmPayView::kNibName, [](ui::Responder*) {
      auto view = std::make_shared<CloudCoinConfirmPayView>();
      view->setBackgroundColor(kGroundGrey);
      auto contact = std::make_shared<ui::View>();
      contact->setTag(kContactPartTag);
      auto good = std::make_shared<ui::View>();
      good->setTag(kGoodPartTag);
      // The pay button comes back apart from the ways so that it can sit in the bottom bar.
      auto [ways, pay] = PayWaysView::buildWays(*view, CloudCoinConfirmPayView::kPayTitle);
      auto bar = std::make_shared<ui::View>();
      bar->setTag(kPostageBarTag);
      for (auto part : {contact, good, bar}) part->setBackgroundColor(ui::Color::white());

      auto name = systemLabel(15, kTextDark);
      auto phone = systemLabel(15, kTextDark);
      auto addr = systemLabel(14, kTextGrey);
      addr->setNumberOfLines(2);
      auto edit = std::make_shared<ui::Button>();
      edit->setTitle(CloudCoinConfirmPayView::kEditTitle);
      edit->setTitleColor(kAccentOrange);
      edit->setFont(theme::detailFont());
      edit->layer().borderWidth = 0.5;
      edit->layer().borderColor = kAccentOrange;
      edit->layer().cornerRadius = 4;
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{name, phone, addr, edit}) {
        contact->addSubview(part);
      }

      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto title = systemLabel(15, kTextDark);
      title->setText(CloudCoinConfirmPayView::kTitle);
      auto price = systemLabel(17, kAccentOrange);
      auto postage = systemLabel(14, kTextLight);
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{picture, title, price, postage}) {
        good->addSubview(part);
      }

      auto caption = systemLabel(15, kTextDark);
      caption->setText("实付运费:");
      caption->setTag(kPostageCaptionTag);
      auto realPay = systemLabel(17, kAccentOrange);
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{caption, realPay, pay}) bar->addSubview(part);
      for (auto part : {contact, good, ways, bar}) view->addSubview(part);

      // Once the locals go at the return, only the superviews keep these subviews alive, so a part
      // has to be added above before its weak member is of use.
      view->contactName = name;
      view->phoneLabel = phone;
      view->addrLabel = addr;
      view->editAddrButton = edit;
      view->goodImgView = picture;
      view->titleLabel = title;
      view->priceLabel = price;
      // refreshView fills this line and the amount in the bar from the same freight.
      view->payPriceLabel = postage;
      view->realPayPriceLabel = realPay;
      return view;
    });
  });
}

// The wrapper is run within this call, so capturing text by reference is enough.
void showInLabel(const std::weak_ptr<ui::Label>& label, const std::string& text) {
  guarded(label, [&text](ui::Label& shown) { shown.setText(text); })();
}

}  // namespace

// Null when the builder yields nothing or its last view is of another class.
std::shared_ptr<CloudCoinConfirmPayView> CloudCoinConfirmPayView::loadFromNib() {
  registerPostageBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<CloudCoinConfirmPayView>(views.back());
}

// Needs the outlets already set: with an empty one its border or tap is skipped without a sign.
void CloudCoinConfirmPayView::awakeFromNib() {
  ui::View::awakeFromNib();
  if (auto picture = goodImgView.lock()) {
    picture->layer().borderWidth = 0.5;
    picture->layer().borderColor = kBorderGrey;
  }
  wireWays();
  if (auto edit = editAddrButton.lock()) {
    // The block is read at the tap, so the owner may set it after loading; an empty one is
    // skipped, as calling it would throw.
    edit->addTarget(nullptr, guarded(this, [](CloudCoinConfirmPayView& view, ui::Control&) {
      if (view.clickEditAddrBlock) view.clickEditAddrBlock();
    }), ui::kControlEventTouchUpInside);
  }
}

// Redraws everything from the current models. A good or contact that is gone leaves the captions
// with nothing after them rather than old text. The pay ways are drawn anew too, which puts the
// selection back on the default way.
void CloudCoinConfirmPayView::refreshView() {
  // An unknown balance counts as 0, so a free postage can use the wallet before the balance
  // arrives.
  if (myWalletStr.empty()) myWalletStr = "0";
  auto good = infoModel.lock();
  const std::string postage = good ? good->exSampleFreight.text() : std::string();
  // Compared in fen; a postage equal to the balance is payable from the wallet.
  std::optional<int64_t> postageFen = yuanToFen(postage);
  std::optional<int64_t> balance = yuanToFen(myWalletStr);
  // An amount that does not read leaves the wallet off. For a postage of "10.00", a balance of
  // "10.00" compares 1000 with 1000 and passes, while "9.99" gives 999 and does not.
  drawWays(postageFen && balance && *postageFen <= *balance, myWalletStr);

  auto contact = contactInfo.lock();
  showInLabel(addrLabel, withValue(kAddrFormat, contact ? contact->contactAddress.text() : std::string()));
  showInLabel(phoneLabel, contact ? contact->contactPhone.text() : std::string());
  showInLabel(contactName, withValue(kNameFormat, contact ? contact->contactName.text() : std::string()));
  showInLabel(priceLabel, withValue(kPriceFormat, good ? good->exSampleExPrice.text() : std::string()));
  showInLabel(payPriceLabel, withValue(kPostageFormat, postage));
  showInLabel(realPayPriceLabel, withValue(kRealPayFormat, postage));
  if (auto picture = goodImgView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(
        *picture, GlobalUtils::addBaseUrl(good ? good->exSamplePicUrl.text() : std::string()),
        ui::Image::named("placeholderImage.png"));
  }
}

void CloudCoinConfirmPayView::layoutSubviews() {
  ui::View::layoutSubviews();
  double width = bounds().width();
  double height = bounds().height();
  if (auto contact = viewWithTag(kContactPartTag)) {
    contact->setFrame({0, kContactTop, width, kContactHeight});
    // The 84 is the left margin of 12, a gap of 10, the edit button's 50 and the right margin of
    // 12. At width 320 name and phone get 118 each and end at 248; the button spans 258 to 308.
    if (auto name = contactName.lock()) name->setFrame({12, 12, (width - 84) / 2, 22});
    if (auto phone = phoneLabel.lock()) phone->setFrame({12 + (width - 84) / 2, 12, (width - 84) / 2, 22});
    if (auto addr = addrLabel.lock()) addr->setFrame({12, 40, width - 84, 40});
    if (auto edit = editAddrButton.lock()) edit->setFrame({width - 62, 29, 50, 28});
  }
  if (auto good = viewWithTag(kGoodPartTag)) {
    good->setFrame({0, kGoodTop, width, kGoodHeight});
    if (auto picture = goodImgView.lock()) picture->setFrame({12, 10, 80, 80});
    // The text starts after the picture and its margins, 12 + 80 + 12 = 104, and 116 adds the
    // right margin of 12.
    if (auto title = titleLabel.lock()) title->setFrame({104, 12, width - 116, 22});
    if (auto price = priceLabel.lock()) price->setFrame({104, 40, width - 116, 24});
    if (auto postage = payPriceLabel.lock()) postage->setFrame({104, 68, width - 116, 20});
  }
  // The last argument is the bar's top edge, which bounds the ways from below.
  layoutWays(kPostageWaysTop, width, height - kPostageBarHeight);
  if (auto bar = viewWithTag(kPostageBarTag)) {
    bar->setFrame({0, height - kPostageBarHeight, width, kPostageBarHeight});
    if (auto caption = bar->viewWithTag(kPostageCaptionTag)) caption->setFrame({12, 14, 76, 22});
    if (auto realPay = realPayPriceLabel.lock()) realPay->setFrame({88, 13, 120, 24});
    if (auto pay = payButton.lock()) pay->setFrame({width - 120, 0, 120, kPostageBarHeight});
  }
}

}  // namespace nuvrel
