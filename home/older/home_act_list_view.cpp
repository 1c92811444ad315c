/*
 * Turns willRobModelList into table sections, makes the table as high as its content and passes
 * row and button taps to the delegate. buildSections fills three parallel arrays (titles,
 * pictures, rows) that the table callbacks read with one section index; placeTable then sizes the
 * table and sets myViewHeight. loadContentView has to run before refreshView, which repeats both
 * steps after the list has changed. Row heights are measured on real cells and kept in the models.
 * When no section is left, a single message row fills the table.
 */
#include "home/older/home_act_list_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
// Falls from a reused cell to the nib and then to a plain cell, so the caller gets a cell in each
// case.
std::shared_ptr<ui::TableViewCell> homeOlderEmptyRow(ui::TableView& tableView, const char* text) {
  auto cell = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
  if (!cell) cell = NoDataCell::loadFromNib();
  if (!cell) return std::make_shared<ui::TableViewCell>();
  cell->setTitle(text);
  // The constraint is held weakly, so it is locked and skipped if it is gone.
  if (auto top = cell->imgTopContraint.lock()) top->setConstant(10);
  return cell;
}

void HomeActListView::buildSections() {
  sectionTitles_ = {kWillRobTitle};
  // The title doubles as the name of the header's picture.
  sectionImgs_ = {kWillRobTitle};
  tempArrs_ = {willRobModelList};
  // Runs backwards, so erasing an entry doesn't shift those still to be visited. All three arrays
  // drop the same index and stay in step.
  for (size_t i = tempArrs_.size(); i-- > 0;) {
    if (!tempArrs_[i].empty()) continue;
    sectionTitles_.erase(sectionTitles_.begin() + static_cast<long>(i));
    sectionImgs_.erase(sectionImgs_.begin() + static_cast<long>(i));
    tempArrs_.erase(tempArrs_.begin() + static_cast<long>(i));
  }
}

void HomeActListView::placeTable() {
  const ui::Rect screen = screenBounds();
  table_->setTableFooterView(tempArrs_.empty() ? nullptr : getTableFootView());
  // The empty row is as high as the table, so the table takes its height first.
  if (tempArrs_.empty()) table_->setFrame({0, 0, screen.width(), screen.height() - 64});
  table_->reloadData();
  // Only after the reload does the content height fit the new rows. Two rows of 80 give 30 for the
  // header, 160 and 20 for the footer, 210 in all.
  if (!tempArrs_.empty()) table_->setFrame({0, 0, screen.width(), table_->contentSize().height});
  myViewHeight = table_->contentSize().height;
}

void HomeActListView::loadContentView() {
  buildSections();
  table_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenBounds().width(), 0}, ui::TableViewStyle::Plain);
  table_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table_->setDataSource(sharedFrom(this));
  table_->setDelegate(sharedFrom(this));
  table_->bounces = false;
  addSubview(table_);
  placeTable();
}

void HomeActListView::refreshView() {
  // Before loadContentView there is no table to refresh.
  if (!table_) return;
  buildSections();
  placeTable();
  // Only the height changes; the owner's position and width are kept.
  ui::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), myViewHeight});
}

std::shared_ptr<ui::View> HomeActListView::getTableFootView() {
  auto foot = std::make_shared<ui::View>(ui::Rect{0, 0, screenBounds().width(), kFooterHeight});
  foot->setBackgroundColor(kPageGrey);
  return foot;
}

int HomeActListView::numberOfSectionsInTableView(ui::TableView&) {
  // At least one section, so that the message row has a place when tempArrs_ is empty.
  return std::max(1, static_cast<int>(tempArrs_.size()));
}

int HomeActListView::numberOfRowsInSection(ui::TableView&, int section) {
  if (tempArrs_.empty()) return 1;
  if (section < 0 || static_cast<size_t>(section) >= tempArrs_.size()) return 0;
  return static_cast<int>(tempArrs_[static_cast<size_t>(section)].size());
}

double HomeActListView::heightForHeaderInSection(ui::TableView&, int) {
  // Reads the source list, while the other callbacks read tempArrs_. The two agree only after
  // buildSections, so a changed list needs refreshView before the table asks again.
  return willRobModelList.empty() ? 0 : kHeaderHeight;
}

double HomeActListView::heightForFooterInSection(ui::TableView&, int) { return 0; }

std::shared_ptr<ui::View> HomeActListView::viewForHeaderInSection(ui::TableView&, int section) {
  if (section < 0 || static_cast<size_t>(section) >= sectionTitles_.size()) return nullptr;
  const double width = screenBounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(ui::Color::white());
  auto image = ui::Image::named(sectionImgs_[static_cast<size_t>(section)]);
  const ui::Size size = image ? image->size() : ui::Size{0, 0};
  // Drawn at 1.3 times its size and centred in the 30-point header: a 20 by 20 image becomes 26 by
  // 26 at y 2 and ends at x 36, just before the title at 40.
  auto picture = std::make_shared<ui::ImageView>(
      ui::Rect{10, (kHeaderHeight - 1.3 * size.height) / 2, 1.3 * size.width, 1.3 * size.height});
  picture->setImage(image);
  header->addSubview(picture);
  auto title = std::make_shared<ui::Label>(ui::Rect{size.width + 20, 5, 100, 20});
  title->setFont(theme::detailFont());
  title->setTextColor(ui::Color::rgb(52, 53, 54));
  title->setText(sectionTitles_[static_cast<size_t>(section)]);
  header->addSubview(title);
  auto line = std::make_shared<ui::View>(ui::Rect{0, 0, width, 0.5});
  line->setBackgroundColor(kSeparatorGrey);
  header->addSubview(line);
  return header;
}

std::shared_ptr<HomeActTableViewCell> HomeActListView::getCellTable(ui::TableView& tableView, ui::IndexPath indexPath) {
  // An index out of range gives null, which cellForRowAtIndexPath replaces with a plain cell.
  if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= tempArrs_.size()) return nullptr;
  const auto& rows = tempArrs_[static_cast<size_t>(indexPath.section)];
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= rows.size()) return nullptr;
  auto cell = HomeActTableViewCell::cellWithTableView(tableView);
  if (!cell) return nullptr;
  const auto& model = rows[static_cast<size_t>(indexPath.row)];
  if (sectionTitles_[static_cast<size_t>(indexPath.section)] == kWillRobTitle) {
    cell->willModel = model;
    // The cell hands back the base type, so the model is cast to the type the delegate takes. The
    // delegate is locked at tap time, and a tap after it has gone does nothing.
    cell->onclickBtnBlock = guarded(this, [](HomeActListView& self, const std::shared_ptr<BaseModel>& tapped) {
      if (auto listener = self.delegate.lock())
        listener->clickUpdateLoaclNotiBtn(std::dynamic_pointer_cast<WillRobActModel>(tapped), nullptr);
    });
    cell->robType = HomeActTableViewCell::kUpcoming;
    cell->refreshCell();
    // The last row of a section goes without its bottom line: with three rows that is row 2, as 2
    // + 1 == 3.
    if (static_cast<size_t>(indexPath.row) + 1 == rows.size()) cell->hiddenBottemLine();
  }
  // Measured once the cell is filled, and stored in the model for heightForRowAtIndexPath to read.
  if (model) model->cellHeight = cell->fittingHeight(screenBounds().width());
  return cell;
}

double HomeActListView::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  // The message row takes the table's whole height, which placeTable has set: 603 on a screen 667
  // high.
  if (tempArrs_.empty()) return tableView.frame().height();
  if (sectionTitles_[static_cast<size_t>(indexPath.section)] != kWillRobTitle) return 0;
  const auto& rows = tempArrs_[static_cast<size_t>(indexPath.section)];
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= rows.size() || !rows[static_cast<size_t>(indexPath.row)])
    return 0;
  const auto& model = rows[static_cast<size_t>(indexPath.row)];
  // 0 stands for not yet measured. getCellTable writes the height anew each time it builds the
  // row.
  if (model->cellHeight != 0) return model->cellHeight;
  // Measured on a row of its own, so the table's visible rows stay as they are.
  ui::TableView scratch;
  // Called for its effect on cellHeight alone; the cell is dropped. If none could be made, the
  // height stays 0.
  getCellTable(scratch, indexPath);
  return model->cellHeight;
}

std::shared_ptr<ui::TableViewCell> HomeActListView::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  if (tempArrs_.empty()) return homeOlderEmptyRow(tableView, kEmptyText);
  auto cell = getCellTable(tableView, indexPath);
  if (cell) return cell;
  return std::make_shared<ui::TableViewCell>();
}

void HomeActListView::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  // The first test drops taps on the message row, which has no model behind it.
  if (tempArrs_.empty() || indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= tempArrs_.size()) return;
  auto listener = delegate.lock();
  if (!listener) return;
  std::shared_ptr<WillRobActModel> model;
  const auto& rows = tempArrs_[static_cast<size_t>(indexPath.section)];
  if (sectionTitles_[static_cast<size_t>(indexPath.section)] == kWillRobTitle && indexPath.row >= 0 &&
      static_cast<size_t>(indexPath.row) < rows.size())
    model = rows[static_cast<size_t>(indexPath.row)];
  listener->clickCell(2, model);
}

}  // namespace nuvrel
