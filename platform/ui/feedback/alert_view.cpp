/*
 * Shows alerts answered by button index and tells their delegates what happened. The create
 * functions assign the indices, showOn builds the panel, and a tap runs through order_ to
 * clickButton and on to dismissWithClickedButtonIndex. The tell methods are the hooks through
 * which AlertView and ActionSheet reach their own delegate type. A set panel_ means the alert is
 * showing, and it goes together with an entry in the showing() list, so both must be changed
 * together.
 */
#include "platform/ui/feedback/alert_view.h"

#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>

namespace ui {

namespace {

// The alerts showing now keep themselves alive here, as the platform kept them.
std::vector<std::shared_ptr<IndexedAlert>>& showing() {
  static std::vector<std::shared_ptr<IndexedAlert>> list;
  return list;
}

}  // namespace

IndexedAlert::~IndexedAlert() {
  if (panel_) panel_->removeFromSuperview();
}

int IndexedAlert::addButtonWithTitle(std::string title) {
  titles_.push_back(std::move(title));
  // The new button's index, counted from 0.
  return static_cast<int>(titles_.size()) - 1;
}

std::string IndexedAlert::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return titles_[static_cast<size_t>(index)];
}

AlertActionStyle IndexedAlert::styleOf(int index) const {
  // An unset index is -1 and matches no real button. Cancel is tested first, so it wins if both
  // indices were equal.
  if (index == cancelIndex_) return AlertActionStyle::Cancel;
  if (index == destructiveIndex_) return AlertActionStyle::Destructive;
  return AlertActionStyle::Default;
}

// Returns a copy, so a caller can dismiss alerts while walking the result.
std::vector<std::shared_ptr<IndexedAlert>> IndexedAlert::visibleAlerts() { return showing(); }

void IndexedAlert::forgetAll() {
  // The alerts move into a local list that keeps them alive through the loop. The clear is needed
  // because a moved-from vector has no promised content.
  auto list = std::move(showing());
  showing().clear();
  for (auto& a : list) {
    if (a->panel_) a->panel_->removeFromSuperview();
    a->panel_.reset();
  }
}

void IndexedAlert::showOn(View& host, bool sheet) {
  // Showing twice is ignored. Without a window nothing has been changed yet, so the alert stays
  // hidden and can be shown later.
  if (panel_) return;
  Window* window = host.window();
  if (!window) return;
  // Two buttons of an alert stand side by side with the cancel button on the
  // left; otherwise the cancel button comes last.
  order_.clear();
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelIndex_) order_.push_back(i);
  }
  // With cancel at index 0, a two-button alert gets order_ {0, 1}, while three buttons give {1, 2,
  // 0}: a tap on panel position 2 then reports index 0. A cancel index outside the buttons is left
  // out.
  if (cancelIndex_ >= 0 && cancelIndex_ < numberOfButtons()) {
    bool left = !sheet && numberOfButtons() == 2;
    order_.insert(left ? order_.begin() : order_.end(), cancelIndex_);
  }
  std::vector<AlertPanelView::ButtonSpec> specs;
  for (int i : order_) specs.push_back({titles_[static_cast<size_t>(i)], styleOf(i), true});
  // Weak because the alert owns the panel and the panel holds this callback; a strong pointer
  // would keep both alive for good.
  std::weak_ptr<IndexedAlert> weakSelf = shared_from_this();
  panel_ = std::make_shared<AlertPanelView>(window->bounds(), sheet, title_, message_, specs, [weakSelf](int button) {
    auto self = weakSelf.lock();
    if (!self || button < 0 || static_cast<size_t>(button) >= self->order_.size()) return;
    self->clickButton(self->order_[static_cast<size_t>(button)]);
  });
  window->addSubview(panel_);
  // This entry owns the alert while it shows, so the caller may drop its own pointer.
  showing().push_back(shared_from_this());
}

void IndexedAlert::clickButton(int index) {
  if (!panel_) return;
  auto keep = shared_from_this();
  // The delegate may dismiss the alert from inside this call. panel_ is then null and the
  // dismissal below returns at once, so the delegate doesn't hear of it twice.
  tellClicked(index);
  dismissWithClickedButtonIndex(index, true);
}

void IndexedAlert::dismissWithClickedButtonIndex(int index, bool animated) {
  if (!panel_) return;
  // Erasing the list entry can drop the last other reference, and tellDidDismiss still needs the
  // object.
  auto keep = shared_from_this();
  tellWillDismiss(index);
  panel_->removeFromSuperview();
  // Cleared along with the list entry before tellDidDismiss, so the delegate finds isVisible false
  // there and could show the alert again.
  panel_.reset();
  auto& list = showing();
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  tellDidDismiss(index);
}

// ---- AlertView

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles) {
  // The constructor is protected, so make_shared can't call it.
  std::shared_ptr<AlertView> alert(new AlertView(std::move(title), std::move(message)));
  alert->delegate = std::move(delegate);
  // With a cancel title the other buttons start at 1; without one they start at 0 and cancelIndex_
  // stays -1.
  if (cancelButtonTitle) alert->cancelIndex_ = alert->addButtonWithTitle(*cancelButtonTitle);
  for (auto& t : otherButtonTitles) alert->addButtonWithTitle(std::move(t));
  return alert;
}

void AlertView::show() {
  if (auto window = Application::shared().keyWindow()) showOn(*window, false);
}

void AlertView::tellClicked(int index) {
  // The lock keeps the delegate alive for the length of the call; one that is already gone is
  // skipped.
  if (auto d = delegate.lock()) d->clickedButtonAtIndex(*this, index);
}
void AlertView::tellWillDismiss(int index) {
  if (auto d = delegate.lock()) d->willDismissWithButtonIndex(*this, index);
}
void AlertView::tellDidDismiss(int index) {
  if (auto d = delegate.lock()) d->didDismissWithButtonIndex(*this, index);
}

// ---- ActionSheet

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::optional<std::string> cancelButtonTitle,
                                                 std::optional<std::string> destructiveButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<ActionSheet> sheet(new ActionSheet(std::move(title), {}));
  sheet->delegate = std::move(delegate);
  // The order of these three steps fixes the indices: a destructive button, two others and a
  // cancel button get 0, 1, 2 and 3. Leaving out the destructive title shifts the rest down by
  // one.
  if (destructiveButtonTitle) sheet->destructiveIndex_ = sheet->addButtonWithTitle(*destructiveButtonTitle);
  for (auto& t : otherButtonTitles) sheet->addButtonWithTitle(std::move(t));
  if (cancelButtonTitle) sheet->cancelIndex_ = sheet->addButtonWithTitle(*cancelButtonTitle);
  return sheet;
}

void ActionSheet::showInView(View& view) {
  if (view.window()) {
    showOn(view, true);
  } else if (auto window = Application::shared().keyWindow()) {
    showOn(*window, true);
  }
}

void ActionSheet::tellClicked(int index) {
  if (auto d = delegate.lock()) d->clickedButtonAtIndex(*this, index);
}
void ActionSheet::tellWillDismiss(int index) {
  if (auto d = delegate.lock()) d->willDismissWithButtonIndex(*this, index);
}
void ActionSheet::tellDidDismiss(int index) {
  if (auto d = delegate.lock()) d->didDismissWithButtonIndex(*this, index);
}

}  // namespace ui
