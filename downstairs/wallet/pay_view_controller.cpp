/*
 * Takes a top-up amount and a pay method, gets an order from the server and hands it to Alipay or
 * WeChat. The path runs from CZImmediately through takeOrder to the pay kit, and back through
 * gate_ to takePayResult, which asks the server for the order's state and shows the outcome in a
 * pop-up. gate_ is armed while an order is with a kit, which blocks a second one, and is released
 * when no result is expected. orderNo and userInfo, set on the way out, are needed again on the
 * way back.
 */
#include "downstairs/wallet/pay_view_controller.h"

#include "core/model/money.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/message_box.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/kits/kits.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/window.h"

namespace nuvrel {
namespace {

std::shared_ptr<ui::Label> formLabel(const std::string& text, ui::Rect frame) {
  return systemLabel({.text = text, .font = theme::headingFont(), .colour = kListTitle, .frame = frame});
}

}  // namespace

// The callback holds a bare pointer to the controller, which is sound because the gate is a member
// and goes away with it.
PayViewController::PayViewController()
    : gate_([this](PayResultGate::Verdict verdict) { takePayResult(verdict); }) {
  setTitle(kTitle);
}

void PayViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  gate_.disarm();
  setTitle(kTitle);
  setBackView(curTitle.value_or("钱包"));
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  double width = screen.width();
  contentView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, width, screen.height() - 64});
  contentView->setBackgroundColor(kPageGrey);
  auto closeKeyboard = std::make_shared<ui::TapGestureRecognizer>(
      guarded(this, [](PayViewController& self, ui::GestureRecognizer&) { self.endEditing(); }));
  // The tap that closes the keyboard still reaches what lies under it, so a pay method can be
  // chosen with the keyboard up.
  closeKeyboard->cancelsTouchesInView = false;
  contentView->addGestureRecognizer(closeKeyboard);
  contentView->delegate = sharedFrom(this);
  endsEditingOnTouch = true;
  view()->addSubview(contentView);
  // Used only for the phone number shown below; the id sent with an order is read afresh in
  // CZImmediately.
  member = GlobalUtils::getInstance().getMember();

  auto amountPanel = std::make_shared<ui::View>(ui::Rect{0, 0, width, 110});
  amountPanel->setBackgroundColor(ui::Color::white());
  amountPanel->addSubview(formLabel("充值金额", {10, 0, 80, 55}));
  moneyField = std::make_shared<ui::TextField>(ui::Rect{80, 0, width - 100, 55});
  moneyField->placeholder = kPlaceholder;
  moneyField->textAlignment = ui::TextAlignment::Right;
  moneyField->font = theme::headingFont();
  moneyField->textColor = kListTitle;
  moneyField->keyboardType = ui::KeyboardType::DecimalPad;
  moneyField->delegate = sharedFrom(this);
  amountPanel->addSubview(moneyField);
  auto line = std::make_shared<ui::View>(ui::Rect{0, 55, width, 0.5});
  line->setBackgroundColor(kLineGrey);
  amountPanel->addSubview(line);
  amountPanel->addSubview(formLabel("充值会员号", {10, 55, 80, 55}));
  memberField = formLabel(member ? member->memberPhone.text() : "", {width - 20 - 130, 55, 130, 55});
  memberField->setTextAlignment(ui::TextAlignment::Right);
  amountPanel->addSubview(memberField);
  contentView->addSubview(amountPanel);
  // Limited to moneyField, so edits in other text fields do not touch the pay button.
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &PayViewController::textFiledEditChanged),
      moneyField.get());

  payMethodView = std::make_shared<ui::View>(ui::Rect{0, 120, width, 120});
  payMethodView->setBackgroundColor(ui::Color::white());
  payMethodView->addSubview(formLabel("支付方式", {10, 0, 80, 40}));
  // Alipay has to come first: the preselection below addresses it as items_[0].
  for (int type : {HomeTypeItem::kAlipay, HomeTypeItem::kWeChat}) {
    auto item = std::make_shared<HomeTypeItem>(ui::Rect{type == HomeTypeItem::kAlipay ? 100.0 : 200.0, 0, 100, 110});
    item->setPayType(type);
    item->addTarget(nullptr, guarded(this, [](PayViewController& self, ui::Control& control) {
                      self.payTypeSelect(static_cast<HomeTypeItem&>(control));
                    }),
                    ui::kControlEventTouchUpInside);
    payMethodView->addSubview(item);
    items_.push_back(item);
  }
  items_[0]->setSelected(true);
  // The chosen method takes no taps, just as payTypeSelect leaves it; the state set here must
  // match what that method does.
  items_[0]->setUserInteractionEnabled(false);
  payType = HomeTypeItem::kAlipay;
  contentView->addSubview(payMethodView);

  auto remark = std::make_shared<ui::Label>();
  remark->setText(rechargeRemark);
  remark->setNumberOfLines(0);
  remark->setTextAlignment(ui::TextAlignment::Center);
  remark->setFont(theme::detailFont());
  remark->setTextColor(kHintGrey);
  // The remark's length decides where the button goes. A remark 40 points high ends at 300, which
  // puts the button at 320 to 360 and viewHight at 380.
  double remarkHeight = UIUtils::getTextViewHeigth(rechargeRemark, {width, 10000}, theme::detailFont());
  remark->setFrame({0, 260, width, remarkHeight});
  contentView->addSubview(remark);
  viewHight = remark->frame().maxY() + 20;

  payBtn = std::make_shared<ui::Button>(ui::Rect{15, viewHight, width - 30, 40});
  payBtn->setTitle(kPayTitle);
  payBtn->setTitleColor(ui::Color::white());
  payBtn->setBackgroundColor(kAccentBlue);
  payBtn->layer().cornerRadius = 5;
  payBtn->addTarget(nullptr, memberAction(this, &PayViewController::CZImmediately), ui::kControlEventTouchUpInside);
  contentView->addSubview(payBtn);
  // The amount is still empty, so the button starts off; textFiledEditChanged turns it on.
  setPayButtonOn(false);
  viewHight = payBtn->frame().maxY() + 20;
  // Content that would fit is made one point taller than the screen, so the page can still be
  // dragged: 380 on a screen of 667 gives 668.
  double scrollHeight = viewHight > screen.height() ? viewHight : screen.height() + 1;
  contentView->setContentSize({width, scrollHeight});

  gate_.startObserving();
  // Back from the pay app without a result on its way: the form is free again.
  foregroundObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kApplicationWillEnterForegroundNotification,
      guarded(this, [](PayViewController& self, const platform::Notification&) { self.gate_.disarmUnlessAwaited(); }));
}

void PayViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Frees the form when the page reappears with the gate armed but no result awaited; otherwise
  // CZImmediately would keep returning early.
  gate_.disarmUnlessAwaited();
}

// The dimming goes with the blocked touches, so the button looks as it behaves.
void PayViewController::setPayButtonOn(bool on) {
  payBtn->setUserInteractionEnabled(on);
  payBtn->setAlpha(on ? 1.0 : 0.5);
}

// Clears the whole group first and marks the tapped item afterwards. The order matters because the
// tapped item is itself in items_ and would be cleared again.
void PayViewController::payTypeSelect(HomeTypeItem& item) {
  endEditing();
  for (auto& other : items_) {
    other->setSelected(false);
    other->setUserInteractionEnabled(true);
  }
  item.setSelected(true);
  item.setUserInteractionEnabled(false);
  payType = item.payType();
}

// Decides on an edit before it is applied. amountEditAllowed may also supply a text of its own,
// which is then written into the field here.
bool PayViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                      const std::string& replacement) {
  std::optional<std::string> replaceWith;
  bool allowed = amountEditAllowed(textField.text(), range, replacement, &replaceWith);
  if (replaceWith) {
    textField.setText(*replaceWith);
    // Called directly so that the pay button follows a text set from code.
    textFiledEditChanged();
  }
  return allowed;
}

void PayViewController::textFiledEditChanged() {
  // On from 0.01 to 1500 yuan, 1500 itself included.
  std::optional<int64_t> fen = yuanToFen(moneyField->text());
  // Text that yields no amount switches the button off, as does zero. "12.5" is 1250 fen and
  // passes; "1500.01" is 150001 fen and does not.
  setPayButtonOn(fen && *fen > 0 && *fen <= kMaxFen);
}

// Starts a top-up with the chosen method. Nothing is armed yet at this point; that happens in
// takeOrder, once the server has delivered an order.
void PayViewController::CZImmediately() {
  // An order is still with the kit: no second one.
  if (gate_.isArmed()) return;
  userInfo = GlobalUtils::getInstance().getMemberInfo();
  std::optional<int64_t> fen = yuanToFen(moneyField->text());
  if (!fen) return;
  std::string memberId = userInfo && userInfo->member ? userInfo->member->memberId.text() : std::string();
  // The amount travels as whole fen in decimal text, so 12.5 yuan is sent as "1250" and no
  // fraction is involved.
  platform::Json params = {{"memberId", memberId}, {"money", std::to_string(*fen)}};
  auto take = [](PayViewController& self, const Reply<>& reply) { self.takeOrder(reply.data); };
  if (payType == HomeTypeItem::kWeChat) {
    auto& weChat = platform::kits::Kits::weChat();
    // Checked before the request, so no order is created that WeChat could not pay. The message
    // tells a missing app from one that cannot pay.
    if (!weChat.isInstalled() || !weChat.supportsPay()) {
      auto box = NuvrelMessageBox::showMessage(weChat.isInstalled() ? kNoWeChatPayText : kNoWeChatText,
                                               ui::Image::named("outAlertImg"), std::string("确定"), {});
      // The box may be null, and its button is held weakly, so both are tested before styling.
      if (box) {
        box->layer().cornerRadius = 10;
        box->setClipsToBounds(true);
        if (auto ok = box->okButton.lock()) ok->setTitleColor(kAccentBlue);
      }
      return;
    }
    request(this, operation::weChatTopUpOrder, params, take, std::string(kNetworkText));
  } else if (payType == HomeTypeItem::kAlipay) {
    request(this, operation::alipayTopUpOrder, params, take, std::string(kNetworkText));
  }
}

void PayViewController::takeOrder(const platform::Json& data) {
  auto text = [&data](const char* key) { return platform::Value::member(data, key).text(); };
  // Kept for takePayResult, which asks for the state of exactly this order.
  orderNo = text("orderId");
  // Armed before the hand-over, so a kit that answers at once is heard.
  gate_.arm();
  // Alipay takes its order as one ready text, while WeChat needs six separate fields.
  if (payType == HomeTypeItem::kAlipay) {
    handAlipayOrder(text("payParam"));
    return;
  }
  WeChatPayOrder order{text("appid"), text("partnerid"), text("prepayid"), text("noncestr"), text("timestamp"),
                       text("sign")};
  if (!handWeChatOrder(order)) gate_.disarm();  // nothing will answer: stay idle
}

// Apart from a cancellation, the kit's verdict is not taken as the outcome: success or failure
// comes from the server's answer for orderNo.
void PayViewController::takePayResult(PayResultGate::Verdict verdict) {
  if (verdict == PayResultGate::Verdict::Cancelled) return;  // silently: the form stays for another try
  std::string memberId = userInfo && userInfo->member ? userInfo->member->memberId.text() : std::string();
  request(this, operation::topUpOrderState, platform::Json{{"memberId", memberId}, {"orderId", orderNo}},
          [](PayViewController& self, const Reply<>& reply) {
            auto text = [&reply](const char* key) { return platform::Value::member(reply.data, key).text(); };
            self.showPayStatusView(platform::Value::member(reply.data, "isSuccess").boolValue(), text("money"),
                                   text("sumMoney"));
          },
          std::string(kNetworkText));
}

void PayViewController::showPayStatusView(bool paySuccess, const std::string& payMoney, const std::string& allMoney) {
  // Taken before the pop-up is added, so the blurred background shows the form alone. Without a
  // snapshot the pop-up gets no background image.
  ui::ImagePtr snapshot = getScrollImage();
  ui::ImagePtr blurred = snapshot ? snapshot->blurred(20, ui::Color::white(0.9, 0.63), 0.7) : nullptr;
  popView = std::make_shared<PayStatusView>(ui::Screen::mainScreen().bounds());
  popView->bgImg = blurred;
  popView->payMoney = payMoney;
  popView->myMoney = allMoney;
  popView->paySuccess = paySuccess;
  // Comes after the fields above are filled, so that the views are refreshed with this result.
  popView->refreshubViews();
  tap_ = std::make_shared<ui::TapGestureRecognizer>(memberAction(this, &PayViewController::closePopView));
  popView->addGestureRecognizer(tap_);
  // The pop-up goes on the window, not into this view, so the form can be blocked without blocking
  // the tap that closes the pop-up. closePopView must switch it on again.
  view()->setUserInteractionEnabled(false);
  if (auto window = ui::Application::shared().keyWindow()) window->addSubview(popView);
}

void PayViewController::closePopView() {
  // A repeated call finds no pop-up and does nothing, so the page is not popped twice.
  if (!popView) return;
  // Read first, because the pop-up is released before the value is used.
  bool succeeded = popView->paySuccess;
  popView->removeGestureRecognizer(tap_.get());
  popView->removeFromSuperview();
  popView.reset();
  view()->setUserInteractionEnabled(true);
  if (succeeded) {
    // Success returns to the page before; if that is the wallet, it requests the balance again as
    // it appears. After a failure the form stays open with its amount.
    if (auto* nav = navigationController()) nav->popViewController(true);
  }
}

}  // namespace nuvrel
