#pragma once
// The older alert kinds, answered by button index through a delegate:
// AlertView (the cancel button is index 0 when there is one, the other
// buttons follow in order) and ActionSheet (the destructive button first,
// then the others, the cancel button last). Each shows its panel over the
// key window and stays alive while it shows. A tap tells the delegate
// clickedButtonAtIndex, then dismisses (willDismiss, didDismiss).
#include "platform/ui/feedback/alert_controller.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class AlertView;
class ActionSheet;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alert, int index) {}
  virtual void willDismissWithButtonIndex(AlertView& alert, int index) {}
  virtual void didDismissWithButtonIndex(AlertView& alert, int index) {}
};

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& sheet, int index) {}
  virtual void willDismissWithButtonIndex(ActionSheet& sheet, int index) {}
  virtual void didDismissWithButtonIndex(ActionSheet& sheet, int index) {}
};

// What the two older kinds share: buttons by index, showing and dismissing.
class IndexedAlert : public std::enable_shared_from_this<IndexedAlert> {
 public:
  virtual ~IndexedAlert();

  const std::string& title() const { return title_; }
  int addButtonWithTitle(std::string title);
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  bool isVisible() const { return panel_ != nullptr; }
  int tag = 0;

  // Closes without a click (the delegate hears willDismiss and didDismiss).
  void dismissWithClickedButtonIndex(int index, bool animated);
  // What a tap on a button does.
  void clickButton(int index);
  AlertPanelView* panel() const { return panel_.get(); }

  // The alerts showing now, oldest first.
  static std::vector<std::shared_ptr<IndexedAlert>> visibleAlerts();
  // Takes every showing alert down without telling anyone (between tests).
  static void forgetAll();

 protected:
  IndexedAlert(std::string title, std::string message) : title_(std::move(title)), message_(std::move(message)) {}
  void showOn(View& host, bool sheet);
  virtual void tellClicked(int index) = 0;
  virtual void tellWillDismiss(int index) = 0;
  virtual void tellDidDismiss(int index) = 0;
  virtual AlertActionStyle styleOf(int index) const;

  std::string title_;
  std::string message_;
  std::vector<std::string> titles_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  // Panel button order -> button index.
  std::vector<int> order_;

 private:
  std::shared_ptr<AlertPanelView> panel_;
};

class AlertView : public IndexedAlert {
 public:
  // Make it with create (it lives in a shared_ptr while it shows).
  static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles = {});
  const std::string& message() const { return message_; }
  std::weak_ptr<AlertViewDelegate> delegate;
  // Shows the alert over the key window (nothing without one).
  void show();

 protected:
  using IndexedAlert::IndexedAlert;
  void tellClicked(int index) override;
  void tellWillDismiss(int index) override;
  void tellDidDismiss(int index) override;
};

class ActionSheet : public IndexedAlert {
 public:
  static std::shared_ptr<ActionSheet> create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::optional<std::string> destructiveButtonTitle,
                                             std::vector<std::string> otherButtonTitles = {});
  int destructiveButtonIndex() const { return destructiveIndex_; }
  std::weak_ptr<ActionSheetDelegate> delegate;
  // Shows the sheet over the window of `view` (the key window when it has none).
  void showInView(View& view);

 protected:
  using IndexedAlert::IndexedAlert;
  void tellClicked(int index) override;
  void tellWillDismiss(int index) override;
  void tellDidDismiss(int index) override;
};

}  // namespace ui
