/*
 * Shows groups of samples in a table that is sized to hold all its rows, so that the owner can
 * place it by its height. The owner fills sampleArr and calls loadContentView once, then
 * refreshView after each change, and reads myViewHeight after either call. The table callbacks
 * lock the weak array anew each time, and an expired or empty array becomes one section with a
 * single row as tall as the table. Row taps and button taps leave through separate blocks.
 */
#include "home/older/home_sample_list_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "home/older/home_act_list_view.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
const ModelFieldTable& HomeSampleModel::fieldTable() const {
  // Built on the first call and shared by all samples. It ties each key to its member, so a new
  // field needs an entry here as well as its declaration.
  static const ModelFieldTable kTable = {
      modelField("iconUrl", &HomeSampleModel::iconUrl),   modelField("name", &HomeSampleModel::name),
      modelField("price", &HomeSampleModel::price),       modelField("isClick", &HomeSampleModel::isClick),
      modelField("wantOwn", &HomeSampleModel::wantOwn),   modelField("sampleId", &HomeSampleModel::sampleId),
  };
  return kTable;
}

// Sets up everything that is the same for each sample; setSample fills in the rest. The button's
// tap target is not connected here but in cellWithTableView.
HomeSampleCell::HomeSampleCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  picture = std::make_shared<ui::ImageView>();
  picture->layer().borderWidth = 0.5;
  picture->layer().borderColor = kRuleGrey;
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFont(theme::bodyFont());
  nameLabel->setTextColor(kTextDark);
  nameLabel->setNumberOfLines(2);
  priceLabel = std::make_shared<ui::Label>();
  priceLabel->setFont(theme::detailFont());
  priceLabel->setTextColor(kSoftRed);
  wantBtn = std::make_shared<ui::Button>();
  wantBtn->setTitle(std::string(kWantTitle));
  wantBtn->setTitleColor(ui::Color::white());
  wantBtn->titleLabel()->setFont(theme::detailFont());
  wantBtn->setBackgroundColor(kSoftRed);
  wantBtn->layer().cornerRadius = 5;
  wantBtn->setClipsToBounds(true);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{picture, nameLabel, priceLabel, wantBtn})
    contentView()->addSubview(view);
}

std::shared_ptr<HomeSampleCell> HomeSampleCell::cellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<HomeSampleCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (cell) return cell;
  cell = std::make_shared<HomeSampleCell>();
  // Connected for a newly made cell only. A dequeued cell already has its target, so adding it
  // again would risk handling one tap twice.
  cell->wantBtn->addTarget(cell.get(), memberAction(cell.get(), &HomeSampleCell::wantClick),
                           ui::kControlEventTouchUpInside);
  return cell;
}

// Overwrites picture, name and price together, so a reused row keeps nothing of its previous
// sample. A price of 9.9 is shown as "¥9.9".
void HomeSampleCell::setSample(const HomeSampleModel& sample) {
  ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(sample.iconUrl.text()));
  nameLabel->setText(sample.name.text());
  priceLabel->setText("¥" + sample.price.text());
  setNeedsLayout();
}

void HomeSampleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Rows after a group's first carry 10 points of space on top.
  const ui::Rect bounds = contentView()->bounds();
  // Places the content from the bottom edge: a 100-point picture with 10 points under it. A first
  // row of 120 gives a top of 10, a later row of 130 gives 20.
  const double top = bounds.height() - 110;
  picture->setFrame({12, top, 100, 100});
  nameLabel->setFrame({124, top, bounds.width() - 136, 44});
  priceLabel->setFrame({124, top + 70, 100, 24});
  wantBtn->setFrame({bounds.width() - 92, top + 66, 80, 30});
}

void HomeSampleCell::wantClick() {
  if (onWant) onWant(wantBtn);
}

double HomeSampleListView::listHeight() const {
  auto groups = sampleArr.lock();
  if (!groups) return 0;
  // The literals repeat kHeaderHeight and kRowHeight, so change them together. First rows are 10
  // lower than the 130 counted here: groups of two and one samples give 100 + 390 = 490, while
  // their headers and rows take 470.
  float height = 50.0f * static_cast<float>(groups->size());
  for (const auto& group : *groups) height += 130.0f * static_cast<float>(group.samples.size());
  return height;
}

// Creates and adds a new table on each call, so call it once, after sampleArr is set, and use
// refreshView from then on.
void HomeSampleListView::loadContentView() {
  const ui::Rect screen = screenBounds();
  auto groups = sampleArr.lock();
  const bool empty = !groups || groups->empty();
  sampleTable_ = std::make_shared<ui::TableView>(
      ui::Rect{0, 0, screen.width(), empty ? screen.height() - 64 : listHeight()}, ui::TableViewStyle::Plain);
  sampleTable_->setDataSource(sharedFrom(this));
  sampleTable_->setDelegate(sharedFrom(this));
  // The table is as tall as its content or taller, so it has nothing to scroll itself.
  sampleTable_->bounces = false;
  sampleTable_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  myViewHeight = sampleTable_->frame().height();
  addSubview(sampleTable_);
  sampleTable_->reloadData();
}

void HomeSampleListView::refreshView() {
  // Before loadContentView there is no table, and myViewHeight keeps its value.
  if (!sampleTable_) return;
  const ui::Rect screen = screenBounds();
  auto groups = sampleArr.lock();
  const bool empty = !groups || groups->empty();
  sampleTable_->setFrame({0, 0, screen.width(), listHeight()});
  // Without groups the owner gets the empty list's height, as after loadContentView.
  if (empty) sampleTable_->setFrame({0, 0, screen.width(), screen.height() - 64});
  // Taken from the final frame, after the empty case has replaced the 0 that listHeight returns
  // without groups.
  myViewHeight = sampleTable_->frame().height();
  sampleTable_->reloadData();
}

void HomeSampleListView::clickIwant(std::shared_ptr<ui::View> control) {
  if (onclickIwantBlock) onclickIwantBlock(std::move(control));
}

int HomeSampleListView::numberOfSectionsInTableView(ui::TableView&) {
  auto groups = sampleArr.lock();
  // Without groups there is still one section, which holds the row with the empty text.
  return groups && !groups->empty() ? static_cast<int>(groups->size()) : 1;
}

int HomeSampleListView::numberOfRowsInSection(ui::TableView&, int section) {
  auto groups = sampleArr.lock();
  if (!groups || groups->empty()) return 1;
  // A section outside the array has no rows. A group without samples also gives 0 but keeps its
  // header.
  if (section < 0 || static_cast<size_t>(section) >= groups->size()) return 0;
  return static_cast<int>((*groups)[static_cast<size_t>(section)].samples.size());
}

double HomeSampleListView::heightForHeaderInSection(ui::TableView&, int) {
  auto groups = sampleArr.lock();
  // The empty state has no header, so its one row can fill the table's whole height.
  return groups && !groups->empty() ? kHeaderHeight : 0;
}

double HomeSampleListView::heightForFooterInSection(ui::TableView&, int) { return 0; }

std::shared_ptr<ui::View> HomeSampleListView::viewForHeaderInSection(ui::TableView&, int section) {
  auto groups = sampleArr.lock();
  if (!groups || section < 0 || static_cast<size_t>(section) >= groups->size()) return nullptr;
  const double width = screenBounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(ui::Color::white());
  auto title = std::make_shared<ui::Label>(ui::Rect{12, 0, 100, 50});
  title->setFont(theme::detailFont());
  title->setTextColor(kSoftRed);
  title->setText((*groups)[static_cast<size_t>(section)].title);
  header->addSubview(title);
  // Two hairlines, along the top and bottom edges of the 50-point header: 49.5 + 0.5 = 50.
  for (double y : {0.0, 49.5}) {
    auto line = std::make_shared<ui::View>(ui::Rect{0, y, width, 0.5});
    line->setBackgroundColor(kRuleGrey);
    header->addSubview(line);
  }
  return header;
}

double HomeSampleListView::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  auto groups = sampleArr.lock();
  // The empty row fills the table, whose frame loadContentView or refreshView has already set to
  // the screen height less 64.
  if (!groups || groups->empty()) return tableView.frame().height();
  return indexPath.row == 0 ? kFirstRowHeight : kRowHeight;
}

// Returns null for any section or row outside the array, which includes every path in the empty
// state. The result shares ownership, so the sample stays valid even if the owner drops the array.
std::shared_ptr<HomeSampleModel> HomeSampleListView::sampleAt(ui::IndexPath indexPath) const {
  auto groups = sampleArr.lock();
  if (!groups || indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= groups->size()) return nullptr;
  const auto& samples = (*groups)[static_cast<size_t>(indexPath.section)].samples;
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= samples.size()) return nullptr;
  return samples[static_cast<size_t>(indexPath.row)];
}

std::shared_ptr<ui::TableViewCell> HomeSampleListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath) {
  auto groups = sampleArr.lock();
  // Must come before the sample cell is fetched, because the empty state uses a different kind of
  // row.
  if (!groups || groups->empty()) return homeOlderEmptyRow(tableView, HomeActListView::kEmptyText);
  auto cell = HomeSampleCell::cellWithTableView(tableView);
  if (auto sample = sampleAt(indexPath)) cell->setSample(*sample);
  // Set on each use, so that a reused row reports to this list. The block receives the tapped
  // button, not the sample.
  cell->onWant = memberAction(this, &HomeSampleListView::clickIwant);
  return cell;
}

void HomeSampleListView::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  if (!onclickBlock) return;
  // Tapping the empty row does nothing, because sampleAt finds no sample for it.
  if (auto sample = sampleAt(indexPath)) onclickBlock(sample);
}

}  // namespace nuvrel
