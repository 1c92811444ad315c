/*
 * Shows the wallet's balance above a single row and a top-up button, and opens the pages behind
 * them. The view is built once in viewDidLoad, while the balance is requested on each appearance
 * and written into the header when the reply comes. The same reply brings the recharge remark,
 * which is kept here only to be passed on to the top-up page.
 */
#include "downstairs/wallet/my_wallet_view_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "downstairs/wallet/my_trading_record_view_controller.h"
#include "downstairs/wallet/pay_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

MyWalletViewController::MyWalletViewController() { setTitle(kTitle); }

BarLook MyWalletViewController::barLook() const {
  BarLook look = BarLook::standard();
  look.tint = kAccentBlue;
  return look;
}

void MyWalletViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  setBackView("返回");
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  contentView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  contentView->setBackgroundColor(kPageGrey);
  contentView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  headView = std::make_shared<ShowBalanceView>(ui::Rect{0, 0, screen.width(), ShowBalanceView::kHeight});
  contentView->setTableHeaderView(headView);
  // The button lives in the table's footer, so it scrolls with the content; the clear background
  // lets the page grey show around it.
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, screen.width(), 90});
  footer->setBackgroundColor(ui::Color::clear());
  auto topUp = std::make_shared<ui::Button>(ui::Rect{15, 40, screen.width() - 30, 40});
  topUp->setTitle(kTopUpTitle);
  topUp->setTitleColor(ui::Color::white());
  topUp->setBackgroundColor(kAccentBlue);
  topUp->layer().cornerRadius = 5;
  topUp->addTarget(nullptr, memberAction(this, &MyWalletViewController::GoPay), ui::kControlEventTouchUpInside);
  footer->addSubview(topUp);
  contentView->setTableFooterView(footer);
  contentView->setDataSource(sharedFrom(this));
  contentView->setDelegate(sharedFrom(this));
  view()->addSubview(contentView);
}

void MyWalletViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The header exists by now, as viewDidLoad runs before the first appearance; the reply handler
  // writes to it unchecked.
  getMyWalletMoney();
}

void MyWalletViewController::getMyWalletMoney() {
  // Read anew for each request, so a change of the session's member is picked up on the next
  // appearance.
  userInfo = GlobalUtils::getInstance().getMemberInfo();
  std::string memberId = userInfo && userInfo->member ? userInfo->member->memberId.text() : std::string();
  request(this, operation::walletBalance, platform::Json{{"memberId", memberId}},
          [](MyWalletViewController& self, const Reply<>& reply) {
            // Data that is not an object is replaced by an empty one, so the header is still
            // refreshed, from a record with nothing filled in.
            auto money = BaseModel::initWithDataDic<ZRWalletMoney>(reply.data.is_object() ? reply.data
                                                                                             : platform::Json::object());
            self.rechargeRemark = money->rechargeRemark.text();
            self.headView->refresh(*money);
          });
}

void MyWalletViewController::GoPay() {
  auto pay = std::make_shared<PayViewController>();
  // Handed over before the push, because the page lays out the remark and everything below it in
  // its viewDidLoad. Before the first balance reply the remark is still empty.
  pay->rechargeRemark = rechargeRemark;
  pay->hidesBottomBarWhenPushed = true;
  // Without a navigation controller nothing opens and the new page is dropped.
  if (auto* nav = navigationController()) nav->pushViewController(pay, true);
}

std::shared_ptr<ui::TableViewCell> MyWalletViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(MyWalletViewCell::kReuseIdentifier);
  // The row is the same every time, so a reused cell needs no filling.
  return cell ? cell : std::make_shared<MyWalletViewCell>();
}

// A clear strip whose 10 points match heightForHeaderInSection, leaving a gap between header and
// row.
std::shared_ptr<ui::View> MyWalletViewController::viewForHeaderInSection(ui::TableView&, int) {
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), 10});
  header->setBackgroundColor(ui::Color::clear());
  return header;
}

// There is only one row, so the index path is not looked at. curTitle is left unset, and the
// records page then uses its default back label.
void MyWalletViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) {
  auto records = std::make_shared<MyTradingRecordViewController>();
  records->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(records, true);
}

}  // namespace nuvrel
