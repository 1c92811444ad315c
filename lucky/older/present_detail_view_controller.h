#pragma once
// "奖品详情": a collected present's picture and introduction page, with the
// present's share, buy and questionnaire items in a row at the bottom. Buy
// and questionnaire go back to the list that opened it; the share is the
// screen's own.
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/controllers/item_view.h"
#include "core/ui/feedback/share_manage.h"
#include "lucky/older/present.h"
#include "lucky/older/present_table_view_cell.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/web/web_view.h"

#include <memory>

namespace nuvrel {

class PresentDetailViewController : public BaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ItemViewDelegate {
 public:
  static constexpr const char* kTitle = "奖品详情";
  static constexpr const char* kIntroTitle = "奖品介绍";
  static constexpr const char* kRowIdentifier = "detailPresent";
  static constexpr double kSectionHeaderHeight = 40;

  // Set by the opener before the push.
  std::shared_ptr<Present> myPresent;
  std::weak_ptr<PresentCellDelegate> delegate;

  // The share of the last share tap.
  std::shared_ptr<ShareManage> shareManage;
  bool isShowFuncView = false;
  std::shared_ptr<ui::View> funcView;
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::WebView> webView;

  void viewDidLoad() override;
  void loadFuncView();
  void loadTableView();
  void loadHeadView();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

  void didItemView(ItemView& item, int index) override;
};

}  // namespace nuvrel
