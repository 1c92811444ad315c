#pragma once
// A table cell whose content slides sideways on its own horizontal scroll
// view to uncover utility buttons: the right buttons behind a drag to the
// left, the left buttons behind a drag to the right. A drag let go past half
// the buttons' width (or flicked that way) opens that side, anything else
// closes the cell; a tap on a button tells the delegate its index; a tap on
// an open cell closes it instead of selecting the row. A default cell
// (isDefault) offers no buttons and does not slide.
//
// The cell hears its scroll view's events through the ScrollViewDelegate
// calls it overrides (will-begin-dragging, did-end-decelerating, ...); the
// snapping to open or closed happens before those calls and does not
// depend on them. A drag that ends exactly where the cell rests reports
// did-end-decelerating too, so a cell always hears that the sliding stopped.
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class SwipeableTableViewCell;
using UtilityButtons = std::vector<std::shared_ptr<Button>>;

// Appends a plain button with `color` behind it, a red title and the icon
// 5 points in from its right.
void addUtilityButtonWithColor(UtilityButtons& buttons, Color color, ImagePtr icon, const std::string& title);
void addUtilityButtonWithColor(UtilityButtons& buttons, Color color, const std::string& title);

class SwipeableTableViewCellDelegate {
 public:
  virtual ~SwipeableTableViewCellDelegate() = default;
  virtual void swippableTableViewCellDidTriggerLeftUtilityButtonWithIndex(SwipeableTableViewCell& cell, int index) {}
  virtual void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, int index) {}
};

class SwipeableTableViewCell : public TableViewCell, public ScrollViewDelegate {
 public:
  // Which buttons show: none, the left ones, or the right ones.
  enum class State { Center, Left, Right };
  static constexpr double kDefaultUtilityButtonWidth = 90;

  explicit SwipeableTableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                  std::string reuseIdentifier = {});
  ~SwipeableTableViewCell() override;

  // The table the cell sits in (held weakly) and its buttons; either list may be empty.
  void setCellSetContainingTableView(const std::shared_ptr<TableView>& tableView, UtilityButtons leftUtilityButtons,
                                     UtilityButtons rightUtilityButtons);
  void setLeftUtilityButtons(UtilityButtons buttons);
  void setRightUtilityButtons(UtilityButtons buttons);
  const UtilityButtons& leftUtilityButtons() const { return left_; }
  const UtilityButtons& rightUtilityButtons() const { return right_; }
  std::shared_ptr<TableView> containingTableView() const { return table_.lock(); }
  // Width of each utility button.
  double utilityButtonWidth = kDefaultUtilityButtonWidth;

  std::weak_ptr<SwipeableTableViewCellDelegate> delegate;

  // A default cell shows no buttons and can not be slid open.
  bool isDefault() const { return default_; }
  virtual void setIsDefault(bool isDefault);

  // The scroll view the content slides on (content, then buttons, in its content).
  std::shared_ptr<ScrollView> cellScrollView() const;
  State cellState() const { return state_; }
  bool isUtilityButtonsHidden() const { return state_ == State::Center; }
  void hideUtilityButtonsAnimated(bool animated);
  void showLeftUtilityButtonsAnimated(bool animated);
  void showRightUtilityButtonsAnimated(bool animated);

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  class SlideView;
  friend class SlideView;
  double leftWidth() const;
  double rightWidth() const;
  double restOffset(State state) const;
  void moveTo(State state, bool animated);
  State stateForOffset(double x) const;
  void rebuildButtons();
  void buttonTapped(bool left, int index);
  // The scroll view's events, before the cell's own overridable calls.
  void slideWillEndDragging(Point velocity, Point& target);
  void slideCameToRest();

  std::shared_ptr<SlideView> slide_;
  std::shared_ptr<View> leftView_;
  std::shared_ptr<View> rightView_;
  std::shared_ptr<TapGestureRecognizer> closeTap_;
  UtilityButtons left_;
  UtilityButtons right_;
  std::weak_ptr<TableView> table_;
  bool default_ = false;
  State state_ = State::Center;
};

}  // namespace ui
