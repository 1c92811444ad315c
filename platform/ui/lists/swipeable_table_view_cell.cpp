/*
 * Puts a table cell's content on a horizontal slide with utility buttons at both ends, and opens
 * or closes a side by moving the slide's offset. The slide holds the left buttons, the content and
 * the right buttons in a row, so the closed position is an offset equal to the left buttons'
 * width. On release the slide's relay lets the cell choose a resting state, and once movement
 * stops the state is read back from the real offset. Layout then uses that state to restore the
 * offset whenever widths or buttons change.
 */
#include "platform/ui/lists/swipeable_table_view_cell.h"

#include <cmath>

namespace ui {

namespace {
// A flick this fast (points per second) opens or closes whatever the distance.
constexpr double kFlickVelocity = 300;
}  // namespace

void addUtilityButtonWithColor(UtilityButtons& buttons, Color color, ImagePtr icon, const std::string& title) {
  auto button = std::make_shared<Button>(ButtonType::Custom);
  button->setBackgroundColor(color);
  button->setTitle(title);
  button->setTitleColor(Color::red());
  // The icon is optional; the right inset of 5 is set only when there is one.
  if (icon) {
    button->setImage(std::move(icon));
    button->setImageEdgeInsets({0, 0, 0, 5});
  }
  // The position in the list becomes the index reported on a tap, so the order of calls matters.
  buttons.push_back(std::move(button));
}

void addUtilityButtonWithColor(UtilityButtons& buttons, Color color, const std::string& title) {
  addUtilityButtonWithColor(buttons, color, nullptr, title);
}

// The horizontal scroll view the content slides on. It owns a relay that
// does the cell's snapping first and then passes each event to the cell.
class SwipeableTableViewCell::SlideView : public ScrollView, private ScrollViewDelegate {
 public:
  explicit SlideView(SwipeableTableViewCell* cell) : cell_(cell) {
    // Without bouncing, a drag can not go past the fully opened buttons on either side.
    bounces = false;
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    scrollsToTop = false;
    setBackgroundColor(std::nullopt);
  }

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
    if (&recognizer == panGestureRecognizer().get()) {
      // A default cell, or one without buttons, has nothing to reveal, so the pan is refused.
      if (cell_->default_ || (cell_->left_.empty() && cell_->right_.empty())) return false;
      Point t = panGestureRecognizer()->translationInView(nullptr);
      // Only a mostly sideways move starts the slide; a vertical one, or an exact diagonal, is
      // left to other recognizers.
      return std::fabs(t.x) > std::fabs(t.y);
    }
    // The closing tap works only while a side is open, so it does not claim taps on a closed cell.
    if (&recognizer == cell_->closeTap_.get()) return cell_->state_ != State::Center;
    return ScrollView::gestureRecognizerShouldBegin(recognizer);
  }

 protected:
  ScrollViewDelegate* scrollDelegate() const override {
    // The slide is its own delegate, so a delegate set through the public member is not called.
    // The cast is needed because this method is const while the returned pointer is not.
    return const_cast<ScrollViewDelegate*>(static_cast<const ScrollViewDelegate*>(this));
  }

 private:
  void scrollViewDidScroll(ScrollView& sv) override { cell_->scrollViewDidScroll(sv); }
  void scrollViewWillBeginDragging(ScrollView& sv) override { cell_->scrollViewWillBeginDragging(sv); }
  void scrollViewWillEndDragging(ScrollView& sv, Point velocity, Point& target) override {
    // Snapping comes first, so the cell's hook receives the chosen resting place and can still
    // change it.
    cell_->slideWillEndDragging(velocity, target);
    cell_->scrollViewWillEndDragging(sv, velocity, target);
  }
  void scrollViewDidEndDragging(ScrollView& sv, bool willDecelerate) override {
    cell_->scrollViewDidEndDragging(sv, willDecelerate);
    // When the content is already at its target no deceleration event will follow. The state is
    // updated here, and the cell gets the same closing call as after a deceleration.
    if (willDecelerate) return;
    cell_->slideCameToRest();
    cell_->scrollViewDidEndDecelerating(sv);
  }
  void scrollViewWillBeginDecelerating(ScrollView& sv) override { cell_->scrollViewWillBeginDecelerating(sv); }
  void scrollViewDidEndDecelerating(ScrollView& sv) override {
    cell_->slideCameToRest();
    cell_->scrollViewDidEndDecelerating(sv);
  }
  void scrollViewDidEndScrollingAnimation(ScrollView& sv) override {
    cell_->slideCameToRest();
    cell_->scrollViewDidEndScrollingAnimation(sv);
  }

  SwipeableTableViewCell* cell_;  // the cell owns this view
};

SwipeableTableViewCell::SwipeableTableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  slide_ = std::make_shared<SlideView>(this);
  leftView_ = std::make_shared<View>();
  rightView_ = std::make_shared<View>();
  leftView_->setClipsToBounds(true);
  rightView_->setClipsToBounds(true);
  // Subviews are added from left to right, with the cell's content between the two button strips.
  slide_->addSubview(leftView_);
  slide_->addSubview(contentView());  // moves the content onto the sliding view
  slide_->addSubview(rightView_);
  addSubview(slide_);
  closeTap_ = std::make_shared<TapGestureRecognizer>();
  closeTap_->addTarget(this, [this](GestureRecognizer&) { hideUtilityButtonsAnimated(true); });
  slide_->addGestureRecognizer(closeTap_);
}

SwipeableTableViewCell::~SwipeableTableViewCell() = default;

std::shared_ptr<ScrollView> SwipeableTableViewCell::cellScrollView() const { return slide_; }

void SwipeableTableViewCell::setCellSetContainingTableView(const std::shared_ptr<TableView>& tableView,
                                                           UtilityButtons leftUtilityButtons,
                                                           UtilityButtons rightUtilityButtons) {
  table_ = tableView;
  left_ = std::move(leftUtilityButtons);
  right_ = std::move(rightUtilityButtons);
  rebuildButtons();
}

void SwipeableTableViewCell::setLeftUtilityButtons(UtilityButtons buttons) {
  left_ = std::move(buttons);
  rebuildButtons();
}

void SwipeableTableViewCell::setRightUtilityButtons(UtilityButtons buttons) {
  right_ = std::move(buttons);
  rebuildButtons();
}

void SwipeableTableViewCell::rebuildButtons() {
  for (auto* side : {leftView_.get(), rightView_.get()}) {
    auto old = side->subviews();
    for (auto& v : old) v->removeFromSuperview();
  }
  auto wire = [this](const UtilityButtons& list, View& side, bool left) {
    for (size_t i = 0; i < list.size(); ++i) {
      auto& b = list[i];
      // An empty entry gets no button but keeps its slot, so later buttons keep their index and
      // position.
      if (!b) continue;
      // A button may be wired again when the lists are rebuilt. Removing the cell's earlier target
      // first keeps one tap from being reported twice, or with an old index.
      b->removeTarget(this);
      b->addTarget(this, [this, left, i](Control&) { buttonTapped(left, static_cast<int>(i)); },
                   kControlEventTouchUpInside);
      side.addSubview(b);
    }
  };
  wire(left_, *leftView_, true);
  wire(right_, *rightView_, false);
  // New buttons always start closed. The offset itself is corrected in the layout pass requested
  // next.
  state_ = State::Center;
  setNeedsLayout();
}

void SwipeableTableViewCell::buttonTapped(bool left, int index) {
  auto d = delegate.lock();
  // The tap is only passed on; the cell does not close itself afterwards.
  if (!d) return;
  if (left) d->swippableTableViewCellDidTriggerLeftUtilityButtonWithIndex(*this, index);
  else d->swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(*this, index);
}

void SwipeableTableViewCell::setIsDefault(bool isDefault) {
  // The flag must be set before moveTo, because it makes both widths 0 and so the closed offset 0.
  default_ = isDefault;
  slide_->setScrollEnabled(!isDefault);
  if (isDefault) moveTo(State::Center, false);
  setNeedsLayout();
}

double SwipeableTableViewCell::leftWidth() const {
  return default_ ? 0 : utilityButtonWidth * static_cast<double>(left_.size());
}

double SwipeableTableViewCell::rightWidth() const {
  return default_ ? 0 : utilityButtonWidth * static_cast<double>(right_.size());
}

double SwipeableTableViewCell::restOffset(State state) const {
  switch (state) {
    case State::Left: return 0;
    // With two left and three right buttons, each 90 wide, the offsets are 0 for Left, 180 for
    // Center and 450 for Right. The last is also the slide's maximum offset.
    case State::Right: return leftWidth() + rightWidth();
    case State::Center: break;
  }
  return leftWidth();
}

SwipeableTableViewCell::State SwipeableTableViewCell::stateForOffset(double x) const {
  // The half point allows for rounding. The width checks matter because a side without buttons
  // rests at the same offset as Center and would otherwise count as open.
  if (rightWidth() > 0 && x >= restOffset(State::Right) - 0.5) return State::Right;
  if (leftWidth() > 0 && x <= 0.5) return State::Left;
  return State::Center;
}

void SwipeableTableViewCell::moveTo(State state, bool animated) {
  // Asking for a side that has no buttons closes the cell instead.
  if ((state == State::Left && leftWidth() <= 0) || (state == State::Right && rightWidth() <= 0))
    state = State::Center;
  // The state names the destination at once, even when the move is animated, so a layout pass
  // meanwhile does not pull the slide back.
  state_ = state;
  Point target{restOffset(state), 0};
  if (slide_->contentOffset() == target) return;
  slide_->setContentOffset(target, animated);
}

void SwipeableTableViewCell::hideUtilityButtonsAnimated(bool animated) { moveTo(State::Center, animated); }
void SwipeableTableViewCell::showLeftUtilityButtonsAnimated(bool animated) { moveTo(State::Left, animated); }
void SwipeableTableViewCell::showRightUtilityButtonsAnimated(bool animated) { moveTo(State::Right, animated); }

void SwipeableTableViewCell::slideWillEndDragging(Point velocity, Point& target) {
  double x = slide_->contentOffset().x;
  double closed = restOffset(State::Center);
  double lw = leftWidth(), rw = rightWidth();
  State to = State::Center;
  // A side opens once more than half of it shows, or on a flick toward it. With a right side 270
  // wide and the closed offset at 180, stopping at 320 shows 140 and opens it, while 300 shows 120
  // and closes unless flicked. Negative velocity means the finger moves left.
  if (x > closed && rw > 0 && (x - closed > rw / 2 || velocity.x < -kFlickVelocity)) to = State::Right;
  else if (x < closed && lw > 0 && (closed - x > lw / 2 || velocity.x > kFlickVelocity)) to = State::Left;
  // A flick back toward the middle closes an open side.
  if (to != State::Center && ((to == State::Right && velocity.x > kFlickVelocity) ||
                              (to == State::Left && velocity.x < -kFlickVelocity)))
    to = State::Center;
  target = {restOffset(to), target.y};
}

// Reading the real offset keeps the state right even when the cell's hook changed the target.
void SwipeableTableViewCell::slideCameToRest() { state_ = stateForOffset(slide_->contentOffset().x); }

void SwipeableTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // A reused cell closes without animation, so the next row does not appear with open buttons.
  moveTo(State::Center, false);
}

void SwipeableTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  Rect b = bounds();
  double lw = leftWidth(), rw = rightWidth();
  slide_->setFrame(b);
  // The base layout has already sized the content. Its width is kept, while its origin moves past
  // the left buttons so that it lines up with the cell's edge when closed.
  Rect c = contentView()->frame();
  contentView()->setFrame({lw, 0, c.width(), b.height()});
  leftView_->setFrame({0, 0, lw, b.height()});
  rightView_->setFrame({lw + b.width(), 0, rw, b.height()});
  leftView_->setHidden(lw <= 0);
  rightView_->setHidden(rw <= 0);
  auto place = [&](const UtilityButtons& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]) list[i]->setFrame({utilityButtonWidth * static_cast<double>(i), 0, utilityButtonWidth, b.height()});
  };
  place(left_);
  place(right_);
  slide_->setContentSize({lw + b.width() + rw, b.height()});
  // During a drag or deceleration the offset belongs to that movement. Otherwise it is set again,
  // because a new button width or count shifts the resting offsets.
  if (!slide_->isDragging() && !slide_->isDecelerating()) {
    Point rest{restOffset(state_), 0};
    if (slide_->contentOffset() != rest) slide_->setContentOffset(rest);
  }
}

}  // namespace ui
