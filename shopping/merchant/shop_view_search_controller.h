#pragma once
// The merchant search, over a blurred snapshot of the directory: a search
// box that takes the focus at once and "取消" back to the stack's root.
// Every change of the text starts a new first page ("102") in a new result
// list; the pending first page of the text before is cancelled.
#include "core/net/reply.h"
#include "core/ui/base_view_controller.h"
#include "core/ui/custom_table_view.h"
#include "shopping/merchant/shop.h"
#include "platform/base/notification_center.h"
#include "platform/net/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_input.h"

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
  int64_t pageIndex = 0;
  platform::HttpHandle req;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }

  // The field's text changed.
  void textFiledEditChanged();
  // The first page for `key`.
  void searchShopByKey(const std::string& key);
  // A search reply into the result list: the number of merchants added.
  int64_t loadData(const Reply<>& reply);
  // "取消": back to the root of the stack.
  void popCtl();

  bool textFieldShouldReturn(ui::TextField& textField) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- the result list
  int numberOfRowsInTableView(ui::TableView& tableView, int section, CustomTableView& view) override;
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                           CustomTableView& view) override;
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void loadData(LoadDoneBlock done, CustomTableView& view) override;
  void refreshData(DoneBlock done, CustomTableView& view) override;

 private:
  platform::Json searchParams(const std::string& key) const;
  // The merchant of a result row, or nullptr.
  std::shared_ptr<Shop> shopAt(int row) const;

  platform::ObserverToken textObserver_;
  platform::ObserverToken callSheetObserver_;
  // Counts the keyword's changes (each a new list): a reply asked for before
  // the last change is dropped.
  uint64_t searchSerial_ = 0;
};

}  // namespace nuvrel
