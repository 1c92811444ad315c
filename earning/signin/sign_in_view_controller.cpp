/*
 * Runs the daily sign-in screen as a table whose header is the sign view and whose rows are the
 * rewards. One request fills both: its reply is stored in signInInfo, passed to the header, and
 * read again by the table callbacks. The header's two success blocks lead back to the same
 * request, so a finished sign-in refreshes everything. The table and the header must exist before
 * that request is sent.
 */
#include "earning/signin/sign_in_view_controller.h"

#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "earning/signin/consecutive_sign_cell.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/earning/sign_in_service.h"

namespace nuvrel {

void SignInViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  extendedLayoutIncludesOpaqueBars = true;
  view()->setBackgroundColor(ui::Color::white());
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  tableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  // The table gets this controller as a shared pointer, so the controller must itself be held by
  // one when its view loads.
  auto self = sharedFrom(this);
  tableView->dataSource = self;
  tableView->setDelegate(self);
  view()->addSubview(tableView);
  signView = SignView::load();
  auto reload = memberAction(this, &SignInViewController::upateSignInInfo);
  if (signView) {
    // Both ways of signing in change the same server state, so both end in the same full reload.
    signView->signInSuccessBlock = reload;
    signView->retroactiveSuccessBlock = reload;
  }
  // Comes last because the reply handler uses tableView without a check.
  upateSignInInfo();
}

void SignInViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, true);
  if (auto* shell = tabShellOf(*this)) shell->hideTabView(false);
  initNavigationBar(*this);
  // The view runs under the opaque bar, so the list starts below it.
  const double barBottom = ui::kStatusBarHeight + ui::kNavigationBarHeight;
  // The inset differs only the first time. Later appearances skip this block, so coming back to
  // the screen keeps the scroll position; otherwise the offset would jump to the top each time.
  if (tableView->contentInset().top != barBottom) {
    tableView->setContentInset({barBottom, 0, 0, 0});
    tableView->setContentOffset({0, -barBottom});
  }
}

void SignInViewController::upateSignInInfo() {
  SignInService::getSignInInfo(requests().indicated<std::shared_ptr<SignInInfo>>(
      this, [](SignInViewController& self, const Reply<std::shared_ptr<SignInInfo>>& reply) {
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // A success without "data" keeps what the screen shows.
        if (!reply.data) return;
        // Stored before reloadData, because the row count, cells and heights are all read from it.
        self.signInInfo = reply.data;
        if (self.signView) {
          // The header gets its data and the automatic flag before updateView at the end, which is
          // the call that makes it act on them. The flag is handed over again with every
          // successful reply.
          self.signView->signInInfo = reply.data;
          self.signView->autoSignIn = self.autoSignIn;
        }
        self.tableView->reloadData();
        if (self.signView) self.signView->updateView();
      }));
}

int SignInViewController::numberOfRowsInSection(ui::TableView&, int) {
  return signInInfo ? static_cast<int>(signInInfo->consecutiveSignArray.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SignInViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<ConsecutiveSignCell>(
      table.dequeueReusableCellWithIdentifier(ConsecutiveSignCell::kNibName));
  if (!cell) cell = ConsecutiveSignCell::load();
  // The table must be given some cell, so an empty one stands in when the reward cell cannot be
  // loaded.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  const auto& rows = signInInfo->consecutiveSignArray;
  const size_t row = static_cast<size_t>(indexPath.row);
  // A row past the end gets null, which also clears the reward a reused cell was holding.
  cell->consecutiveSign = row < rows.size() ? rows[row] : nullptr;
  cell->updateData();
  // The last row has no line: with three rewards, rows 0 and 1 show it and row 2 does not.
  cell->setShowsBottomLine(row + 1 < rows.size());
  return cell;
}

double SignInViewController::heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
  // The height of the row's content as laid out: a long reward text wraps.
  const size_t row = static_cast<size_t>(indexPath.row);
  if (!signInInfo || row >= signInInfo->consecutiveSignArray.size()) return ConsecutiveSignCell::rowHeight();
  // One cell is kept for measuring, so asking for many heights does not build a cell each time.
  if (!sizingCell_) sizingCell_ = ConsecutiveSignCell::load();
  if (!sizingCell_) return ConsecutiveSignCell::rowHeight();
  sizingCell_->consecutiveSign = signInInfo->consecutiveSignArray[row];
  // Filled by the same updateData as a visible cell and measured at the table's width, so the
  // height matches what will be drawn.
  sizingCell_->updateData();
  return sizingCell_->fittingHeight(table.bounds().width());
}

double SignInViewController::heightForHeaderInSection(ui::TableView&, int) {
  return signView ? signView->getViewHeight() : 0;
}

std::shared_ptr<ui::View> SignInViewController::viewForHeaderInSection(ui::TableView&, int) { return signView; }

}  // namespace nuvrel
