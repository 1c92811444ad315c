/*
 * Fills a table with the express companies and reports the one tapped. viewDidLoad() builds the
 * table and then asks for the list; the reply replaces `companies` and reloads, and the table
 * methods read that vector for their answers. While it is empty a single filler row stands in, so
 * row count, cell, height and tap all test for emptiness and have to agree.
 */
#include "lucky/older/select_com_view_controller.h"

#include "core/model/base_model.h"
#include "core/net/operations.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void SelectComViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  if (auto* nav = navigationController()) {
    // A copy is changed and set back, so the attributes not named here keep their values.
    auto attributes = nav->navigationBar().titleTextAttributes();
    attributes.font = theme::headingFont();
    attributes.foregroundColor = ui::Color::white();
    nav->navigationBar().setTitleTextAttributes(attributes);
  }
  setBackView("返回");
  view()->setBackgroundColor(kPageGrey);
  tableView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), screenHeight() - 64});
  auto self = sharedFrom(this);
  tableView->setDataSource(self);
  tableView->setDelegate(self);
  view()->addSubview(tableView);
  // Comes last because the reply reloads `tableView`, which must exist by then.
  getCommpanyData();
}

void SelectComViewController::getCommpanyData() {
  // Emptied before the request, so a failed one leaves the filler row's state and not an old list.
  companies.clear();
  // The companies are the same for everyone: no member id goes with them.
  request(
      this, operation::expressCompanies, platform::Json::object(),
      [](SelectComViewController& self, const Reply<>& reply) {
        self.companies = modelsFromData<ExCompanyModel>(reply.data);
        self.tableView->reloadData();
      },
      kNetworkBusy);
}

int SelectComViewController::numberOfRowsInSection(ui::TableView&, int) {
  return companies.empty() ? 1 : static_cast<int>(companies.size());
}

std::shared_ptr<ui::TableViewCell> SelectComViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 ui::IndexPath indexPath) {
  if (companies.empty()) {
    auto cell = std::dynamic_pointer_cast<NoDataCell>(table.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
    if (!cell) cell = NoDataCell::loadFromNib();
    if (cell) cell->setTitle(kNoCompanies);
    return cell;
  }
  auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::Gray;
  const auto& company = companies.at(static_cast<size_t>(indexPath.row));
  // Compared by code and not by pointer, so a choice kept from an earlier load still matches its
  // company in this one.
  const bool chosen = oldModel && company && company->companyCode == oldModel->companyCode;
  cell->textLabel()->setText(company ? company->companyName : std::string());
  // A reused cell still has the colour of its last company, so black has to be set as well as
  // orange.
  cell->textLabel()->setTextColor(chosen ? ui::Color::fractions(1, 0.5, 0) : ui::Color::black());
  return cell;
}

double SelectComViewController::heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath) {
  // The filler row takes the table's whole height.
  return companies.empty() ? table.bounds().height() : kRowHeight;
}

void SelectComViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  // This also turns away a tap on the filler row: row 0 is not below a size of 0.
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= companies.size()) return;
  // The opener gets the choice before the pop begins, so it can be up to date when it shows again.
  if (onChangeTo) onChangeTo(companies[static_cast<size_t>(indexPath.row)]);
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace nuvrel
