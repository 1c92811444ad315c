#pragma once
// "选择快递公司": the companies of operation::expressCompanies, the opener's
// current choice in orange. A tap hands the company to `onChangeTo` and
// goes back.
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/lists/no_data_cell.h"
#include "lucky/older/express_company.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuvrel {

class SelectComViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "选择快递公司";
  static constexpr const char* kNetworkBusy = "网络繁忙，请稍后重试";
  static constexpr const char* kNoCompanies = "暂无信息";
  static constexpr const char* kRowIdentifier = "Cell";
  static constexpr double kRowHeight = 44;

  // Set by the opener before the push: where the choice goes, and the
  // current choice.
  std::function<void(const std::shared_ptr<ExCompanyModel>&)> onChangeTo;
  std::shared_ptr<ExCompanyModel> oldModel;

  std::shared_ptr<ui::TableView> tableView;
  std::vector<std::shared_ptr<ExCompanyModel>> companies;

  void viewDidLoad() override;
  void getCommpanyData();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};

}  // namespace nuvrel
