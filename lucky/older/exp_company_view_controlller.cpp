/*
 * Shows the courier companies in a table and hands the tapped one back. viewDidLoad builds the
 * table and starts loadData; the reply fills dataArray, which the row count, the cells and the tap
 * all read by row index. A tap first runs the callback and then leaves the screen.
 */
#include "lucky/older/exp_company_view_controlller.h"

#include "core/model/base_model.h"
#include "core/net/operations.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/addr_style_cell.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void ExpCompanyViewControlller::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  setBackView(kBackTitle);
  extendedLayoutIncludesOpaqueBars = true;
  tableView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), screenHeight()});
  tableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  // The table takes shared pointers to its data source and delegate, so a shared_ptr must already
  // own this controller.
  auto self = sharedFrom(this);
  tableView->setDataSource(self);
  tableView->setDelegate(self);
  view()->addSubview(tableView);
  // Comes last because the reply handler reloads tableView, which must exist by then.
  loadData();
}

void ExpCompanyViewControlller::loadData() {
  dataArray.clear();
  // No reply leaves the list empty without a word; a refusal is toasted.
  request(this, operation::courierCompanies, platform::Json::object(),
          [](ExpCompanyViewControlller& self, const Reply<>& reply) {
            self.dataArray = modelsFromData<ExpressCompany>(reply.data);
            self.tableView->reloadData();
          });
}

int ExpCompanyViewControlller::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

std::shared_ptr<ui::TableViewCell> ExpCompanyViewControlller::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   ui::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<AddrStyleCell>(table.dequeueReusableCellWithIdentifier(AddrStyleCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<AddrStyleCell>();
  const auto& company = dataArray.at(static_cast<size_t>(indexPath.row));
  // A null entry gives a blank row.
  cell->initInfo(company ? company->companyName : std::string());
  return cell;
}

void ExpCompanyViewControlller::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= dataArray.size()) return;
  // The member is emptied before the block runs, so a second tap during the pop finds nothing to
  // call.
  if (auto block = std::exchange(updateAddrBlock, nullptr))
    block(platform::UserInfo{{kCompanyKey, dataArray[static_cast<size_t>(indexPath.row)]}});
  auto* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  // Back to the third screen of the stack when it lies below this one; a
  // shorter stack has none, so it goes back one screen.
  constexpr size_t kTarget = 2;
  // With four screens, 3 < 4 holds and the third is the target. With three, the third is this
  // screen itself, so it pops one.
  if (kTarget + 1 < stack.size()) {
    nav->popToViewController(stack[kTarget].get(), true);
  } else {
    nav->popViewController(true);
  }
}

}  // namespace nuvrel
