#pragma once
// The four screens of a community walk: province, city, district and
// community. Each level loads its list with operation::areaPickerList and
// shows it as a plain table; a tap on a province, city or district opens the
// next level, a tap on a community ends the walk. The choice goes back to
// whoever opened the walk as one result through the screens' updateAddrBlock
// callbacks, each level adding its own model on the way up; a callback runs at
// most once.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/widgets/addr_style_cell.h"
#include "member/address/address_models.h"
#include "member/address/area_search.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/text_input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

using AddressResultPtr = std::shared_ptr<AddressResult>;
using UpdateAddrBlock = std::function<void(const AddressResultPtr&)>;

// What the four levels share: the opener's properties, the table and the
// list request.
class AddressPickerViewController : public BaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kNoReplyText = "网络繁忙, 请稍后重试!";

  // Id of the item chosen one level up (nothing for the province list).
  platform::Value parentCode;
  // Set by the opener; runs at most once, then it is cleared.
  UpdateAddrBlock updateAddrBlock;
  // Where the screen was opened from; decides the back button's text.
  int status = 0;
  // The blue bar look at load.
  bool isBlueNav = false;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // The back button's text for this level and `status`.
  virtual std::string backText() const = 0;
  virtual std::string screenTitle() const = 0;
  // "0" province, "1" city, "2" district, "3" community.
  virtual std::string addressType() const = 0;

  // Runs updateAddrBlock with `result` and clears it; nothing once cleared.
  void deliver(const AddressResultPtr& result);

  void viewDidLoad() override;

  // ---- table
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override { return 44; }

 protected:
  // The table at (0, 0), the screen's width and its height less 64.
  void makeTable();
  // Builds the parameters, shows the indicator and sends the list request.
  void sendRequest();
  virtual void handleReply(const Reply<>& reply) = 0;
  // A new cell showing `text`.
  std::shared_ptr<ui::TableViewCell> cellWithText(ui::TableView& tableView, const std::string& text);
  // Prepares the next level as this one opens it and pushes it; its block
  // puts `fill`'s model into the result before passing it up.
  void openNext(const std::shared_ptr<AddressPickerViewController>& next, const platform::Value& parentId,
                std::function<void(AddressResult&)> fill);
  std::shared_ptr<ui::TableView> tableView_;
};

// The province, city and district lists: one section, one row per model.
template <class Model>
class AddressLevelViewController : public AddressPickerViewController {
 public:
  std::vector<std::shared_ptr<Model>> dataArray;

  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(dataArray.size()); }

 protected:
  void handleReply(const Reply<>& reply) override;
  // Whether a missing reply is toasted (the city and district lists do).
  virtual bool toastsMissingReply() const { return true; }
};

class ProvinceViewController : public AddressLevelViewController<Province> {
 public:
  std::string backText() const override;
  std::string screenTitle() const override { return "请选择省份"; }
  std::string addressType() const override { return "0"; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 protected:
  bool toastsMissingReply() const override { return false; }
};

class CityViewController : public AddressLevelViewController<City> {
 public:
  std::string backText() const override;
  std::string screenTitle() const override { return "请选择城市"; }
  std::string addressType() const override { return "1"; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};

class DistrictViewController : public AddressLevelViewController<District> {
 public:
  std::string backText() const override;
  std::string screenTitle() const override { return "请选择行政区"; }
  std::string addressType() const override { return "2"; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};

// The community list: A to Z groups, a search field in the table's header
// and a section index. A tap ends the walk and unwinds the stack.
class AreaViewController : public AddressPickerViewController, public ui::TextFieldDelegate {
 public:
  static constexpr const char* kPlaceholder = "搜索小区";

  // The groups in letter order, as the server's list was grouped.
  std::vector<AreaSection> dataArray;
  // The sections the table shows: every group, or the one list of matches.
  std::vector<AreaList> resultArray;

  std::string backText() const override;
  std::string screenTitle() const override { return "请选择您所在小区"; }
  std::string addressType() const override { return "3"; }
  const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
  // Whether the table shows a search result rather than the groups.
  bool isSearching() const { return searching_; }

  void viewDidLoad() override;

  // Pops back to the screen that opened the walk: the community-management
  // screen when it is second in the stack; else the fourth screen when the
  // second is the login screen, else the third.
  void unwind();

  // ---- table
  int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(resultArray.size()); }
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForHeaderInSection(ui::TableView&, int) override { return 0; }
  std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView& tableView) override;
  int sectionForSectionIndexTitle(ui::TableView& tableView, const std::string& title, int index) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // ---- search field
  bool textFieldShouldReturn(ui::TextField& textField) override;

 protected:
  void handleReply(const Reply<>& reply) override;

 private:
  void makeSearchHeader();
  void searchTextChanged();

  std::shared_ptr<ui::TextField> searchField_;
  platform::ObserverToken textObserver_;
  bool searching_ = false;
};

}  // namespace nuvrel
