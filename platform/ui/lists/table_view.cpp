/*
 * Shows a long list of rows with cells for just the part in view. Counts and heights are asked
 * from the data source and delegate in measure(), kept in sections_, turned into frames and a
 * content size by layoutGeometry(), and tile() then makes cells for rows that meet the bounds and
 * returns the rest to a pool by identifier. Scrolling repeats the tiling but not the measuring, so
 * a change of data has to come through reloadData() or a batch update. Batch edits gather in
 * pending_ until the outermost endUpdates(), when shown cells and the selection are carried to
 * their new index paths. Taps, the swipe to delete and the section index work on the same
 * geometry.
 */
#include "platform/ui/lists/table_view.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ui {

namespace {
constexpr double kDeleteButtonWidth = 74;
constexpr double kAccessoryWidth = 33;
// Leftward travel, in points, from which a finished swipe opens the delete button; exactly 30 is
// enough.
constexpr double kSwipeToShow = 30;
}  // namespace

// ---- TableViewCell

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(Color::white());
  contentView_ = std::make_shared<View>(bounds());
  addSubview(contentView_);
}

// Created on first use, so a cell that shows no text has no label and layoutSubviews skips it. It
// sits in the content view and therefore slides along when the delete button appears. The same
// holds for the detail label and the image view.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::system(style_ == TableViewCellStyle::Subtitle ? 16 : 17));
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    detailTextLabel_->setFont(Font::system(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
    if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    setNeedsLayout();
  }
  return imageView_;
}

// The accessory is a child of the cell, not of the content view, so layoutSubviews has to move it
// itself when the delete button opens.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  // Reads the field instead of calling textLabel(), which would create a label just because the
  // row was selected.
  if (textLabel_) textLabel_->setHighlighted(selected && selectionStyle != TableViewCellSelectionStyle::None);
}

void TableViewCell::setHighlighted(bool highlighted, bool) { highlighted_ = highlighted; }

// The delete button pushes the content to the left without narrowing it, while an accessory does
// narrow it. In a cell 320 wide with both, the content view starts at -74 and is 320 - 33 = 287
// wide.
void TableViewCell::layoutSubviews() {
  Rect b = bounds();
  double accessory = (accessoryView_ || accessoryType != TableViewCellAccessoryType::None) ? kAccessoryWidth : 0;
  double shift = deleteButton_ ? kDeleteButtonWidth : 0;
  contentView_->setFrame({-shift, 0, b.width() - accessory, b.height()});
  if (accessoryView_) {
    Size s = accessoryView_->bounds().size;
    // Centred in height and 15 from the right edge: a 20-wide accessory in a 320-wide cell starts
    // at 285, or at 211 while the delete button shows.
    accessoryView_->setFrame({b.width() - shift - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height});
  }
  if (deleteButton_) deleteButton_->setFrame({b.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()});
  // The platform's standard styles; cells with their own layout leave these labels alone.
  Rect c = contentView_->bounds();
  double x = 15;
  if (imageView_ && imageView_->image()) {
    Size s = imageView_->image()->size();
    imageView_->setFrame({15, (c.height() - s.height) / 2, s.width, s.height});
    x = 15 + s.width + 15;
  }
  // Room for text between x and a right margin of 15. A 30-wide image moves x to 60, which leaves
  // 245 of 320; a very narrow cell gets 0 instead of a negative width.
  double w = std::max(0.0, c.width() - x - 15);
  if (style_ == TableViewCellStyle::Subtitle && detailTextLabel_) {
    // The two lines meet at mid-height: in a row of 44 the title takes 2 to 22 and the detail 22
    // to 37.
    if (textLabel_) textLabel_->setFrame({x, c.height() / 2 - 20, w, 20});
    detailTextLabel_->setFrame({x, c.height() / 2, w, 15});
  } else if (style_ == TableViewCellStyle::Value1 && detailTextLabel_) {
    // The detail text gets its natural width first and the title what is left less a gap of 8.
    // With w = 290 and a detail of 60 in a content width of 320, the detail starts at 245 and the
    // title runs from 15 to 237.
    double dw = std::min(w, detailTextLabel_->sizeThatFits({w, c.height()}).width);
    detailTextLabel_->setFrame({c.width() - 15 - dw, 0, dw, c.height()});
    if (textLabel_) textLabel_->setFrame({x, 0, std::max(0.0, w - dw - 8), c.height()});
  } else {
    if (textLabel_) textLabel_->setFrame({x, 0, w, c.height()});
    if (detailTextLabel_) detailTextLabel_->setFrame({x, c.height() / 2, w, c.height() / 2});
  }
}

// Lays the cell out at the given width and returns the lowest edge among the visible direct
// children of the content view, rounded up. No bottom margin is added, and a cell without such
// children gives 0. The cell keeps the new width afterwards; its height is raised to at least 1
// for the layout pass.
double TableViewCell::fittingHeight(double width) {
  Rect f = frame();
  setFrame({f.x(), f.y(), width, std::max(1.0, f.height())});
  layoutIfNeeded();
  double bottom = 0;
  for (auto& v : contentView_->subviews())
    if (!v->isHidden()) bottom = std::max(bottom, v->frame().maxY());
  return std::ceil(bottom);
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onTap) {
  // A button left from an earlier call is dropped first, so the cell holds one button and the
  // newest action.
  hideDeleteConfirmation();
  deleteButton_ = std::make_shared<Button>();
  deleteButton_->setTitle(title);
  deleteButton_->setTitleColor(Color::white());
  deleteButton_->setBackgroundColor(Color::rgb(255, 59, 48));
  deleteButton_->addTarget(this, [onTap = std::move(onTap)](Control&) { onTap(); }, kControlEventTouchUpInside);
  addSubview(deleteButton_);
  setNeedsLayout();
  // Laid out at once, so the button and the shifted content are in place when the call returns.
  layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
  // Makes the call cheap for cells without a button; recycling and batch updates call it on cells
  // whether or not they have one.
  if (!deleteButton_) return;
  deleteButton_->removeFromSuperview();
  deleteButton_.reset();
  setNeedsLayout();
  layoutIfNeeded();
}

// ---- TableView

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      sectionHeaderHeight(style == TableViewStyle::Plain ? 22 : 18),
      sectionFooterHeight(style == TableViewStyle::Plain ? 22 : 18),
      style_(style) {
  alwaysBounceVertical = true;
  setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : Color::rgb(239, 239, 244));
  tap_ = std::make_shared<TapGestureRecognizer>();
  // The recognizer covers the whole table, so touches must still reach buttons and other controls
  // inside the rows.
  tap_->cancelsTouchesInView = false;
  tap_->addTarget(this, [this](GestureRecognizer& g) { handleTap(g); });
  addGestureRecognizer(tap_);
  editPan_ = std::make_shared<PanGestureRecognizer>();
  editPan_->addTarget(this, [this](GestureRecognizer& g) { handleEditPan(g); });
  addGestureRecognizer(editPan_);
}

TableView::~TableView() = default;

// A live table delegate takes the scroll events in place of the plain scroll delegate. The pointer
// returned does not keep its object alive, so it is for immediate use, not for storing.
ScrollViewDelegate* TableView::scrollDelegate() const {
  if (auto d = tableDelegate.lock()) return d.get();
  return ScrollView::scrollDelegate();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The first section starts below this view, so a new one moves the sections and the cells
  // already shown.
  layoutGeometry();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  layoutGeometry();
}

void TableView::setEditing(bool editing, bool) {
  editing_ = editing;
  if (!editing) hideDeleteConfirmation();
}

void TableView::registerCellBuilder(const std::string& identifier, CellBuilder builder) {
  builders_[identifier] = std::move(builder);
}

// Pooled cells come first, the last one returned being the first out, and they are reset before
// they are handed over. With an empty pool the registered builder makes a new cell, which is not
// reset. Null means there is neither, and the data source has to build its own.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto& pool = pool_[identifier];
  if (!pool.empty()) {
    auto cell = pool.back();
    pool.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto it = builders_.find(identifier);
  if (it == builders_.end() || !it->second) return nullptr;
  return it->second();
}

size_t TableView::reusePoolSize(const std::string& identifier) const {
  // Looks up with find, since operator[] would add an empty pool for an unknown identifier.
  auto it = pool_.find(identifier);
  return it == pool_.end() ? 0 : it->second.size();
}

int TableView::numberOfRowsInSection(int section) const {
  return section >= 0 && section < numberOfSections() ? sections_[section].rows : 0;
}

// Strips the row's state and takes the cell out of the table. Cells without a reuse identifier are
// not pooled. Callers drop the cell from visible_ themselves; an entry left there would be laid
// out as a row while the pool could hand the same cell to another.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
  cell->hideDeleteConfirmation();
  cell->setSelected(false, false);
  cell->removeFromSuperview();
  if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

// Forgets the selection, the open delete button and edits still pending, then measures anew. The
// cells go to the pool before measuring, so the data source can get them back; new ones are made
// by a later tile().
void TableView::reloadData() {
  loaded_ = true;
  deleteRow_.reset();
  for (auto& [path, cell] : visible_) recycle(cell);
  visible_.clear();
  selected_.clear();
  pending_ = {};
  measure();
  setNeedsLayout();
}

// Counts and heights from the data source and delegate, then the geometry.
void TableView::measure() {
  // sections_ holds the header and footer views, so they have to leave the table before the list
  // is cleared, or the old ones would stay on screen beside the new.
  for (auto& s : sections_) {
    if (s.header) s.header->removeFromSuperview();
    if (s.footer) s.footer->removeFromSuperview();
  }
  sections_.clear();
  auto ds = dataSource.lock();
  auto dl = tableDelegate.lock();
  int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
  sections_.resize(count);
  // Row counts are filled in for the whole table before a view or height is requested, so a
  // delegate that asks the table for a count in its callback gets the new one.
  for (int s = 0; s < count; ++s) sections_[s].rows = std::max(0, ds->numberOfRowsInSection(*this, s));
  for (int s = 0; s < count; ++s) {
    Section& sec = sections_[s];
    sec.header = sectionView(s, true);
    sec.footer = sectionView(s, false);
    double h = dl ? dl->heightForHeaderInSection(*this, s) : kTableViewAutomaticDimension;
    // A negative height means automatic. The default then applies if there is a header view or the
    // style is Grouped: a plain section without a title gets 0, a grouped one gets
    // sectionHeaderHeight. An answer of 0 is kept as it is. Footers follow the same rule.
    if (h < 0) h = (sec.header || style_ == TableViewStyle::Grouped) ? sectionHeaderHeight : 0;
    sec.headerHeight = h;
    double f = dl ? dl->heightForFooterInSection(*this, s) : kTableViewAutomaticDimension;
    if (f < 0) f = (sec.footer || style_ == TableViewStyle::Grouped) ? sectionFooterHeight : 0;
    sec.footerHeight = f;
    sec.rowHeights.resize(sec.rows);
    for (int r = 0; r < sec.rows; ++r) {
      double rh = dl ? dl->heightForRowAtIndexPath(*this, {s, r}) : kTableViewAutomaticDimension;
      sec.rowHeights[r] = rh < 0 ? rowHeight : rh;
    }
  }
  indexTitles_ = ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
  layoutGeometry();
  placeSectionIndex();
}

// The delegate's own view wins over the data source's title, and null means the section has
// neither. measure() uses that null to choose an automatic height.
std::shared_ptr<View> TableView::sectionView(int section, bool header) {
  auto ds = dataSource.lock();
  auto dl = tableDelegate.lock();
  std::shared_ptr<View> v;
  if (dl) v = header ? dl->viewForHeaderInSection(*this, section) : dl->viewForFooterInSection(*this, section);
  if (v) return v;
  std::optional<std::string> title;
  if (ds) title = header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section);
  if (!title) return nullptr;
  auto box = std::make_shared<View>();
  box->setBackgroundColor(style_ == TableViewStyle::Plain ? std::optional<Color>(Color::rgb(247, 247, 247)) : std::nullopt);
  auto label = std::make_shared<Label>();
  label->setText(*title);
  label->setFont(Font::system(style_ == TableViewStyle::Plain ? 17 : 14));
  // layoutGeometry finds the label by this tag to fit it to the section's width.
  label->setTag(1);
  box->addSubview(label);
  return box;
}

// Runs one y from top to bottom through table header, sections and table footer, using the stored
// heights without asking the delegate again. A table header of 50 followed by a section with a 22
// header, two rows of 44 and no footer puts that section at 50 and the next at 160. Repeating it
// with unchanged heights gives the same frames, which is why each layout pass can call it.
void TableView::layoutGeometry() {
  double width = bounds().width();
  double y = 0;
  if (tableHeaderView_) {
    Rect f = tableHeaderView_->frame();
    tableHeaderView_->setFrame({0, 0, width, f.height()});
    y = f.height();
  }
  for (size_t s = 0; s < sections_.size(); ++s) {
    Section& sec = sections_[s];
    // Has to be stored before the header and footer are placed, because their rectangles are
    // computed from it.
    sec.top = y;
    y += sec.headerHeight;
    for (double h : sec.rowHeights) y += h;
    y += sec.footerHeight;
    auto place = [&](const std::shared_ptr<View>& v, Rect r) {
      if (!v) return;
      v->setFrame(r);
      // Stretches the label only when it is the view's sole child, so a delegate's view with
      // several children keeps its own arrangement.
      if (auto label = std::dynamic_pointer_cast<Label>(v->viewWithTag(1)); label && v->subviews().size() == 1)
        label->setFrame({15, 0, std::max(0.0, r.width() - 30), r.height()});
      if (v->superview() != this) addSubview(v);
    };
    place(sec.header, rectForHeaderInSection(static_cast<int>(s)));
    place(sec.footer, rectForFooterInSection(static_cast<int>(s)));
  }
  if (tableFooterView_) {
    Rect f = tableFooterView_->frame();
    tableFooterView_->setFrame({0, y, width, f.height()});
    y += f.height();
  }
  setContentSize({width, y});
  // Cells that stay on screen follow here when heights or the width change; tile() leaves their
  // frames alone.
  for (auto& [path, cell] : visible_) cell->setFrame(rectForRowAtIndexPath(path));
}

// Adds up the heights of the rows above, so the cost grows with the row number. An unknown path
// gives an empty rectangle, as does a row of height 0, and callers use emptiness as their test for
// a row that can be shown.
Rect TableView::rectForRowAtIndexPath(IndexPath path) const {
  if (path.section < 0 || path.section >= numberOfSections()) return {};
  const Section& sec = sections_[path.section];
  if (path.row < 0 || path.row >= sec.rows) return {};
  double y = sec.top + sec.headerHeight;
  for (int r = 0; r < path.row; ++r) y += sec.rowHeights[r];
  return {0, y, bounds().width(), sec.rowHeights[path.row]};
}

Rect TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return {0, sections_[section].top, bounds().width(), sections_[section].headerHeight};
}

Rect TableView::rectForFooterInSection(int section) const {
  Rect s = rectForSection(section);
  if (s.isEmpty() && section >= numberOfSections()) return {};
  double h = sections_[section].footerHeight;
  return {0, s.maxY() - h, bounds().width(), h};
}

Rect TableView::rectForSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const Section& sec = sections_[section];
  double h = sec.headerHeight + sec.footerHeight;
  for (double r : sec.rowHeights) h += r;
  return {0, sec.top, bounds().width(), h};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& sec = sections_[s];
    double y = sec.top + sec.headerHeight;
    for (int r = 0; r < sec.rows; ++r) {
      // The lower edge belongs to the next row: with rows of 44, y = 44 is row 1. The x is
      // ignored, and points on headers, footers or below the last row match nothing.
      if (p.y >= y && p.y < y + sec.rowHeights[r]) return IndexPath{s, r};
      y += sec.rowHeights[r];
    }
  }
  return std::nullopt;
}

// Finds the cell by identity among the shown rows, so it gives the current path even after rows
// have moved. A pooled cell has none.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (auto& [path, c] : visible_)
    if (c.get() == &cell) return path;
  return std::nullopt;
}

// Null for a row that is scrolled out of view, even if the row exists; callers have to check.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath path) const {
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second;
}

// In path order, because visible_ is an ordered map.
std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  for (auto& [path, cell] : visible_) out.push_back(cell);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> out;
  for (auto& [path, cell] : visible_) out.push_back(path);
  return out;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
  return section >= 0 && section < numberOfSections() ? sections_[section].header : nullptr;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
  return section >= 0 && section < numberOfSections() ? sections_[section].footer : nullptr;
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath path) {
  auto ds = dataSource.lock();
  std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRowAtIndexPath(*this, path) : nullptr;
  // A data source that answers nothing gets an empty row, not a crash.
  if (!cell) cell = std::make_shared<TableViewCell>();
  cell->setFrame(rectForRowAtIndexPath(path));
  // A row selected while it was off screen gets its look here, from selected_.
  cell->setSelected(selected_.contains(path), false);
  // Goes behind the other subviews, so headers, footers and the section index stay in front of the
  // rows.
  insertSubview(cell, 0);
  // The cell has its frame, selection and parent by now but is not yet in visible_, so
  // indexPathForCell finds nothing for it during this call; the path is passed along instead.
  if (auto dl = tableDelegate.lock()) dl->willDisplayCell(*this, *cell, path);
  return cell;
}

// Cells for the rows that show; rows that scrolled away go back to the pool.
void TableView::tile() {
  // The data source and delegate are called from inside this pass. If one of them scrolls the
  // table, contentOffsetDidChange comes back here, and a nested pass would change visible_ under
  // the running one.
  if (tiling_) return;
  tiling_ = true;
  // The origin of the bounds is the scroll offset. At offset 100 with a height of 400 the range is
  // 100 to 500, which rows of 44 without a header fill with rows 2 (from 88) to 11 (up to 528).
  Rect shown = bounds();
  for (auto it = visible_.begin(); it != visible_.end();) {
    Rect r = rectForRowAtIndexPath(it->first);
    // Departing cells are pooled before new rows are built, so the rows scrolling in can reuse
    // them in the same pass.
    if (r.isEmpty() || !r.intersects(shown)) {
      // Recycling removes the button from the cell, so the record of the open row has to go with
      // it.
      if (deleteRow_ == it->first) deleteRow_.reset();
      recycle(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  if (shown.height() > 0) {
    for (int s = 0; s < numberOfSections(); ++s) {
      // Skips the rows of a section that is wholly out of view.
      if (!rectForSection(s).intersects(shown)) continue;
      for (int r = 0; r < sections_[s].rows; ++r) {
        IndexPath p{s, r};
        Rect rr = rectForRowAtIndexPath(p);
        // Rows of height 0 have an empty rectangle and get no cell; rows already shown keep
        // theirs.
        if (rr.isEmpty() || !rr.intersects(shown) || visible_.contains(p)) continue;
        visible_[p] = makeCell(p);
      }
    }
  }
  tiling_ = false;
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // A table that nobody loaded fetches its data on its first layout. Geometry comes before tiling,
  // as a new width or height changes which rows meet the bounds and how wide they are.
  if (!loaded_) reloadData();
  layoutGeometry();
  tile();
  placeSectionIndex();
}

void TableView::contentOffsetDidChange() {
  // Before the first load there are no measured sections to tile.
  if (!loaded_) return;
  tile();
  // The index is a subview of the scrolled content, so it has to be moved along with each change
  // of offset to seem fixed.
  placeSectionIndex();
}

void TableView::scrollToRowAtIndexPath(IndexPath path, TableViewScrollPosition position, bool animated) {
  Rect r = rectForRowAtIndexPath(path);
  if (r.isEmpty()) return;
  double h = bounds().height();
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::Top: y = r.minY(); break;
    case TableViewScrollPosition::Middle: y = r.midY() - h / 2; break;
    case TableViewScrollPosition::Bottom: y = r.maxY() - h; break;
    // Moves as little as possible. With offset 0 and a height of 400, a row from 440 to 484
    // scrolls to 84, just showing its lower edge; a row already in full view does not move the
    // table.
    case TableViewScrollPosition::None:
      if (r.minY() < y) y = r.minY();
      else if (r.maxY() > y + h) y = r.maxY() - h;
      break;
  }
  // Rows near either end cannot reach the wanted place: centring the first row would need an
  // offset above the top.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

// ---- batch updates

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
  // A surplus end is ignored. In nested pairs the outermost end applies the whole batch, so the
  // data source has to hold its final rows by then.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) applyUpdate();
}

// Outside a begin/end pair the edit applies at once, so the data source must already contain the
// new rows when this is called. Paths are kept in a set and a repeated one counts once; the last
// animation given stands for the whole batch. The other edit calls work alike.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
  pending_.insertedRows.insert(paths.begin(), paths.end());
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
  pending_.deletedRows.insert(paths.begin(), paths.end());
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

void TableView::insertSections(const std::set<int>& sections, TableViewRowAnimation animation) {
  pending_.insertedSections.insert(sections.begin(), sections.end());
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

void TableView::deleteSections(const std::set<int>& sections, TableViewRowAnimation animation) {
  pending_.deletedSections.insert(sections.begin(), sections.end());
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
  pending_.reloadedRows.insert(paths.begin(), paths.end());
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

// Becomes a reload of the section's present rows, and measure() renews the headers and footers in
// any case. If the section's row count has changed, applyUpdate sees a mismatch and loads the
// whole table again.
void TableView::reloadSections(const std::set<int>& sections, TableViewRowAnimation animation) {
  for (int s : sections)
    for (int r = 0; r < numberOfRowsInSection(s); ++r) pending_.reloadedRows.insert({s, r});
  pending_.animation = animation;
  if (updateDepth_ == 0) applyUpdate();
}

// Where a row before the update is after it: deletions count in the old
// indices, insertions in the new ones, as the platform orders them.
std::optional<IndexPath> TableView::mapThroughUpdate(IndexPath old, const Update& u) const {
  // Deletions are compared with the old index, insertions in ascending order with the index as
  // moved so far. For old row 3 with row 1 deleted and rows 0 and 2 inserted: 3 falls to 2, the
  // insertion at 0 makes it 3, and the one at 2 makes it 4. Taking the insertions in another order
  // could give a different row. No value means the row or its section was deleted.
  if (u.deletedSections.contains(old.section) || u.deletedRows.contains(old)) return std::nullopt;
  int section = old.section;
  for (int d : u.deletedSections)
    if (d < old.section) --section;
  for (int i : u.insertedSections)
    if (i <= section) ++section;
  int row = old.row;
  for (auto& d : u.deletedRows)
    if (d.section == old.section && d.row < old.row) --row;
  // Uses the new section number, since inserted rows name sections as they are after the update;
  // the deletions above use the old one.
  for (auto& i : u.insertedRows)
    if (i.section == section && i.row <= row) ++row;
  return IndexPath{section, row};
}

void TableView::applyUpdate() {
  // Taken out before the data source is called, so edits requested during this work start a new
  // batch.
  Update u = std::move(pending_);
  pending_ = {};
  // With nothing loaded there are no old rows to map from, and a full load gives the final state
  // directly.
  if (!loaded_) {
    reloadData();
    return;
  }
  lastAnimation_ = u.animation;
  auto ds = dataSource.lock();
  int oldSections = numberOfSections();
  int newSections = ds ? ds->numberOfSectionsInTableView(*this) : 0;
  std::ostringstream err;
  int expectedSections = oldSections - static_cast<int>(u.deletedSections.size()) + static_cast<int>(u.insertedSections.size());
  if (newSections != expectedSections) {
    err << "Invalid update: invalid number of sections. The number of sections contained in the table view after "
           "the update ("
        << newSections << ") must be equal to the number of sections contained in the table view before the update ("
        << oldSections << "), plus or minus the number of sections inserted or deleted (" << u.insertedSections.size()
        << " inserted, " << u.deletedSections.size() << " deleted).";
  } else {
    // Each surviving old section maps to one new section; its rows must add up.
    for (int o = 0; o < oldSections && err.tellp() == 0; ++o) {
      if (u.deletedSections.contains(o)) continue;
      // Maps the section alone, so the row edits are left out and the row of -1 is a filler. The
      // result has a value because deleted sections were skipped just above.
      int s = mapThroughUpdate({o, -1}, Update{u.insertedSections, u.deletedSections, {}, {}, {}, {}})->section;
      int inserted = 0, deleted = 0;
      // Insertions are matched by the section's new number and deletions by its old one. With
      // section 0 deleted, old section 1 is new section 0: its inserted rows are filed under 0,
      // its deleted rows under 1.
      for (auto& i : u.insertedRows) inserted += i.section == s;
      for (auto& d : u.deletedRows) deleted += d.section == o;
      int now = ds->numberOfRowsInSection(*this, s);
      int before = sections_[o].rows;
      // Matching counts do not prove the paths right: inserting row 9 into a section that grows
      // from 3 rows to 4 adds up, yet no row 9 exists.
      bool badIndex = std::any_of(u.deletedRows.begin(), u.deletedRows.end(),
                                  [&](const IndexPath& d) { return d.section == o && (d.row < 0 || d.row >= before); }) ||
                      std::any_of(u.insertedRows.begin(), u.insertedRows.end(),
                                  [&](const IndexPath& i) { return i.section == s && (i.row < 0 || i.row >= now); });
      if (now != before + inserted - deleted) {
        err << "Invalid update: invalid number of rows in section " << s
            << ". The number of rows contained in an existing section after the update (" << now
            << ") must be equal to the number of rows contained in that section before the update (" << before
            << "), plus or minus the number of rows inserted or deleted from that section (" << inserted
            << " inserted, " << deleted << " deleted).";
      } else if (badIndex) {
        err << "Invalid update: an inserted or deleted row is out of range in section " << s << ".";
      }
    }
  }
  // An inconsistent update does not stop the program. Its message is kept in updateErrors_ and the
  // table loads afresh, so it shows the data source's rows but loses its selection.
  if (err.tellp() != 0) {
    updateErrors_.push_back(err.str());
    reloadData();
    return;
  }
  // Move shown cells and the selection to their new rows; deleted and
  // reloaded rows give their cells back.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
  for (auto& [path, cell] : visible_) {
    auto to = mapThroughUpdate(path, u);
    // Reloaded paths are old ones, so they are compared before mapping. The recycled cell leaves a
    // gap that tile() fills by asking the data source again.
    if (!to || u.reloadedRows.contains(path)) {
      recycle(cell);
      continue;
    }
    // The cell object stays and only its path changes. With row 0 deleted, the cell of row 3 is
    // filed under row 2, and measure() gives it the new frame.
    moved[*to] = cell;
  }
  visible_ = std::move(moved);
  std::set<IndexPath> sel;
  for (auto& p : selected_)
    if (auto to = mapThroughUpdate(p, u)) sel.insert(*to);
  selected_ = std::move(sel);
  deleteRow_.reset();
  for (auto& [path, cell] : visible_) cell->hideDeleteConfirmation();
  // Heights have to be measured before tiling, which picks rows by the new geometry.
  measure();
  tile();
}

// ---- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

// Changes the selection without telling the delegate; handleTap does the reporting, so selecting
// from code causes no callbacks. A path whose row does not exist or has no height is ignored.
void TableView::selectRowAtIndexPath(IndexPath path, bool animated, TableViewScrollPosition position) {
  if (rectForRowAtIndexPath(path).isEmpty()) return;
  if (!allowsMultipleSelection) {
    for (auto& p : selected_)
      if (auto c = cellForRowAtIndexPath(p)) c->setSelected(false, animated);
    selected_.clear();
  }
  selected_.insert(path);
  // A row out of view has no cell to mark; makeCell reads selected_ when it scrolls in.
  if (auto c = cellForRowAtIndexPath(path)) c->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
  selected_.erase(path);
  if (auto c = cellForRowAtIndexPath(path)) c->setSelected(false, animated);
}

void TableView::handleTap(GestureRecognizer& tap) {
  if (tap.state() != kGestureRecognized) return;
  // A tap while the delete button shows only puts the row back.
  if (deleteRow_) {
    // Such a tap ends here, so the row under the finger is neither selected nor reported.
    hideDeleteConfirmation();
    return;
  }
  auto path = indexPathForRowAtPoint(tap.locationInView(this));
  if (!path || !allowsSelection) return;
  auto dl = tableDelegate.lock();
  // Asked before anything changes, so a refused tap leaves the present selection in place.
  if (dl && !dl->shouldHighlightRowAtIndexPath(*this, *path)) return;
  if (allowsMultipleSelection && selected_.contains(*path)) {
    deselectRowAtIndexPath(*path, false);
    if (dl) dl->didDeselectRowAtIndexPath(*this, *path);
    return;
  }
  if (!allowsMultipleSelection) {
    // A copy, because deselecting erases from selected_ while the loop runs.
    auto before = selected_;
    for (auto& p : before) {
      // A selected row that is tapped again in single selection is not deselected first, but the
      // delegate hears of its selection once more.
      if (p == *path) continue;
      deselectRowAtIndexPath(p, false);
      if (dl) dl->didDeselectRowAtIndexPath(*this, p);
    }
  }
  selectRowAtIndexPath(*path, false, TableViewScrollPosition::None);
  if (dl) dl->didSelectRowAtIndexPath(*this, *path);
}

// ---- swipe to delete

bool TableView::isSwipeToDeleteMove(GestureRecognizer& g) const {
  auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
  if (!pan) return false;
  Point t = pan->translationInView(nullptr);
  // An equal or larger vertical part counts as scrolling: a move of (-20, 20) is no swipe, (-20,
  // 5) is one.
  if (std::fabs(t.x) <= std::fabs(t.y)) return false;
  if (deleteRow_) return true;  // a sideways move closes the open row
  auto path = indexPathForRowAtPoint(convertPointFrom(pan->locationInView(nullptr), nullptr));
  auto ds = dataSource.lock();
  // With no row open, the move has to go left and start a swipe on a row the data source lets the
  // user edit.
  return path && ds && t.x < 0 && ds->canEditRowAtIndexPath(const_cast<TableView&>(*this), *path);
}

// Both recognizers get their answer from the same test, so one sideways move does not swipe a row
// and scroll the table together. Where the content is wider than the table, the scroll pan may
// begin as well, since sideways scrolling then has a use.
bool TableView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer == editPan_.get()) return isSwipeToDeleteMove(recognizer);
  if (&recognizer == panGestureRecognizer().get())
    return !(isSwipeToDeleteMove(recognizer) && contentSize().width <= bounds().width()) &&
           ScrollView::gestureRecognizerShouldBegin(recognizer);
  return ScrollView::gestureRecognizerShouldBegin(recognizer);
}

void TableView::handleEditPan(GestureRecognizer& g) {
  auto& pan = static_cast<PanGestureRecognizer&>(g);
  // Acts when the finger lifts; nothing follows the drag in between. A cancelled pan changes
  // nothing.
  if (pan.state() != GestureState::Ended) return;
  Point t = pan.translationInView(this);
  // Travel to the right or less than 30 to the left closes an open row: -29 closes, -30 opens.
  if (t.x > -kSwipeToShow) {
    hideDeleteConfirmation();
    return;
  }
  // Where the finger started: its current place minus the way it moved.
  Point at = pan.locationInView(this) - t;
  if (auto path = indexPathForRowAtPoint(at)) showDeleteConfirmation(*path);
}

// Gives false if the row may not be edited, has another editing style or is not in view. These
// checks come before the open button is hidden, so a refused request leaves another row's button
// showing.
bool TableView::showDeleteConfirmation(IndexPath path) {
  auto ds = dataSource.lock();
  if (!ds || !ds->canEditRowAtIndexPath(*this, path)) return false;
  auto dl = tableDelegate.lock();
  if (dl && dl->editingStyleForRowAtIndexPath(*this, path) != TableViewCellEditingStyle::Delete) return false;
  auto cell = cellForRowAtIndexPath(path);
  if (!cell) return false;
  hideDeleteConfirmation();
  std::string title = dl ? dl->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, path) : "Delete";
  // The cell keeps this action in its button and the table keeps the cell, so strong pointers here
  // would form a cycle and neither would be freed. The path is looked up at the moment of the tap
  // instead of being stored with the action.
  std::weak_ptr<View> weak = shared();
  std::weak_ptr<TableViewCell> weakCell = cell;
  cell->showDeleteConfirmation(title, [this, weak, weakCell] {
    auto self = weak.lock();
    auto c = weakCell.lock();
    if (!self || !c) return;
    if (auto p = indexPathForCell(*c)) commitDelete(*p);
  });
  // Recorded after the call that hides the previous button, which clears this field.
  deleteRow_ = path;
  return true;
}

void TableView::hideDeleteConfirmation() {
  if (!deleteRow_) return;
  if (auto cell = cellForRowAtIndexPath(*deleteRow_)) cell->hideDeleteConfirmation();
  deleteRow_.reset();
}

// Closes the button before the data source acts, because deleting the row would make the path in
// deleteRow_ stand for another row. The table removes nothing by itself: the data source changes
// its data and then asks for the deletion.
void TableView::commitDelete(IndexPath path) {
  hideDeleteConfirmation();
  if (auto ds = dataSource.lock()) ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
}

// ---- section index

Rect TableSectionIndex::rectForTitle(int index) const {
  const Rect b = bounds();
  const int count = static_cast<int>(titles_.size());
  if (index < 0 || index >= count) return {};
  // Titles shrink when they do not fit in the height between the margins, and the block is
  // centred. If h is 14 for 10 titles in a view 400 high, the block is 140 tall and starts 130
  // down. The range check above also rules out a division by zero titles.
  const double h = std::min(kTitleHeight, std::max(0.0, b.height() - 2 * kVerticalMargin) / count);
  const double top = b.minY() + (b.height() - h * count) / 2;
  return {b.minX(), top + h * index, b.width(), h};
}

// A finger above the first title or below the last counts as that title, so a drag past the ends
// keeps its hold. Without titles the answer is -1.
int TableSectionIndex::titleIndexAtY(double y) const {
  const int count = static_cast<int>(titles_.size());
  if (count == 0) return -1;
  const Rect first = rectForTitle(0);
  // A view too low to give its titles height would otherwise cause a division by zero.
  if (first.height() <= 0) return 0;
  return std::clamp(static_cast<int>(std::floor((y - first.minY()) / first.height())), 0, count - 1);
}

void TableSectionIndex::touchAt(const Touches& touches) {
  if (touches.empty()) return;
  const int index = titleIndexAtY(touches.front()->locationInView(this).y);
  // Moves within one title are dropped, so the table is asked to scroll when the finger reaches a
  // different title.
  if (index < 0 || index == touched_) return;
  touched_ = index;
  if (auto* table = dynamic_cast<TableView*>(superview())) table->touchSectionIndexTitle(index);
}

void TableSectionIndex::touchesBegan(const Touches& touches, const Event&) {
  // A new touch starts without a remembered title, so pressing the same title again scrolls again.
  touched_ = -1;
  touchAt(touches);
}

void TableSectionIndex::touchesMoved(const Touches& touches, const Event&) { touchAt(touches); }

// Over the rows at the right edge of what shows, in front of every row and header.
void TableView::placeSectionIndex() {
  // Without titles the view is dropped altogether, so the strip at the right edge no longer takes
  // touches from the rows.
  if (indexTitles_.empty()) {
    if (indexView_) indexView_->removeFromSuperview();
    indexView_.reset();
    return;
  }
  if (!indexView_) indexView_ = std::make_shared<TableSectionIndex>();
  // Titles and colours are written on each call, so a change to them shows after the next layout
  // or scroll.
  indexView_->titles_ = indexTitles_;
  indexView_->titleColor_ = sectionIndexColor.value_or(tintColor());
  indexView_->setBackgroundColor(sectionIndexBackgroundColor);
  const Rect b = bounds();
  const EdgeInsets inset = contentInset();
  // Placed from the bounds' moving origin: at offset 200 with a top inset of 64 it sits at y = 264
  // in the content, which is 64 below the visible top.
  indexView_->setFrame({b.maxX() - TableSectionIndex::kWidth, b.minY() + inset.top, TableSectionIndex::kWidth,
                        std::max(0.0, b.height() - inset.top - inset.bottom)});
  if (indexView_->superview() != this) addSubview(indexView_);
  // Headers added later land in front of the index; the check avoids reordering the subviews when
  // it is already last.
  if (subviews().back() != indexView_) bringSubviewToFront(indexView_.get());
}

int TableView::touchSectionIndexTitle(int index) {
  if (index < 0 || index >= static_cast<int>(indexTitles_.size())) return -1;
  auto ds = dataSource.lock();
  if (!ds) return -1;
  // Titles need not match sections one to one, so the data source translates. An answer outside
  // the present sections scrolls nothing and gives -1.
  int section = ds->sectionForSectionIndexTitle(*this, indexTitles_[index], index);
  if (section < 0 || section >= numberOfSections()) return -1;
  // The last sections may be too short to reach the top, so the offset stops at the end of the
  // content; the section asked for is still returned.
  double y = std::clamp(rectForSection(section).minY(), minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y});
  return section;
}

}  // namespace ui
