#pragma once
// The merchant search, over a blurred snapshot of the directory: a search
// box that takes the focus at once and "取消" back to the stack's root.
// Every change of the text starts a new first page (operation::shopSearch)
// in a new result list; the pending first page of the text before is
// cancelled.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/lists/custom_table_view.h"
#include "core/ui/kit/paged_list.h"
#include "shopping/merchant/shop.h"
#include "platform/base/notification_center.h"
#include "platform/net/http_client.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/text_input.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nuvrel {

class ShopViewSearchController : public BaseViewController,
                                 public ui::TextFieldDelegate,
                                 public CustomTableViewDataSource,
                                 public CustomTableViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "搜索";
  static constexpr const char* kCancel = "取消";
  // What the empty result list says (its row's own text).
  static constexpr const char* kNoResults = "暂无数据";
  static constexpr int kPageSize = 10;

  // The snapshot of the screen below; replaced by its blurred form on load.
  ui::ImagePtr searchbgImg;
  void setSearchbgImg(ui::ImagePtr image) { searchbgImg = std::move(image); }
  std::shared_ptr<ui::ImageView> bgImgView;
  std::shared_ptr<ui::TextField> searchField;
  std::shared_ptr<ui::Button> cancelBtn;
  std::shared_ptr<ui::View> contentView;
  // None while the field is empty.
  std::shared_ptr<CustomTableView> showShopTable;
  std::string searchKey;
  // The merchants found for the keyword, a page at a time; a refusal or no
  // reply ends the paging and leaves the empty row as it was.
  PagedList<std::shared_ptr<Shop>, CustomTableView> pages{
      kPageSize,
      {kNoResults, {}, {}},
      {.refusal = PagingRules::Refusal::StatusRule, .refusalShowsNoDataText = false, .noReplyIsRefusal = true}};
  platform::HttpHandle req;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }

  // The field's text changed.
  void textFiledEditChanged();
  // The first page for `key`.
  void searchShopByKey(const std::string& key);
  // "取消": back to the root of the stack.
  void popCtl();

  bool textFieldShouldReturn(ui::TextField& textField) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- the result list: its rows are the pages'; the empty list counts
  // its empty row, so a tap on it asks for nothing
  int numberOfRowsInTableView(ui::TableView& tableView, int section, CustomTableView& view) override;
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                           CustomTableView& view) override;
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void loadData(LoadDoneBlock done, CustomTableView& view) override;
  void refreshData(DoneBlock done, CustomTableView& view) override;

 private:
  platform::Json searchParams(const std::string& key, int page) const;
  // The merchant of a result row, or nullptr.
  std::shared_ptr<Shop> shopAt(int row) const;

  platform::ObserverToken textObserver_;
  platform::ObserverToken callSheetObserver_;
  // Counts the keyword's changes (each a new list): a reply asked for before
  // the last change is dropped.
  uint64_t searchSerial_ = 0;
};

}  // namespace nuvrel
