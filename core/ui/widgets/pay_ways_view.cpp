/*
 * Builds and runs a choice of three ways to pay plus a pay button. buildWays creates the views and
 * fills the outlets, wireWays connects the taps, and drawWays sets which ways are available and
 * picks the first selection. Later taps go through payZFBClick to select, which records the way's
 * index in payStatus; the pay button hands that index to clickBlock. The two title constraints act
 * as stored flags: drawWays sets their priority and layoutWays reads it to place the titles.
 */
#include "core/ui/widgets/pay_ways_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/kits/kits.h"

#include <algorithm>

namespace nuvrel {
namespace {

// One tag serves the check in all three rows, so it is looked up from its own button. Title and
// button tags are bases to which the way's index is added.
constexpr int kWayCheckTag = 60;
constexpr int kWayTitleTag = 31;
constexpr int kWayButtonTag = 41;

// A way's round check on the right of its row: hollow, orange when
// selected, pale when the way is off.
void paintWayButton(ui::Button& button) {
  auto check = button.viewWithTag(kWayCheckTag);
  if (!check) return;
  // The radius is half the check's side of 22, which makes it a circle. The colours come from the
  // button's enabled and selected flags, so a change of either needs a repaint.
  check->layer().cornerRadius = 11;
  check->layer().borderWidth = 1.5;
  check->layer().borderColor = button.isEnabled() ? kAccentOrange : kBorderGrey;
  check->setBackgroundColor(button.isSelected() ? kAccentOrange : ui::Color::white());
}

}  // namespace

std::string PayWaysView::withValue(const char* format, const std::string& value) {
  std::string text = format;
  // Only the first "%@" is replaced, and the value goes in as plain text: "a %@ b" with "5" gives
  // "a 5 b". A format without the mark comes back unchanged.
  size_t at = text.find("%@");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

PayWaysView::BuiltWays PayWaysView::buildWays(PayWaysView& view, const char* payTitle) {
  auto ways = std::make_shared<ui::View>();
  ways->setBackgroundColor(ui::Color::white());
  const char* titles[] = {kAlipayTitle, kWeChatTitle, kWalletTitle};
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (int way = 0; way < 3; ++way) {
    auto wayTitle = systemLabel(15, kTextDark);
    wayTitle->setText(titles[way]);
    wayTitle->setTag(kWayTitleTag + way);
    ways->addSubview(wayTitle);
    // The whole row is the way's button; its check sits on the right.
    auto button = std::make_shared<ui::Button>();
    button->setTag(kWayButtonTag + way);
    auto check = std::make_shared<ui::View>(ui::Rect{0, 0, 22, 22});
    check->setTag(kWayCheckTag);
    // The check lets touches through, so a tap on it counts as a tap on its row.
    check->setUserInteractionEnabled(false);
    button->addSubview(check);
    ways->addSubview(button);
    buttons.push_back(button);
  }
  auto wxVice = systemLabel(12, kTextLight);
  wxVice->setText(kWeChatViceTitle);
  auto walletVice = systemLabel(12, kTextLight);
  walletVice->setText(kWalletViceTitle);
  auto balance = systemLabel(13, kTextLight);
  for (auto part : {wxVice, walletVice, balance}) ways->addSubview(part);

  auto pay = std::make_shared<ui::Button>();
  pay->setTitle(payTitle);
  pay->setTitleColor(ui::Color::white());
  pay->setFont(theme::titleFont());
  pay->setBackgroundColor(kAccentOrange);

  // These outlets are weak. The caller must add the two returned views to a parent, or they vanish
  // together with the outlets.
  view.getFuncView = ways;
  view.payZFBBtn = buttons[0];
  view.payWXBtn = buttons[1];
  view.payWalletBtn = buttons[2];
  view.payWxViceTitle = wxVice;
  view.payMyWalletViceTitle = walletVice;
  view.myWalletMoneyLabel = balance;
  view.payButton = pay;
  view.payWXTitleConstraint = std::make_shared<ui::LayoutConstraint>("payWXTitleConstraint", 0);
  view.payMyWalletTitleConstraint = std::make_shared<ui::LayoutConstraint>("payMyWalletTitleConstraint", 0);
  return {ways, pay};
}

void PayWaysView::wireWays() {
  if (auto ways = getFuncView.lock()) {
    ways->layer().borderWidth = 0.5;
    ways->layer().borderColor = kAccentOrange;
  }
  // The order is the meaning: a button's index here becomes payStatus, and it must match the order
  // of the titles and tags in buildWays.
  payBtns = {payZFBBtn, payWXBtn, payWalletBtn};
  for (auto& slot : payBtns) {
    auto button = slot.lock();
    if (!button) continue;
    // All three ways share this handler, the Alipay name notwithstanding.
    button->addTarget(nullptr, guarded(this, [](PayWaysView& view, ui::Control& control) {
                        view.payZFBClick(static_cast<ui::Button&>(control));
                      }),
                      ui::kControlEventTouchUpInside);
  }
  if (auto pay = payButton.lock()) {
    pay->addTarget(nullptr, memberAction(this, &PayWaysView::payClickAction), ui::kControlEventTouchUpInside);
  }
  for (auto constraint : {payWXTitleConstraint, payMyWalletTitleConstraint}) {
    if (!constraint) continue;
    // Nothing solves these constraints; a changed priority takes effect when layoutWays next reads
    // it.
    constraint->onChange = guarded(this, [](PayWaysView& view) { view.setNeedsLayout(); });
  }
}

void PayWaysView::drawWays(bool walletPays, const std::string& balanceText) {
  auto wallet = payWalletBtn.lock();
  auto zfb = payZFBBtn.lock();
  auto wx = payWXBtn.lock();
  // With a view or constraint absent nothing is drawn, so the state is never half updated.
  if (!wallet || !zfb || !wx || !payWXTitleConstraint || !payMyWalletTitleConstraint) return;
  wallet->setEnabled(walletPays);
  if (auto vice = payMyWalletViceTitle.lock()) vice->setHidden(walletPays);
  payMyWalletTitleConstraint->setPriority(walletPays ? kTitleCentred : kTitleRaised);
  // select skips disabled ways when it clears the others. A wallet that was selected and has just
  // been switched off would keep its mark without this loop.
  for (auto& slot : payBtns) {
    if (auto button = slot.lock()) button->setSelected(false);
  }
  // The wallet comes first when it can pay, otherwise Alipay; WeChat is selected only by a tap.
  select(walletPays ? *wallet : *zfb);
  bool weChat = platform::kits::Kits::weChat().isInstalled();
  wx->setEnabled(weChat);
  if (auto vice = payWxViceTitle.lock()) vice->setHidden(weChat);
  payWXTitleConstraint->setPriority(weChat ? kTitleCentred : kTitleRaised);
  // WeChat's enabled state changed after select had painted it, so the rows are painted again.
  for (auto& slot : payBtns) {
    if (auto button = slot.lock()) paintWayButton(*button);
  }
  if (auto balance = myWalletMoneyLabel.lock()) balance->setText(withValue(kBalanceFormat, balanceText));
  setNeedsLayout();
  layoutIfNeeded();
}

// Makes one way the selected one. With Alipay selected, a tap on WeChat clears index 0, sets
// payStatus to 1 and leaves a disabled wallet's flag alone.
void PayWaysView::select(ui::Button& button) {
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
  // The loop painted this button before it was marked selected, so it needs this second pass.
  paintWayButton(button);
}

void PayWaysView::payZFBClick(ui::Button& button) {
  // Tapping the selected way again does not clear it, so a choice remains.
  if (button.isSelected() || !button.isEnabled()) return;
  select(button);
}

void PayWaysView::payClickAction() {
  if (clickBlock) clickBlock(payStatus);
}

void PayWaysView::setPayButtonOn(bool on) {
  if (auto pay = payButton.lock()) {
    pay->setEnabled(on);
    pay->setAlpha(on ? 1 : 0.5);
  }
}

void PayWaysView::layoutWays(double top, double width, double bottom) {
  auto ways = getFuncView.lock();
  if (!ways || !payWXTitleConstraint || !payMyWalletTitleConstraint) return;
  // On a short screen the rows give up height before the wallet's goes
  // under the pay bar.
  const double row = std::clamp((bottom - top) / 3, kLeastWayHeight, kWayHeight);
  const double centred = (row - 22) / 2;
  ways->setFrame({0, top, width, row * 3});
  for (int way = 0; way < 3; ++way) {
    double rowTop = row * way;
    // A raised title leaves room for the way's secondary line.
    float priority = way == kWeChat ? payWXTitleConstraint->priority()
                     : way == kWallet ? payMyWalletTitleConstraint->priority()
                                      : kTitleCentred;
    // Any priority other than kTitleRaised centres the title.
    double titleTop = priority == kTitleRaised ? rowTop + 8 : rowTop + centred;
    if (auto title = ways->viewWithTag(kWayTitleTag + way)) title->setFrame({16, titleTop, 90, 22});
    if (auto button = ways->viewWithTag(kWayButtonTag + way)) {
      button->setFrame({0, rowTop, width, row});
      if (auto check = button->viewWithTag(kWayCheckTag)) check->setFrame({width - 40, centred, 22, 22});
    }
  }
  // A raised title starts 8 into its row and is 22 high, ending at 30, so the secondary line at 31
  // sits just below it. It is placed even while hidden.
  if (auto vice = payWxViceTitle.lock()) vice->setFrame({16, row + 31, 200, 16});
  if (auto vice = payMyWalletViceTitle.lock()) vice->setFrame({16, row * 2 + 31, 200, 16});
  double walletTitleTop =
      payMyWalletTitleConstraint->priority() == kTitleRaised ? row * 2 + 8 : row * 2 + centred;
  // The balance starts at 106, where the title's frame ends (16 + 90). Being 2 lower and 2
  // shorter, it shares the title's bottom edge.
  if (auto balance = myWalletMoneyLabel.lock()) balance->setFrame({106, walletTitleTop + 2, 180, 20});
}

}  // namespace nuvrel
