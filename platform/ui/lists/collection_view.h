#pragma once
// A collection view with a flow layout: items of a size (or a size per item
// from the delegate) in rows that wrap at the view's width, with section
// insets and inter-item and line spacing. Cells are reused by identifier and
// made by registered builders; the cells of the items that show are asked on
// layout and as the content scrolls.
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class CollectionViewCell : public View {
 public:
  explicit CollectionViewCell(std::string reuseIdentifier = {});
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<View>& contentView() const { return contentView_; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool on) { selected_ = on; }
  virtual void prepareForReuse() {}
  void layoutSubviews() override { contentView_->setFrame(bounds()); }

 private:
  friend class CollectionView;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  bool selected_ = false;
};

struct CollectionViewFlowLayout {
  Size itemSize{50, 50};
  EdgeInsets sectionInset;
  double minimumInteritemSpacing = 10;
  double minimumLineSpacing = 10;
};

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView& view) { return 1; }
  virtual int numberOfItemsInSection(CollectionView& view, int section) = 0;
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, IndexPath path) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  // Width or height below 0: the layout's item size.
  virtual Size sizeForItemAtIndexPath(CollectionView& view, IndexPath path) { return {-1, -1}; }
  virtual void didSelectItemAtIndexPath(CollectionView& view, IndexPath path) {}
};

class CollectionView : public ScrollView {
 public:
  explicit CollectionView(Rect frame = {}, CollectionViewFlowLayout layout = {});
  CollectionViewFlowLayout layout;
  std::weak_ptr<CollectionViewDataSource> dataSource;
  std::weak_ptr<CollectionViewDelegate> collectionDelegate;
  bool allowsSelection = true;

  using CellBuilder = std::function<std::shared_ptr<CollectionViewCell>()>;
  void registerCellBuilder(const std::string& identifier, CellBuilder builder) { builders_[identifier] = std::move(builder); }
  // A waiting cell, else a new one from the builder (nullptr when neither).
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                            IndexPath path);
  void reloadData();
  int numberOfSections() const { return static_cast<int>(frames_.size()); }
  int numberOfItemsInSection(int section) const;
  // The item's frame in content coordinates (empty when there is no such item).
  Rect frameForItemAtIndexPath(IndexPath path) const;
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath path) const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::optional<IndexPath> indexPathForItemAtPoint(Point p) const;
  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void selectItemAtIndexPath(IndexPath path);
  void deselectItemAtIndexPath(IndexPath path);

  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;
  ScrollViewDelegate* scrollDelegate() const override;

 private:
  void measure();
  void tile();
  void handleTap(GestureRecognizer& tap);
  bool loaded_ = false;
  std::vector<std::vector<Rect>> frames_;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> pool_;
  std::map<std::string, CellBuilder> builders_;
  std::set<IndexPath> selected_;
  std::shared_ptr<TapGestureRecognizer> tap_;
};

}  // namespace ui
