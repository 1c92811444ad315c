#pragma once
// "快递公司": the companies of operation::courierCompanies, one line a row. A
// tap hands {"ExpressCompany": company} to `updateAddrBlock` once and goes
// back to the third screen of the stack. Nothing in the app opens it.
#include "core/ui/controllers/base_view_controller.h"
#include "lucky/older/express_company.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuvrel {

class ExpCompanyViewControlller : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "快递公司";
  static constexpr const char* kBackTitle = "完善资料";
  static constexpr const char* kCompanyKey = "ExpressCompany";

  // Set by the opener before the push; runs at most once.
  std::function<void(const platform::UserInfo&)> updateAddrBlock;
  std::vector<std::shared_ptr<ExpressCompany>> dataArray;
  std::shared_ptr<ui::TableView> tableView;

  void viewDidLoad() override;
  void loadData();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};

}  // namespace nuvrel
