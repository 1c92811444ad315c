/*
 * Builds the panel for alerts and sheets and carries a tap through to the chosen action.
 * AlertPanelView does its whole layout in the constructor and reports a tap as a position in the
 * specs it was given. AlertController::loadView sorts the actions into display order, keeps that
 * order in order_, and uses it to turn the position back into an index in actions_. selectAction
 * then answers at most once. Titles, styles and enabled flags are copied when the view loads, so
 * actions must be added before that.
 */
#include "platform/ui/feedback/alert_controller.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/controller_views.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kAlertWidth = 270;
constexpr double kAlertPadding = 16;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetMargin = 8;
constexpr double kSheetButtonHeight = 57;
const Color kBackdropColor = Color::black().withAlpha(0.4);
const Color kBoxColor = Color::white();
const Color kActionColor = Color::rgb(0, 122, 255);
const Color kDestructiveColor = Color::rgb(255, 59, 48);

Font buttonFont(AlertActionStyle style) {
  return style == AlertActionStyle::Cancel ? Font::boldSystem(17) : Font::system(17);
}

Color buttonColor(const AlertPanelView::ButtonSpec& spec) {
  // Being disabled outranks the style: a disabled destructive button is gray, not red.
  if (!spec.enabled) return Color::lightGray();
  return spec.style == AlertActionStyle::Destructive ? kDestructiveColor : kActionColor;
}

}  // namespace

std::shared_ptr<AlertAction> AlertAction::create(std::string title, AlertActionStyle style, Handler handler) {
  auto action = std::make_shared<AlertAction>();
  action->title_ = std::move(title);
  action->style_ = style;
  action->handler_ = std::move(handler);
  return action;
}

AlertPanelView::AlertPanelView(Rect windowBounds, bool sheet, std::string title, std::string message,
                               std::vector<ButtonSpec> specs, std::function<void(int)> onButton)
    : View(windowBounds), title_(std::move(title)), message_(std::move(message)) {
  setBackgroundColor(kBackdropColor);
  setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  double W = windowBounds.width();
  double boxWidth = sheet ? W - 2 * kSheetMargin : kAlertWidth;
  double textWidth = boxWidth - 2 * kAlertPadding;
  // The height stays 0 for now because it is known only once the texts and buttons have been
  // stacked; the final frame is set near the end.
  box_ = std::make_shared<View>(Rect{0, 0, boxWidth, 0});
  box_->setBackgroundColor(kBoxColor);
  box_->layer().cornerRadius = sheet ? 13 : 13;
  box_->setClipsToBounds(true);

  // y is the running height of the box. For an alert with just a title 21 high it goes 16, 41 (21
  // plus a gap of 4), then 57 after the bottom padding, and one 44-high row of buttons ends it at
  // 101. With neither text there is no padding and the buttons start at the top edge.
  double y = 0;
  if (!title_.empty() || !message_.empty()) y = kAlertPadding;
  if (!title_.empty()) {
    Font f = sheet ? Font::boldSystem(13) : Font::boldSystem(17);
    // Rounded up so that a fractional text height doesn't leave the label slightly too short.
    double h = std::ceil(text::wrappedHeight(title_, f, textWidth));
    auto l = controller_views::label(title_, f, sheet ? Color::gray() : Color::black(), TextAlignment::Center, 0);
    l->setFrame({kAlertPadding, y, textWidth, h});
    box_->addSubview(l);
    y += h + 4;
  }
  if (!message_.empty()) {
    Font f = Font::system(13);
    double h = std::ceil(text::wrappedHeight(message_, f, textWidth));
    auto l = controller_views::label(message_, f, sheet ? Color::gray() : Color::black(), TextAlignment::Center, 0);
    l->setFrame({kAlertPadding, y, textWidth, h});
    box_->addSubview(l);
    y += h;
  }
  if (!title_.empty() || !message_.empty()) y += kAlertPadding;

  double buttonHeight = sheet ? kSheetButtonHeight : kAlertButtonHeight;
  // Two buttons share a row only in an alert. They are placed at the same y, so the row's height
  // is added once after the loop instead of per button.
  bool sideBySide = !sheet && specs.size() == 2;
  std::shared_ptr<View> cancelBox;
  for (size_t i = 0; i < specs.size(); ++i) {
    auto& spec = specs[i];
    // The position in specs is what onButton receives. Every button goes into buttons_ in this
    // same order, also a sheet's cancel button that sits outside the box.
    int index = static_cast<int>(i);
    auto button = controller_views::textButton(spec.title, buttonFont(spec.style), buttonColor(spec), [onButton, index] {
      if (onButton) onButton(index);
    });
    button->setEnabled(spec.enabled);
    buttons_.push_back(button);
    if (sheet && spec.style == AlertActionStyle::Cancel) {
      // A sheet's cancel button stands in its own box below the others.
      cancelBox = std::make_shared<View>(Rect{0, 0, boxWidth, buttonHeight});
      cancelBox->setBackgroundColor(kBoxColor);
      cancelBox->layer().cornerRadius = 13;
      button->setFrame({0, 0, boxWidth, buttonHeight});
      cancelBox->addSubview(button);
      // Skips the stacking below, so the cancel button adds nothing to the box's height.
      continue;
    }
    if (sideBySide) {
      // In a box 270 wide the buttons start at 0 and 135.
      button->setFrame({i * boxWidth / 2, y, boxWidth / 2, buttonHeight});
    } else {
      button->setFrame({0, y, boxWidth, buttonHeight});
      y += buttonHeight;
    }
    box_->addSubview(button);
  }
  if (sideBySide) y += buttonHeight;

  Rect boxFrame;
  if (sheet) {
    double cancelHeight = cancelBox ? buttonHeight + kSheetMargin : 0;
    // Measured up from the bottom edge. In a window 568 high, two 57-high buttons without texts
    // give y = 114, and a cancel box takes 57 + 8 = 65, so the box starts at 568 - 8 - 65 - 114 =
    // 381 and ends at 495. The cancel box starts at 503, leaving the 8 margin between them.
    boxFrame = {kSheetMargin, windowBounds.height() - kSheetMargin - cancelHeight - y, boxWidth, y};
    if (cancelBox) {
      cancelBox->setFrame({kSheetMargin, windowBounds.height() - kSheetMargin - buttonHeight, boxWidth, buttonHeight});
    }
  } else {
    // Centred both ways: in a window 320 wide the 270-wide box starts at x = 25.
    boxFrame = {(W - boxWidth) / 2, (windowBounds.height() - y) / 2, boxWidth, y};
  }
  box_->setFrame(boxFrame);
  addSubview(box_);
  if (cancelBox) addSubview(cancelBox);
}

// Returns the first button whose text matches exactly, in panel order, or null when none does.
std::shared_ptr<View> AlertPanelView::buttonTitled(const std::string& title) const {
  for (auto& b : buttons_) {
    if (b->textContent() == title) return b;
  }
  return nullptr;
}

// ---- AlertController

std::shared_ptr<AlertController> AlertController::create(std::string title, std::string message,
                                                         AlertControllerStyle style) {
  // The constructor is private, which rules out make_shared here.
  std::shared_ptr<AlertController> alert(new AlertController());
  alert->setTitle(std::move(title));
  alert->message_ = std::move(message);
  alert->style_ = style;
  alert->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
  alert->modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
  return alert;
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  // Null actions are dropped, so the code that walks actions_ can dereference each entry without a
  // check.
  if (action) actions_.push_back(std::move(action));
}

void AlertController::loadView() {
  // Alerts with two actions show the cancel action on the left; otherwise
  // the cancel action comes last.
  order_.clear();
  // Two passes: the other actions first, in the order they were added, then the cancel action.
  // Delete, Cancel in an alert gives order_ {1, 0}; Save, Cancel, Delete gives {0, 2, 1}.
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i]->style() != AlertActionStyle::Cancel) order_.push_back(i);
  }
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i]->style() == AlertActionStyle::Cancel) {
      bool left = style_ == AlertControllerStyle::Alert && actions_.size() == 2;
      order_.insert(left ? order_.begin() : order_.end(), i);
    }
  }
  std::vector<AlertPanelView::ButtonSpec> specs;
  for (size_t i : order_) specs.push_back({actions_[i]->title(), actions_[i]->style(), actions_[i]->enabled});
  // The controller owns the panel and the panel's buttons own this callback, so a strong pointer
  // here would form a cycle. The weak one also guards the raw this, which must not be touched once
  // the controller is gone.
  std::weak_ptr<Responder> weakSelf = weak_from_this();
  panel_ = std::make_shared<AlertPanelView>(Screen::mainScreen().bounds(), style_ == AlertControllerStyle::ActionSheet,
                                            title(), message_, specs, [this, weakSelf](int button) {
                                              if (weakSelf.expired()) return;
                                              if (button >= 0 && static_cast<size_t>(button) < order_.size())
                                                selectAction(order_[static_cast<size_t>(button)]);
                                            });
  setView(panel_);
}

void AlertController::selectAction(size_t index) {
  // chosen_ makes the first accepted tap final. The enabled flag is read from the action itself,
  // so disabling it after the panel was built still blocks the handler.
  if (chosen_ || index >= actions_.size() || !actions_[index]->enabled) return;
  chosen_ = true;
  // Dismissing may release the last outside reference to this controller; keep and the copied
  // action pointer hold both until the handler returns.
  auto keep = sharedFromThis();
  auto action = actions_[index];
  dismissViewController(false);
  if (action->handler()) action->handler()(*action);
}

}  // namespace ui
