#pragma once
// A table: sections of rows in one scroll view, with per-row heights,
// section headers and footers, a table header and footer, reuse of cells by
// identifier (with a named builder when the pool is empty), batch insert and
// delete checked against the data source's counts, selection, and
// swipe-to-delete. Counts and heights are asked on reload; cells are asked
// for the rows that show, on the next layout pass and as the content scrolls.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

struct IndexPath {
  int section = 0;
  int row = 0;
  static IndexPath forRow(int row, int section) { return {section, row}; }
  static IndexPath forItem(int item, int section) { return {section, item}; }
  int item() const { return row; }
  auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellEditingStyle { None, Delete, Insert };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// Heights asked of the delegate fall back to the table's own when they answer this.
inline constexpr double kTableViewAutomaticDimension = -1;

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  TableViewCellStyle style() const { return style_; }

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  // Made on first use, inside the content view.
  const std::shared_ptr<Label>& textLabel();
  const std::shared_ptr<Label>& detailTextLabel();
  const std::shared_ptr<ImageView>& imageView();

  TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Default;
  EdgeInsets separatorInset{0, 15, 0, 0};
  std::shared_ptr<View> selectedBackgroundView;

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated);
  void setSelected(bool selected) { setSelected(selected, false); }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);

  // The swipe-to-delete button while it shows (nullptr otherwise).
  const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }
  bool isShowingDeleteConfirmation() const { return deleteButton_ != nullptr; }

  // Called when the cell is handed out again by the reuse pool.
  virtual void prepareForReuse() {}

  // The height the cell's own layout needs at `width`: its subviews are laid
  // out at that width and the lowest bottom edge in the content view counts.
  virtual double fittingHeight(double width);

  void layoutSubviews() override;

 private:
  friend class TableView;
  void showDeleteConfirmation(const std::string& title, std::function<void()> onTap);
  void hideDeleteConfirmation();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<Button> deleteButton_;
  bool selected_ = false;
  bool highlighted_ = false;
};

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
  virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;
  virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, int section) { return {}; }
  virtual std::optional<std::string> titleForFooterInSection(TableView& tableView, int section) { return {}; }
  // Rows are not editable unless the data source says so.
  virtual bool canEditRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return false; }
  virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style, IndexPath indexPath) {}
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& tableView) { return {}; }
  virtual int sectionForSectionIndexTitle(TableView& tableView, const std::string& title, int index) { return index; }
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    return kTableViewAutomaticDimension;
  }
  virtual double heightForHeaderInSection(TableView& tableView, int section) { return kTableViewAutomaticDimension; }
  virtual double heightForFooterInSection(TableView& tableView, int section) { return kTableViewAutomaticDimension; }
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section) { return nullptr; }
  virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath) {}
  virtual bool shouldHighlightRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return true; }
  virtual void didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}
  virtual void didDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    return "Delete";
  }
};

// The index down a table's right edge, over its rows, while the data source
// gives index titles: the titles stacked in the middle of the table's visible
// height. A touch on a title, and a finger dragged along the column, scroll
// the table to the title's section; the index keeps the touch from the
// table's own scrolling and row selection.
class TableSectionIndex : public View {
 public:
  static constexpr double kWidth = 15;
  static constexpr double kTitleHeight = 16;   // at most; less when the titles would not fit
  static constexpr double kVerticalMargin = 4;
  static Font titleFont() { return Font::boldSystem(11); }

  const std::vector<std::string>& titles() const { return titles_; }
  Color titleColor() const { return titleColor_; }
  // Where the `index`th title is drawn, in the index's bounds.
  Rect rectForTitle(int index) const;
  // The title at `y` of the bounds, the nearest at either end (-1: none).
  int titleIndexAtY(double y) const;

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override { return false; }
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;

 private:
  friend class TableView;
  void touchAt(const Touches& touches);
  std::vector<std::string> titles_;
  Color titleColor_ = Color::black();
  int touched_ = -1;
};

class TableView : public ScrollView {
 public:
  explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;
  TableViewStyle style() const { return style_; }

  std::weak_ptr<TableViewDataSource> dataSource;
  std::weak_ptr<TableViewDelegate> tableDelegate;
  // Sets the table delegate, which also hears the scroll events.
  void setDelegate(const std::shared_ptr<TableViewDelegate>& d) { tableDelegate = d; }
  void setDataSource(const std::shared_ptr<TableViewDataSource>& d) { dataSource = d; }

  double rowHeight = 44;
  double sectionHeaderHeight;
  double sectionFooterHeight;
  std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);
  TableViewCellSeparatorStyle separatorStyle = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor = Color::rgb(200, 199, 204);
  EdgeInsets separatorInset{0, 15, 0, 0};
  bool allowsSelection = true;
  bool allowsMultipleSelection = false;
  std::optional<Color> sectionIndexColor;
  std::optional<Color> sectionIndexBackgroundColor;
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);

  // ---- reuse
  using CellBuilder = std::function<std::shared_ptr<TableViewCell>()>;
  // The builder that makes a new cell for `identifier` when none waits in the pool.
  void registerCellBuilder(const std::string& identifier, CellBuilder builder);
  // A waiting cell of `identifier`, else one from its builder, else nullptr.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  size_t reusePoolSize(const std::string& identifier) const;

  // ---- data
  void reloadData();
  // Reloads just these sections or rows (the counts must stay).
  void reloadSections(const std::set<int>& sections, TableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void beginUpdates();
  void endUpdates();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void insertSections(const std::set<int>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::set<int>& sections, TableViewRowAnimation animation);
  // Batches whose counts did not add up, as the platform words it; such a
  // batch is dropped and the table reloads instead.
  const std::vector<std::string>& updateErrors() const { return updateErrors_; }
  // The animation style of the last insert, delete or reload of rows.
  std::optional<TableViewRowAnimation> lastRowAnimation() const { return lastAnimation_; }

  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRowsInSection(int section) const;

  // ---- geometry (content coordinates)
  Rect rectForRowAtIndexPath(IndexPath path) const;
  Rect rectForHeaderInSection(int section) const;
  Rect rectForFooterInSection(int section) const;
  Rect rectForSection(int section) const;
  std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The cell showing at `path` (nullptr when it does not show).
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath path) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  std::shared_ptr<View> headerViewForSection(int section) const;
  std::shared_ptr<View> footerViewForSection(int section) const;
  void scrollToRowAtIndexPath(IndexPath path, TableViewScrollPosition position, bool animated);

  // ---- selection
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }
  void selectRowAtIndexPath(IndexPath path, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(IndexPath path, bool animated);

  // ---- editing
  // Shows the delete button of an editable row (a swipe to the left does this).
  bool showDeleteConfirmation(IndexPath path);
  void hideDeleteConfirmation();
  std::optional<IndexPath> deleteConfirmationRow() const { return deleteRow_; }

  // ---- section index
  const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
  // The index bar while there are titles (nullptr otherwise).
  std::shared_ptr<TableSectionIndex> sectionIndexView() const { return indexView_; }
  // A touch on the index bar's `index`th title: the data source names the
  // section, and the table scrolls to it. Returns the section (-1: none).
  int touchSectionIndexTitle(int index);

  void layoutSubviews() override;
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

 protected:
  void contentOffsetDidChange() override;
  ScrollViewDelegate* scrollDelegate() const override;

 private:
  struct Section {
    int rows = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowHeights;
    double top = 0;  // y of the header
    std::shared_ptr<View> header;
    std::shared_ptr<View> footer;
  };
  struct Update {
    std::set<int> insertedSections, deletedSections;
    std::set<IndexPath> insertedRows, deletedRows;
    std::set<IndexPath> reloadedRows;
    std::optional<TableViewRowAnimation> animation;
  };

  void measure();
  void layoutGeometry();
  void tile();
  void recycle(const std::shared_ptr<TableViewCell>& cell);
  std::shared_ptr<TableViewCell> makeCell(IndexPath path);
  std::shared_ptr<View> sectionView(int section, bool header);
  void applyUpdate();
  std::optional<IndexPath> mapThroughUpdate(IndexPath old, const Update& u) const;
  bool isSwipeToDeleteMove(GestureRecognizer& recognizer) const;
  void handleTap(GestureRecognizer& tap);
  void handleEditPan(GestureRecognizer& pan);
  void commitDelete(IndexPath path);
  void placeSectionIndex();

  TableViewStyle style_;
  bool loaded_ = false;
  bool editing_ = false;
  std::vector<Section> sections_;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
  std::map<std::string, CellBuilder> builders_;
  std::set<IndexPath> selected_;
  int updateDepth_ = 0;
  Update pending_;
  std::vector<std::string> updateErrors_;
  std::optional<TableViewRowAnimation> lastAnimation_;
  std::optional<IndexPath> deleteRow_;
  std::vector<std::string> indexTitles_;
  std::shared_ptr<TableSectionIndex> indexView_;
  std::shared_ptr<TapGestureRecognizer> tap_;
  std::shared_ptr<PanGestureRecognizer> editPan_;
  bool tiling_ = false;
};

}  // namespace ui
