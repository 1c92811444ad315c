#pragma once
// The three lists of the member's prizes, one per list status: to receive
// ("1"), completed ("2") and expired ("3"). Each is a plain table of
// KVRPrizeCell rows, ten to a page, refreshed from page 1 by its pull-down
// header (started when the view loads) and extended by its pull-up footer.
// The footer is judged on a refresh and when it is pulled: it shows while
// the rows held fill whole pages; an empty next page hides it.
#include "core/ui/kit/paged_list.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/feedback/share_manage.h"
#include "lucky/prize/kvr_prize_cell.h"
#include "lucky/service/prize_models.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>

namespace nuvrel {

class PrizeListViewController : public ui::ViewController, public ui::TableViewDelegate {
 public:
  static constexpr const char* kEmptyTitle = "暂无记录!";
  static constexpr double kRowHeight = 165;
  static constexpr int kPageSize = 10;
  // Only a status "1" counts (the service answers a lost reply with "0",
  // shown as it comes); a refused page keeps the rows it had. The list ends
  // each pull.
  static constexpr PagingRules kRules{.refusal = PagingRules::Refusal::StatusRule,
                                      .refusedRefreshKeepsRows = true,
                                      .noReplyIsRefusal = true,
                                      .endsPulls = true};

  PrizeListViewController(std::string title, std::string listStatus);

  const std::string& listStatus() const { return listStatus_; }
  std::shared_ptr<MyRefreshHeader> header;
  std::shared_ptr<ui::RefreshBackStateFooter> footer;
  // The prizes of the pages loaded, in reply order, and the rows they make.
  PagedList<std::shared_ptr<Prize>, ui::TableView> pages{kPageSize, {kEmptyTitle, "", ""}, kRules};

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadNewData();
  void loadMoreData();

  void loadView() override;
  void viewDidLoad() override;

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 protected:
  // Hook for a list's own look of a filled row.
  virtual void prepareRow(KVRPrizeCell& cell) {}
  virtual bool opensDetail() const { return true; }

 private:
  void loadPage(bool isRefresh);

  std::string listStatus_;
  std::shared_ptr<ui::TableView> tableView_;
};

class WillReceivePrizeViewController : public PrizeListViewController {
 public:
  WillReceivePrizeViewController();
  void viewDidLoad() override;
  // Refreshes from page 1 (the delivery data of a prize changed).
  void prizesDidChange();

 private:
  platform::ObserverToken prizesObserver_;
};

class ReceivedPrizeViewController : public PrizeListViewController, public KVRPrizeCellDelagate {
 public:
  static constexpr const char* kShareSucceeded = "分享成功";
  ReceivedPrizeViewController();

  // The share of the last share tap.
  std::shared_ptr<ShareManage> shareManage;

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void shareButtonDidClick(KVRPrizeCell& cell) override;
  void questionnaireButtonDidClick(KVRPrizeCell& cell) override;

 protected:
  void prepareRow(KVRPrizeCell& cell) override;
};

class ExpirePrizeViewController : public PrizeListViewController {
 public:
  ExpirePrizeViewController();

 protected:
  void prepareRow(KVRPrizeCell& cell) override;
  bool opensDetail() const override { return false; }
};

}  // namespace nuvrel
