#include "downstairs/down_buy_confirm_pay_view.h"

#include "core/model/money.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/weak_self.h"
#include "downstairs/price_text.h"
#include "platform/kits/kits.h"
#include "platform/ui/builder.h"
#include "platform/ui/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kPayCardTop = 10;
constexpr double kPayCardHeight = 100;
constexpr double kPayPlaceTop = kPayCardTop + kPayCardHeight + 10;
constexpr double kPayPlaceHeight = 72;
constexpr double kWaysTop = kPayPlaceTop + kPayPlaceHeight + 10;
constexpr double kWayHeight = 56;
constexpr double kBarHeight = 50;
const ui::Color kPayOrange = ui::Color::rgb(255, 146, 43);

std::shared_ptr<ui::Label> payLabel(double size, ui::Color colour) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(ui::Font::system(size));
  label->setTextColor(colour);
  return label;
}

constexpr int kWayCheckTag = 60;

// A way's round check on the right of its row: hollow, orange when
// selected, pale when the way is off.
void paintWayButton(ui::Button& button) {
  auto check = button.viewWithTag(kWayCheckTag);
  if (!check) return;
  check->layer().cornerRadius = 11;
  check->layer().borderWidth = 1.5;
  check->layer().borderColor = button.isEnabled() ? kPayOrange : ui::Color::rgb(204, 204, 204);
  check->setBackgroundColor(button.isSelected() ? kPayOrange : ui::Color::white());
}

std::string replacePlaceholder(const char* format, const std::string& value) {
  std::string text = format;
  size_t at = text.find("%@");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void registerConfirmPayBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(DownBuyConfirmPayView::kNibName, [](ui::Responder*) {
      auto view = std::make_shared<DownBuyConfirmPayView>();
      view->setBackgroundColor(ui::Color::rgb(238, 238, 238));
      auto card = std::make_shared<ui::View>();
      card->setTag(1);
      auto place = std::make_shared<ui::View>();
      place->setTag(2);
      auto ways = std::make_shared<ui::View>();
      auto bar = std::make_shared<ui::View>();
      bar->setTag(3);
      for (auto part : {card, place, ways, bar}) part->setBackgroundColor(ui::Color::white());

      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto pictureButton = std::make_shared<ui::Button>();
      auto title = payLabel(16, ui::Color::rgb(51, 51, 51));
      auto price = payLabel(17, kPayOrange);
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{picture, pictureButton, title, price}) {
        card->addSubview(part);
      }
      auto addrCaption = payLabel(14, ui::Color::rgb(153, 153, 153));
      addrCaption->setText("取货地点:");
      addrCaption->setTag(21);
      auto phoneCaption = payLabel(14, ui::Color::rgb(153, 153, 153));
      phoneCaption->setText("手机号码:");
      phoneCaption->setTag(22);
      auto addr = payLabel(14, ui::Color::rgb(51, 51, 51));
      auto phone = payLabel(14, ui::Color::rgb(51, 51, 51));
      for (auto part : {addrCaption, phoneCaption, addr, phone}) place->addSubview(part);

      const char* titles[] = {DownBuyConfirmPayView::kAlipayTitle, DownBuyConfirmPayView::kWeChatTitle,
                              DownBuyConfirmPayView::kWalletTitle};
      std::vector<std::shared_ptr<ui::Button>> buttons;
      for (int way = 0; way < 3; ++way) {
        auto wayTitle = payLabel(15, ui::Color::rgb(51, 51, 51));
        wayTitle->setText(titles[way]);
        wayTitle->setTag(31 + way);
        ways->addSubview(wayTitle);
        // The whole row is the way's button; its check sits on the right.
        auto button = std::make_shared<ui::Button>();
        button->setTag(41 + way);
        auto check = std::make_shared<ui::View>(ui::Rect{0, 0, 22, 22});
        check->setTag(kWayCheckTag);
        check->setUserInteractionEnabled(false);
        button->addSubview(check);
        ways->addSubview(button);
        buttons.push_back(button);
      }
      auto wxVice = payLabel(12, ui::Color::rgb(153, 153, 153));
      wxVice->setText(DownBuyConfirmPayView::kWeChatViceTitle);
      auto walletVice = payLabel(12, ui::Color::rgb(153, 153, 153));
      walletVice->setText(DownBuyConfirmPayView::kWalletViceTitle);
      auto balance = payLabel(13, ui::Color::rgb(153, 153, 153));
      for (auto part : {wxVice, walletVice, balance}) ways->addSubview(part);

      auto payCaption = payLabel(15, ui::Color::rgb(51, 51, 51));
      payCaption->setText("实付款:");
      payCaption->setTag(51);
      auto payPrice = payLabel(17, kPayOrange);
      auto pay = std::make_shared<ui::Button>();
      pay->setTitle(DownBuyConfirmPayView::kPayTitle);
      pay->setTitleColor(ui::Color::white());
      pay->setFont(ui::Font::system(17));
      pay->setBackgroundColor(kPayOrange);
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{payCaption, payPrice, pay}) bar->addSubview(part);
      for (auto part : {card, place, ways, bar}) view->addSubview(part);

      view->goodImgView = picture;
      view->goodImgButton = pictureButton;
      view->titleLabel = title;
      view->priceLabel = price;
      view->addrLabel = addr;
      view->phoneLabel = phone;
      view->getFuncView = ways;
      view->payZFBBtn = buttons[0];
      view->payWXBtn = buttons[1];
      view->payWalletBtn = buttons[2];
      view->payWxViceTitle = wxVice;
      view->payMyWalletViceTitle = walletVice;
      view->myWalletMoneyLabel = balance;
      view->payPriceLabel = payPrice;
      view->payButton = pay;
      view->payWXTitleConstraint = std::make_shared<ui::LayoutConstraint>("payWXTitleConstraint", 0);
      view->payMyWalletTitleConstraint = std::make_shared<ui::LayoutConstraint>("payMyWalletTitleConstraint", 0);
      return view;
    });
  });
}

}  // namespace

std::shared_ptr<DownBuyConfirmPayView> DownBuyConfirmPayView::loadFromNib() {
  registerConfirmPayBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<DownBuyConfirmPayView>(views.back());
}

void DownBuyConfirmPayView::awakeFromNib() {
  ui::View::awakeFromNib();
  if (auto picture = goodImgView.lock()) {
    picture->layer().borderWidth = 0.5;
    picture->layer().borderColor = ui::Color::rgb(204, 204, 204);
  }
  if (auto ways = getFuncView.lock()) {
    ways->layer().borderWidth = 0.5;
    ways->layer().borderColor = kPayOrange;
  }
  payBtns = {payZFBBtn, payWXBtn, payWalletBtn};
  for (auto& weak : payBtns) {
    auto button = weak.lock();
    if (!button) continue;
    button->addTarget(nullptr, [self = weakFrom(this)](ui::Control& control) {
      auto view = self.lock();
      if (view) view->payZFBClick(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
  }
  if (auto pay = payButton.lock()) {
    pay->addTarget(nullptr, memberAction(this, &DownBuyConfirmPayView::payClickAction), ui::kControlEventTouchUpInside);
  }
  if (auto pictureButton = goodImgButton.lock()) {
    pictureButton->addTarget(nullptr, [self = weakFrom(this)](ui::Control&) {
      auto view = self.lock();
      if (view && view->detailBlock) view->detailBlock();
    }, ui::kControlEventTouchUpInside);
  }
  for (auto constraint : {payWXTitleConstraint, payMyWalletTitleConstraint}) {
    constraint->onChange = [self = weakFrom(this)] {
      if (auto view = self.lock()) view->setNeedsLayout();
    };
  }
}

void DownBuyConfirmPayView::refreshView() {
  auto model = infoModel.lock();
  if (!model) return;
  if (model->walletMoney.empty()) model->walletMoney = "0";
  auto wallet = payWalletBtn.lock();
  auto zfb = payZFBBtn.lock();
  auto wx = payWXBtn.lock();
  if (!wallet || !zfb || !wx) return;
  // Compared in fen; a price equal to the balance is payable from the wallet.
  std::optional<int64_t> price = yuanToFen(model->priceStr);
  std::optional<int64_t> balance = yuanToFen(model->walletMoney);
  bool walletPays = price && balance && *price <= *balance;
  wallet->setEnabled(walletPays);
  payMyWalletViceTitle.lock()->setHidden(walletPays);
  payMyWalletTitleConstraint->setPriority(walletPays ? kTitleCentred : kTitleRaised);
  for (auto& weak : payBtns) {
    if (auto button = weak.lock()) button->setSelected(false);
  }
  select(walletPays ? *wallet : *zfb);
  bool weChat = platform::kits::Kits::weChat().isInstalled();
  wx->setEnabled(weChat);
  payWxViceTitle.lock()->setHidden(weChat);
  payWXTitleConstraint->setPriority(weChat ? kTitleCentred : kTitleRaised);
  for (auto& weak : payBtns) {
    if (auto button = weak.lock()) paintWayButton(*button);
  }
  setNeedsLayout();
  layoutIfNeeded();

  addrLabel.lock()->setText(model->addrStr);
  phoneLabel.lock()->setText(model->phoneStr);
  titleLabel.lock()->setText(model->nameStr);
  myWalletMoneyLabel.lock()->setText(replacePlaceholder(kBalanceFormat, model->walletMoney));
  priceLabel.lock()->setText(kFullWidthYuanSign + model->priceStr);
  payPriceLabel.lock()->setText(kFullWidthYuanSign + model->priceStr);
  if (auto picture = goodImgView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(model->imgUrlStr),
                                                    ui::Image::named("placeholderImage.png"));
  }
}

void DownBuyConfirmPayView::select(ui::Button& button) {
  for (size_t way = 0; way < payBtns.size(); ++way) {
    auto other = payBtns[way].lock();
    if (!other) continue;
    if (other.get() == &button) {
      payStatus = static_cast<int>(way);
    } else if (other->isEnabled()) {
      other->setSelected(false);
    }
    paintWayButton(*other);
  }
  button.setSelected(true);
  paintWayButton(button);
}

void DownBuyConfirmPayView::payZFBClick(ui::Button& button) {
  if (button.isSelected() || !button.isEnabled()) return;
  select(button);
}

void DownBuyConfirmPayView::payClickAction() {
  if (clickBlock) clickBlock(payStatus);
}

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
  if (auto ways = getFuncView.lock()) {
    ways->setFrame({0, kWaysTop, width, kWayHeight * 3});
    for (int way = 0; way < 3; ++way) {
      double top = kWayHeight * way;
      // A raised title leaves room for the way's secondary line.
      float priority = way == kWeChat ? payWXTitleConstraint->priority()
                       : way == kWallet ? payMyWalletTitleConstraint->priority()
                                        : kTitleCentred;
      double titleTop = priority == kTitleRaised ? top + 8 : top + 17;
      if (auto title = ways->viewWithTag(31 + way)) title->setFrame({16, titleTop, 90, 22});
      if (auto button = ways->viewWithTag(41 + way)) {
        button->setFrame({0, top, width, kWayHeight});
        if (auto check = button->viewWithTag(kWayCheckTag)) check->setFrame({width - 40, 17, 22, 22});
      }
    }
    if (auto vice = payWxViceTitle.lock()) vice->setFrame({16, kWayHeight + 31, 200, 16});
    if (auto vice = payMyWalletViceTitle.lock()) vice->setFrame({16, kWayHeight * 2 + 31, 200, 16});
    double walletTitleTop = payMyWalletTitleConstraint->priority() == kTitleRaised ? kWayHeight * 2 + 8 : kWayHeight * 2 + 17;
    if (auto balance = myWalletMoneyLabel.lock()) balance->setFrame({106, walletTitleTop + 2, 180, 20});
  }
  if (auto bar = viewWithTag(3)) {
    bar->setFrame({0, height - kBarHeight, width, kBarHeight});
    if (auto caption = bar->viewWithTag(51)) caption->setFrame({12, 14, 60, 22});
    if (auto payPrice = payPriceLabel.lock()) payPrice->setFrame({72, 13, 120, 24});
    if (auto pay = payButton.lock()) pay->setFrame({width - 120, 0, 120, kBarHeight});
  }
}

}  // namespace nuvrel
