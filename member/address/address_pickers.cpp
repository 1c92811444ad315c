/*
 * Runs the chain of picker screens from province down to community and carries the choice back to
 * whoever opened it. Each screen requests its level's list under parentCode and shows it in a
 * table. Choosing a row on the upper levels pushes the next screen through openNext, with a block
 * that adds the chosen model to the result. The community screen, which also groups and searches
 * its list, creates the result, sends it up through those blocks and then pops the whole walk.
 * parentCode, status and isBlueNav must be set before a picker's view loads.
 */
#include "member/address/address_pickers.h"

#include "core/net/data_service.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

using platform::Json;
using platform::Value;

// ---- AddressPickerViewController

void AddressPickerViewController::deliver(const AddressResultPtr& result) {
  // The block works once. A second delivery, or one on a screen opened without a block, is dropped
  // here.
  if (!updateAddrBlock) return;
  // Cleared before it runs, so a block that leads back here cannot run twice.
  UpdateAddrBlock block = std::move(updateAddrBlock);
  // A moved-from std::function is left in an unspecified state, so this explicit null is what the
  // test above relies on next time.
  updateAddrBlock = nullptr;
  block(result);
}

void AddressPickerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (isBlueNav) {
    loadBlueNavView();
  } else {
    loadNavView();
  }
  setTitle(screenTitle());
  setBackView(backText());
  // The table has to exist before the request goes out, because the reply handler reloads it.
  makeTable();
  sendRequest();
}

void AddressPickerViewController::makeTable() {
  ui::Rect screen = screenBounds();
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->registerCellBuilder(AddrStyleCell::kReuseIdentifier, [] { return std::make_shared<AddrStyleCell>(); });
  tableView_->setDataSource(sharedFrom(this));
  tableView_->setDelegate(sharedFrom(this));
  view()->addSubview(tableView_);
}

void AddressPickerViewController::sendRequest() {
  Json params = {{"addressType", addressType()},
                 {"parentCode", addressType() == "0" ? std::string("0") : parentCode.text()},
                 {"keyword", ""}};
  DataService::call(operation::areaPickerList, params,
                    requests().indicated<Json>(this, [](AddressPickerViewController& self, const Reply<>& reply) {
                      self.handleReply(reply);
                    }));
}

std::shared_ptr<ui::TableViewCell> AddressPickerViewController::cellWithText(ui::TableView& tableView,
                                                                             const std::string& text) {
  auto cell = std::dynamic_pointer_cast<AddrStyleCell>(tableView.dequeueReusableCellWithIdentifier(AddrStyleCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<AddrStyleCell>();
  // A dequeued cell still holds its former row's text, so it is set for new and reused cells
  // alike.
  cell->initInfo(text);
  return cell;
}

// Links the next screen's result to this one's. A full walk starts as {area}; the district
// screen's block adds the district, the city screen's the city and the province screen's the
// province, after which the opener's own block receives all four.
void AddressPickerViewController::openNext(const std::shared_ptr<AddressPickerViewController>& next,
                                           const Value& parentId, std::function<void(AddressResult&)> fill) {
  next->isBlueNav = isBlueNav;
  // Tells the next screen that the level above opened it, which decides its back button's text.
  next->status = 1;
  next->hidesBottomBarWhenPushed = true;
  next->parentCode = parentId;
  auto deliverUp = memberAction(this, &AddressPickerViewController::deliver);
  next->updateAddrBlock = [fill = std::move(fill), deliverUp](const AddressResultPtr& result) {
    // Filled before it is passed up, because the opener reads the levels as soon as its block
    // runs.
    fill(*result);
    deliverUp(result);
  };
  if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

// ---- the province, city and district lists

template <class Model>
void AddressLevelViewController<Model>::handleReply(const Reply<>& reply) {
  // Without an answer the rows on show stay, with no reload. A reported error also keeps them but
  // shows the server's message. Success replaces them, and leaves the list empty when the data is
  // not an array.
  if (!reply.answered) {
    if (toastsMissingReply()) this->makeToast(kNoReplyText);
    return;
  }
  if (reply.isSuccessful()) {
    dataArray.clear();
    if (reply.data.is_array()) {
      for (const Json& element : reply.data) dataArray.push_back(BaseModel::initWithDataDic<Model>(element));
    }
  } else {
    this->makeToast(reply.status.errorMsg);
  }
  this->tableView_->reloadData();
}

// The template's members are defined in this source file, so each level's model needs a line here
// for code elsewhere to link. A new level has to add its own.
template class AddressLevelViewController<Province>;
template class AddressLevelViewController<City>;
template class AddressLevelViewController<District>;

// Here status 1 means the walk began at registration. The city and district screens use 2 for
// that, since openNext gives them 1 when they are opened from the level above.
std::string ProvinceViewController::backText() const { return status == 1 ? "注册" : "管理小区"; }

std::shared_ptr<ui::TableViewCell> ProvinceViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 ui::IndexPath indexPath) {
  return cellWithText(tableView, dataArray.at(static_cast<size_t>(indexPath.row))->provinceName.text());
}

void ProvinceViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  auto model = dataArray.at(static_cast<size_t>(indexPath.row));
  // The block holds the model by shared pointer, so the choice survives even if dataArray is
  // filled again before the walk ends.
  openNext(std::make_shared<CityViewController>(), model->provinceId,
           [model](AddressResult& result) { result.province = model; });
}

std::string CityViewController::backText() const {
  if (status == 1) return "省";
  if (status == 2) return "注册";
  return "管理小区";
}

std::shared_ptr<ui::TableViewCell> CityViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath) {
  return cellWithText(tableView, dataArray.at(static_cast<size_t>(indexPath.row))->cityName.text());
}

void CityViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  auto model = dataArray.at(static_cast<size_t>(indexPath.row));
  openNext(std::make_shared<DistrictViewController>(), model->cityId,
           [model](AddressResult& result) { result.city = model; });
}

std::string DistrictViewController::backText() const {
  if (status == 1) return "市";
  if (status == 2) return "注册";
  return "管理小区";
}

std::shared_ptr<ui::TableViewCell> DistrictViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 ui::IndexPath indexPath) {
  return cellWithText(tableView, dataArray.at(static_cast<size_t>(indexPath.row))->districtName.text());
}

void DistrictViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  auto model = dataArray.at(static_cast<size_t>(indexPath.row));
  openNext(std::make_shared<AreaViewController>(), model->districtId,
           [model](AddressResult& result) { result.district = model; });
}

// ---- the community list

std::string AreaViewController::backText() const { return status == 1 ? "区" : "管理小区"; }

void AreaViewController::viewDidLoad() {
  // Calls the base screen directly and skips the picker's own viewDidLoad, which would build the
  // table and send the request before the search header exists. The steps are therefore repeated
  // here, without the blue bar option.
  BaseViewController::viewDidLoad();
  dataArray.clear();
  resultArray.clear();
  loadNavView();
  setTitle(screenTitle());
  setBackView(backText());
  makeTable();
  tableView_->setBackgroundColor(ui::Color::white());
  makeSearchHeader();
  sendRequest();
  // Comes after makeSearchHeader because the observer is limited to this one field, which must
  // already exist.
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &AreaViewController::searchTextChanged),
      searchField_.get());
}

void AreaViewController::makeSearchHeader() {
  double width = screenBounds().width();
  // On a 320-point screen the header is 305 wide and the bordered box inside it spans 10 to 300.
  auto header = std::make_shared<ui::View>(ui::Rect{5, 0, width - 15, 44});
  header->setBackgroundColor(ui::Color::white());
  auto box = std::make_shared<ui::View>(ui::Rect{10, 10, width - 30, 30});
  box->layer().borderWidth = 1;
  box->layer().borderColor = kAccentBlue;
  box->layer().cornerRadius = 6;
  header->addSubview(box);
  auto icon = std::make_shared<ui::ImageView>(ui::Image::named("search1"));
  icon->setFrame({20, 15, 20, 20});
  header->addSubview(icon);
  searchField_ = std::make_shared<ui::TextField>(ui::Rect{45, 10, width - 60, 30});
  searchField_->placeholder = kPlaceholder;
  searchField_->font = theme::captionFont();
  searchField_->returnKeyType = ui::ReturnKeyType::Search;
  searchField_->delegate = sharedFrom(this);
  header->addSubview(searchField_);
  tableView_->setTableHeaderView(header);
}

void AreaViewController::handleReply(const Reply<>& reply) {
  // An unsuccessful reply leaves the list as it is and shows no message, unlike on the upper
  // levels.
  if (!reply.isSuccessful()) return;
  AreaList areas;
  if (reply.data.is_array()) {
    for (const Json& element : reply.data) areas.push_back(BaseModel::initWithDataDic<Area>(element));
  }
  dataArray = groupAreas(areas);
  // One list per group in the same order, so section 2 shows dataArray's group 2 and the letter
  // index can find its section.
  for (const auto& group : dataArray) resultArray.push_back(group.areas);
  tableView_->reloadData();
}

// Rebuilds the shown rows from the loaded groups on each edit. With groups of 3 and 2 communities,
// blank text gives two sections of 3 and 2 rows; other text gives a single section of matches,
// which may be empty.
void AreaViewController::searchTextChanged() {
  resultArray.clear();
  std::string text = searchField_->text();
  searching_ = !text.empty();
  if (!searching_) {
    for (const auto& group : dataArray) resultArray.push_back(group.areas);
  } else {
    resultArray.push_back(searchAreas(dataArray, text));
  }
  tableView_->reloadData();
}

int AreaViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // A section outside the current results counts as having no rows, which also keeps the index
  // below in range.
  if (section < 0 || section >= static_cast<int>(resultArray.size())) return 0;
  return static_cast<int>(resultArray[static_cast<size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> AreaViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath) {
  const auto& area = resultArray.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(indexPath.row));
  return cellWithText(tableView, area->areaName.text());
}

void AreaViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  auto result = std::make_shared<AddressResult>();
  result->area = resultArray.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(indexPath.row));
  // Keep this screen alive while the openers' blocks run and the stack unwinds.
  auto keep = sharedFrom(this);
  // Must come before unwind: the screens further down the stack still have to add their levels,
  // and popping could release them.
  deliver(result);
  unwind();
}

// Picks the stack index to return to: 1 when the management screen sits there, 3 when the login
// screen does, otherwise 2. With root, ChgAddrViewController and four pickers, the target is 1 and
// all four pickers go at once.
void AreaViewController::unwind() {
  auto* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  size_t target = 2;
  if (stack.size() > 1 && stack[1]->className() == "ChgAddrViewController") {
    target = 1;
  } else if (stack.size() > 1 && stack[1]->className() == "LoginViewController") {
    target = 3;
  }
  // A stack too short for the rule (a walk opened from a screen near the
  // bottom) goes back one screen rather than past its opener.
  if (target + 1 >= stack.size()) {
    nav->popViewController(true);
    return;
  }
  nav->popToViewController(stack[target].get(), true);
}

std::vector<std::string> AreaViewController::sectionIndexTitlesForTableView(ui::TableView&) {
  // Taken from the full groups, so the letters stay the same while a search narrows the rows.
  return areaIndexTitles(dataArray);
}

int AreaViewController::sectionForSectionIndexTitle(ui::TableView&, const std::string& title, int) {
  // A search result is one list without letters: the index does not move it.
  if (searching_) return -1;
  return areaSectionForIndexTitle(dataArray, title);
}

void AreaViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Dragging the list puts the keyboard away. The null test covers a scroll before the search
  // header is made.
  if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
}

bool AreaViewController::textFieldShouldReturn(ui::TextField& textField) {
  // The rows already follow each change of the text, so the return key has nothing left to do but
  // hide the keyboard.
  textField.resignFirstResponder();
  return true;
}

}  // namespace nuvrel
