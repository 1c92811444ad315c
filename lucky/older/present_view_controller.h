#pragma once
// "奖品": the older list of the member's presents, ten to a page
// (operation::presentList). A collected present opens its detail; the rows'
// items share the present, open its shop page or its questionnaire. Nothing
// in the app opens this screen.
#include "core/net/reply.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/paged_list.h"
#include "core/ui/feedback/share_manage.h"
#include "lucky/older/present.h"
#include "lucky/older/present_table_view_cell.h"

#include <memory>
#include <string>

namespace nuvrel {

class PresentViewController : public BaseViewController, public BaseTableViewDelegate, public PresentCellDelegate {
 public:
  static constexpr const char* kTitle = "奖品";
  static constexpr const char* kNetworkBusy = "网络好像很忙哦，试试下拉刷新把~";
  static constexpr const char* kNetworkImage = "err_net.png";
  static constexpr const char* kNoPresents = "没有奖品信息";
  static constexpr const char* kUpdatePresentCount = "update_present_count";
  static constexpr int kPageSize = 10;

  std::shared_ptr<BaseTableView> tableView;
  // The presents and the page index.
  PagedList<std::shared_ptr<Present>> pages{kPageSize, {kNoPresents, kNetworkBusy, kNetworkImage}};
  // The share of the last share item tapped.
  std::shared_ptr<ShareManage> shareManage;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The blue bar with white titles.
  BarLook barLook() const override { return {.tint = kAccentBlue, .title = ui::Color::white()}; }

  void initTitle();
  // A new list in place of the old one, refreshed at once.
  void initTable();
  // Applies one page's reply; the number of presents added.
  int loadData(const Reply<>& reply, bool isRefresh);

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

  void showShareView(const std::string& url, const std::string& text, const std::string& imgUrl) override;
  void goShopBy(const std::shared_ptr<Present>& present) override;
  void goToQuestionView(const std::string& url, const std::string& activityId) override;

 private:
  std::shared_ptr<Present> presentAt(int row) const;
  void requestPage(bool isRefresh, DoneBlock done);
  void push(std::shared_ptr<ui::ViewController> screen);

  // The row that measures heights, made on first use.
  std::shared_ptr<PresentTableViewCell> sizingCell_;
};

}  // namespace nuvrel
