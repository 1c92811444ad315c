/*
 * Lays items out in wrapping lines and keeps cells just for those that touch the visible area.
 * measure() asks the data source and delegate for counts and sizes and stores a frame per item;
 * tiling, hit testing and selection then work from those frames. tile() runs on layout and on
 * scrolling, moving cells between the visible map and pools kept by reuse identifier. Selection is
 * stored by index path, so it outlasts the cell that showed it. After the data changes,
 * reloadData() must run to renew the frames.
 */
#include "platform/ui/lists/collection_view.h"

#include <algorithm>

namespace ui {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : View(Rect{0, 0, 50, 50}), reuseIdentifier_(std::move(reuseIdentifier)) {
  contentView_ = std::make_shared<View>(bounds());
  addSubview(contentView_);
}

CollectionView::CollectionView(Rect frame, CollectionViewFlowLayout l) : ScrollView(frame), layout(l) {
  alwaysBounceVertical = false;
  tap_ = std::make_shared<TapGestureRecognizer>();
  // Lets controls inside a cell go on receiving their touches when the tap is recognised.
  tap_->cancelsTouchesInView = false;
  tap_->addTarget(this, [this](GestureRecognizer& g) { handleTap(g); });
  addGestureRecognizer(tap_);
}

ScrollViewDelegate* CollectionView::scrollDelegate() const {
  // The collection delegate also gets the scrolling callbacks; the plain scroll delegate is used
  // only while there is none.
  if (auto d = collectionDelegate.lock()) return d.get();
  return ScrollView::scrollDelegate();
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& id,
                                                                                          IndexPath) {
  auto& pool = pool_[id];
  if (!pool.empty()) {
    auto cell = pool.back();
    pool.pop_back();
    // Runs for recycled cells only; a newly built one is returned as its builder made it.
    cell->prepareForReuse();
    return cell;
  }
  auto it = builders_.find(id);
  if (it == builders_.end() || !it->second) return nullptr;
  auto cell = it->second();
  // A cell without an identifier takes the one asked for, so that it later returns to the pool
  // this method looks in.
  if (cell && cell->reuseIdentifier_.empty()) cell->reuseIdentifier_ = id;
  return cell;
}

int CollectionView::numberOfItemsInSection(int section) const {
  return section >= 0 && section < numberOfSections() ? static_cast<int>(frames_[section].size()) : 0;
}

Rect CollectionView::frameForItemAtIndexPath(IndexPath p) const {
  // An index outside the measured items gives an empty rectangle, which tile() and
  // selectItemAtIndexPath() read as no such item.
  if (p.row < 0 || p.row >= numberOfItemsInSection(p.section)) return {};
  return frames_[p.section][p.row];
}

void CollectionView::measure() {
  frames_.clear();
  auto ds = dataSource.lock();
  auto dl = collectionDelegate.lock();
  int sections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
  double width = bounds().width();
  double y = 0;
  for (int s = 0; s < sections; ++s) {
    // The data source needs no check here: without one there are zero sections and the loop is not
    // entered.
    int n = std::max(0, ds->numberOfItemsInSection(*this, s));
    std::vector<Rect> frames;
    const EdgeInsets& in = layout.sectionInset;
    y += in.top;
    double x = in.left, lineHeight = 0;
    double right = width - in.right;
    for (int i = 0; i < n; ++i) {
      Size size = dl ? dl->sizeForItemAtIndexPath(*this, {s, i}) : Size{-1, -1};
      // A negative width or height from the delegate also selects the layout's own item size.
      if (size.width < 0 || size.height < 0) size = layout.itemSize;
      // Wrap when the item does not fit after the ones already on the line.
      if (x > in.left && x + size.width > right + 1e-9) {
        y += lineHeight + layout.minimumLineSpacing;
        x = in.left;
        lineHeight = 0;
      }
      frames.push_back({x, y, size.width, size.height});
      x += size.width + layout.minimumInteritemSpacing;
      lineHeight = std::max(lineHeight, size.height);
    }
    // An empty section has no line height and adds just its top and bottom insets.
    y += lineHeight + in.bottom;
    frames_.push_back(std::move(frames));
  }
  setContentSize({width, y});
}

void CollectionView::reloadData() {
  loaded_ = true;
  for (auto& [p, cell] : visible_) {
    cell->removeFromSuperview();
    // Cells on screen go to the pools before the map is cleared, so the next tiling can reuse
    // them.
    pool_[cell->reuseIdentifier()].push_back(cell);
  }
  visible_.clear();
  selected_.clear();
  measure();
  setNeedsLayout();
}

void CollectionView::tile() {
  Rect shown = bounds();
  // Cells that left are pooled before new ones are requested, so a row scrolling out can supply
  // the row scrolling in. A path that no longer has a frame is dropped here too.
  for (auto it = visible_.begin(); it != visible_.end();) {
    Rect r = frameForItemAtIndexPath(it->first);
    if (r.isEmpty() || !r.intersects(shown)) {
      it->second->removeFromSuperview();
      pool_[it->second->reuseIdentifier()].push_back(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  auto ds = dataSource.lock();
  if (!ds || shown.isEmpty()) return;
  for (int s = 0; s < numberOfSections(); ++s)
    for (int i = 0; i < numberOfItemsInSection(s); ++i) {
      IndexPath p{s, i};
      Rect r = frames_[s][i];
      if (!r.intersects(shown) || visible_.contains(p)) continue;
      auto cell = ds->cellForItemAtIndexPath(*this, p);
      // A data source that returns nothing gets a blank cell, so the path still counts as visible
      // and is not asked for again at the next scroll.
      if (!cell) cell = std::make_shared<CollectionViewCell>();
      cell->setFrame(r);
      // Set both ways, because a recycled cell may still carry the state of its former item.
      cell->setSelected(selected_.contains(p));
      addSubview(cell);
      visible_[p] = cell;
    }
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // The first layout loads the data by itself; until then scrolling does not tile, as no frames
  // have been measured.
  if (!loaded_) reloadData();
  tile();
}

void CollectionView::contentOffsetDidChange() {
  if (loaded_) tile();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath p) const {
  // Finds cells on screen only; an item scrolled out of sight gives nullptr even though it exists.
  auto it = visible_.find(p);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  std::vector<std::shared_ptr<CollectionViewCell>> out;
  for (auto& [p, c] : visible_) out.push_back(c);
  return out;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point pt) const {
  for (int s = 0; s < numberOfSections(); ++s)
    for (int i = 0; i < numberOfItemsInSection(s); ++i)
      if (frames_[s][i].contains(pt)) return IndexPath{s, i};
  return std::nullopt;
}

void CollectionView::selectItemAtIndexPath(IndexPath p) {
  if (frameForItemAtIndexPath(p).isEmpty()) return;
  // Replaces the whole set, so one item is selected at a time. The delegate is not told from here,
  // only by handleTap().
  selected_ = {p};
  for (auto& [q, c] : visible_) c->setSelected(q == p);
}

void CollectionView::deselectItemAtIndexPath(IndexPath p) {
  selected_.erase(p);
  if (auto c = cellForItemAtIndexPath(p)) c->setSelected(false);
}

void CollectionView::handleTap(GestureRecognizer& tap) {
  if (tap.state() != kGestureRecognized || !allowsSelection) return;
  auto p = indexPathForItemAtPoint(tap.locationInView(this));
  if (!p) return;
  selectItemAtIndexPath(*p);
  // Told after the selection is in place, so a delegate that deselects the item at once has the
  // last word.
  if (auto d = collectionDelegate.lock()) d->didSelectItemAtIndexPath(*this, *p);
}

}  // namespace ui
