/*
 * Shows the Me tab: a picture head with wallet and coin figures above a list of six rows in three
 * sections. viewDidLoad builds the list and head and registers the mail count observer;
 * viewWillAppear then refreshes the figures, the list and the count, so it relies on that order.
 * The mail count travels through a notification, posted by loadMailCount and received by
 * updateMailCount. Row taps and head taps end in pushScreen, which ignores a null screen, so an
 * unfilled route opens nothing.
 */
#include "member/me/me_view_controller.h"

#include "core/net/api_utils.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/address/chg_addr_view_controller.h"
#include "member/customer_service/customer_service_view_controller.h"
#include "member/message/message_center_view_controller.h"
#include "member/personal/person_info_view_controller.h"
#include "member/routes.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/member/me_ctl_server.h"

namespace nuvrel {
namespace {

struct MeRow {
  const char* title;
  const char* icon;
};

// In list order: 3 rows in section 0, 2 in section 1, 1 in section 2.
constexpr MeRow kRows[] = {
    {"我的奖品", "我的体验品"}, {MeViewController::kAddressRow, "我的包裹"}, {"兑换记录", "我的订单"},
    {"消息中心", "消息中心"},   {"我的小区", "我的Orvane"},                {"联系客服", "联系客服"},
};
// These two tables and kRows must change together. Each start is the sum of the counts before it:
// 0, then 3, then 3 + 2 = 5.
constexpr int kRowsInSection[] = {3, 2, 1};
constexpr int kSectionStart[] = {0, 3, 5};

// A route's new screen; nothing while the route is not filled.
std::shared_ptr<ui::ViewController> newScreen(const ScreenMaker& route) { return route ? route() : nullptr; }

}  // namespace

MeViewController::MeViewController() { setTitle(kTitle); }

// Turns a section and row into a place in the flat title and icon lists: section 1, row 1 gives 3
// + 1 = 4, "我的小区". An unknown section gives -1. The row itself is not checked, so the caller has
// to compare the result with the list size.
int MeViewController::rowIndex(ui::IndexPath indexPath) {
  if (indexPath.section < 0 || indexPath.section > 2) return -1;
  return kSectionStart[indexPath.section] + indexPath.row;
}

void MeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto info = GlobalUtils::getInstance().getMemberInfo();
  userExt = info ? info->memberExt : nullptr;
  _titleArray.clear();
  _icontArray.clear();
  for (const MeRow& row : kRows) {
    _titleArray.emplace_back(row.title);
    _icontArray.emplace_back(row.icon);
  }

  const ui::Rect screen = screenBounds();
  const double w = screen.width();
  const double h = screen.height();
  _contentView = std::make_shared<ui::TableView>(ui::Rect{0, 0, w, h - 44}, ui::TableViewStyle::Plain);
  _contentView->setBackgroundColor(kPageGrey);
  _contentView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  auto self = sharedFrom(this);
  _contentView->setDataSource(self);
  _contentView->setDelegate(self);
  view()->addSubview(_contentView);

  // The head view reaches a screen's height above its container, so a pull
  // shows more picture rather than an empty band.
  auto container = std::make_shared<ui::View>(ui::Rect{0, 0, w, PersonalHeadView::kBandHeight});
  // The bottom edge meets the container's: with h = 600 the view starts at -600 and is 600 +
  // kBandHeight high, so it ends at kBandHeight.
  headView = std::make_shared<PersonalHeadView>(ui::Rect{0, -h, w, h + PersonalHeadView::kBandHeight});
  headView->delegate = self;
  // The session's extension fills the head at once; the reply to the request below replaces it
  // when it comes.
  headView->userInfo = userExt;
  headView->refuse();
  container->addSubview(headView);
  _contentView->setTableHeaderView(container);

  MeCtlServer::getMyMemberExt(
      guarded(headView, [](PersonalHeadView& head, const Reply<std::shared_ptr<MemberExt>>& reply) {
        head.userInfo = reply.data;
        head.refuse();
      }));

  mailCountObserver_ = platform::NotificationCenter::defaultCenter().observe(
      kUpdateMailCount, memberAction(this, &MeViewController::updateMailCount));
}

// Runs again whenever the tab comes back into view, for instance after a pushed screen is popped,
// so money, coins and mail are asked for anew. The bar hidden here is brought back in
// viewWillDisappear for the screens that need it.
void MeViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  applyStatusBarRule();
  headView->refuse();

  MeCtlServer::getMyWallInfo(
      guarded(headView, [](PersonalHeadView& head, const Reply<std::shared_ptr<ZRWalletMoney>>& reply) {
        head.setMyWalletLable(reply.data ? reply.data->sumMoney.text() : std::string());
      }));
  MeCtlServer::getMyYunCardInfo(guarded(headView, [](PersonalHeadView& head, const Reply<platform::Value>& reply) {
    head.setMyYunBiLabel(reply.data.text());
  }));
  // Cells read the missing-address setting as they are built, so a change made elsewhere shows
  // after this reload.
  _contentView->reloadData();
  loadMailCount();
}

void MeViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// Light text is used while the list is scrolled by less than kLightStatusBarOffset. Pulling the
// list down makes the offset negative, which also counts as over the picture, as does a list that
// has not been built yet.
void MeViewController::applyStatusBarRule() {
  const bool overPicture = !_contentView || _contentView->contentOffset().y < kLightStatusBarOffset;
  ui::Application::shared().setStatusBarStyle(overPicture ? ui::StatusBarStyle::LightContent
                                                          : ui::StatusBarStyle::Default,
                                              true);
}

void MeViewController::scrollViewDidScroll(ui::ScrollView&) { applyStatusBarRule(); }

// Sends the count round as a notification rather than storing it directly, so other observers of
// kUpdateMailCount hear it too. With no member or a failed reply nothing is posted and the earlier
// count stays.
void MeViewController::loadMailCount() {
  auto member = GlobalUtils::getInstance().getMember();
  if (!member) return;
  APIUtils::getMailRecordCount(member->memberId.text(), [](const Reply<>& reply) {
    if (!reply.isSuccessful()) return;
    platform::Value count = platform::Value::member(reply.data, "noGotCount");
    auto& center = platform::NotificationCenter::defaultCenter();
    // A count of 3 is posted as the text "3"; zero is posted without an object, which clears the
    // stored count.
    if (count.intValue() >= 1) {
      center.post(kUpdateMailCount, std::to_string(count.intValue()));
    } else {
      center.post(kUpdateMailCount);
    }
  });
}

void MeViewController::updateMailCount(const platform::Notification& notification) {
  // This form of any_cast gives null instead of throwing when the type differs. Posters must
  // therefore send a std::string; a number or a character pointer would clear the count.
  if (const auto* text = std::any_cast<std::string>(&notification.object)) {
    noGetCount = *text;
  } else {
    noGetCount.reset();
  }
  if (_contentView) _contentView->reloadData();
}

// ---- the list

int MeViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section >= 0 && section < 3 ? kRowsInSection[section] : 0;
}

std::shared_ptr<ui::TableViewCell> MeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<PersonListCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<PersonListCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->titleLabel->setTextColor(ui::Color::gray());
  }
  const int index = rowIndex(indexPath);
  // Also protects the kRowsInSection lookup further down, since an unknown section has become -1
  // and leaves here with a bare cell.
  if (index < 0 || index >= static_cast<int>(_titleArray.size())) return cell;
  const std::string& title = _titleArray[static_cast<size_t>(index)];
  cell->setTitleStr(title);
  cell->typeImgView->setImage(ui::Image::named(_icontArray[static_cast<size_t>(index)]));
  if (title == kAddressRow) {
    const bool noAddress = platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot);
    cell->setItemBadgeNumber(noAddress ? std::optional<std::string>(kNoAddressBadge) : std::nullopt);
  } else {
    // A reused cell may carry the address row's badge.
    cell->setItemBadgeNumber(std::nullopt);
  }
  const bool last = indexPath.row == kRowsInSection[indexPath.section] - 1;
  // Section 2 is tested first because its single row is both first and last and would otherwise be
  // drawn as a top cell. In section 0 the rows come out as top, middle and bottom, in section 1 as
  // top and bottom.
  if (indexPath.section == 2) cell->showOneSelfCell();
  else if (indexPath.row == 0) cell->showTopCell();
  else if (last) cell->showButtomCell();
  else cell->showMiddleCell();
  return cell;
}

std::shared_ptr<ui::View> MeViewController::viewForFooterInSection(ui::TableView&, int) {
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, screenBounds().width(), kFooterHeight});
  footer->setBackgroundColor(ui::Color::clear());
  return footer;
}

void MeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto cell = std::dynamic_pointer_cast<PersonListCell>(tableView.cellForRowAtIndexPath(indexPath));
  // The title shown in the cell picks the screen, so the texts compared below must match kRows
  // exactly. A row renamed in one place alone would do nothing when tapped, as would a tap for
  // which no cell is found.
  const std::string title = cell ? cell->titleStr() : std::string();
  switch (indexPath.section) {
    case 0:
      if (title == "我的奖品") pushScreen(newScreen(memberRoutes().makeMyPrize));
      else if (title == kAddressRow) openContactEditor();
      else if (title == "兑换记录") pushScreen(newScreen(memberRoutes().makeExchangeHistory));
      break;
    case 1:
      if (title == "消息中心") pushScreen(std::make_shared<MessageCenterViewController>());
      else if (title == "我的小区") pushScreen(std::make_shared<ChgAddrViewController>());
      break;
    case 2:
      if (title == "联系客服") pushScreen(std::make_shared<CustomerServiceViewController>());
      break;
    default:
      break;
  }
}

// The one place where screens are pushed, so the tab bar is hidden for all of them. The flag is
// set before the push so that it already holds when the screen comes in.
void MeViewController::pushScreen(std::shared_ptr<ui::ViewController> screen) {
  auto* nav = navigationController();
  if (!screen || !nav) return;
  screen->hidesBottomBarWhenPushed = true;
  nav->pushViewController(std::move(screen), true);
}

// Everything is set on the editor before it is pushed. No contact is handed over, which leaves the
// editor to load the member's own.
void MeViewController::openContactEditor() {
  const auto& route = memberRoutes().makeContactEditor;
  if (!route) return;
  auto [screen, editor] = route();
  if (!screen || !editor) return;
  editor->setSourceViewController(ContactEditorScreen::kFromMeTab);
  // The screen is held weakly for the pop and the toast; the list strongly.
  auto popAndToast = guarded(this, [](MeViewController& me) {
    if (auto* nav = me.navigationController()) nav->popViewController(true);
    me.makeToast(kSaved);
  });
  // The saved contact is not used, as the row shows no more than a badge. Settings, list and
  // notification are handled outside popAndToast, so they don't depend on the screen still being
  // there.
  editor->setSaveCompleteBlock([popAndToast, list = _contentView](std::shared_ptr<MemberContactInfo>) {
    popAndToast();
    auto& settings = platform::SettingsStore::standard();
    // Cleared before the reload, because the address row reads this setting when its cell is built
    // and would otherwise keep the badge.
    settings.setBool(settings_keys::kShowNoAddrInfoDot, false);
    settings.synchronize();
    if (list) list->reloadData();
    platform::NotificationCenter::defaultCenter().post(kUpdateMeItemRedBot);
  });
  pushScreen(std::move(screen));
}

// ---- the head area

void MeViewController::PersonallconViewGotoPersonInfoView() {
  pushScreen(std::make_shared<PersonInfoViewController>());
}

void MeViewController::PersonallconViewGotoMyWallInfoView() { pushScreen(newScreen(memberRoutes().makeMyWallet)); }

void MeViewController::PersonallconViewGotoMyYunBiInfoView() { pushScreen(newScreen(memberRoutes().makeYunCoin)); }

}  // namespace nuvrel
