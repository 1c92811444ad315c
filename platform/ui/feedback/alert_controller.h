#pragma once
// Alerts and action sheets. AlertController is the newer kind: a screen
// presented over the current one (which stays in sight) with styled actions;
// a tap on an action dismisses the alert and then runs the action's handler.
// AlertPanelView is the full-window view every alert kind shows: a dimmed
// backdrop holding a box with the title, the message and one button per action.
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { ActionSheet, Alert };

class AlertAction {
 public:
  using Handler = std::function<void(AlertAction&)>;
  static std::shared_ptr<AlertAction> create(std::string title, AlertActionStyle style, Handler handler = {});

  const std::string& title() const { return title_; }
  AlertActionStyle style() const { return style_; }
  const Handler& handler() const { return handler_; }
  bool enabled = true;

 private:
  std::string title_;
  AlertActionStyle style_ = AlertActionStyle::Default;
  Handler handler_;
};

// The backdrop and box of an alert or a sheet.
class AlertPanelView : public View {
 public:
  struct ButtonSpec {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    bool enabled = true;
  };
  // `onButton` gets the index of the tapped button in `buttons`.
  AlertPanelView(Rect windowBounds, bool sheet, std::string title, std::string message,
                 std::vector<ButtonSpec> buttons, std::function<void(int)> onButton);

  const std::string& titleText() const { return title_; }
  const std::string& messageText() const { return message_; }
  // The box holding the texts and the buttons.
  std::shared_ptr<View> box() const { return box_; }
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
  std::shared_ptr<View> buttonTitled(const std::string& title) const;

 private:
  std::string title_;
  std::string message_;
  std::shared_ptr<View> box_;
  std::vector<std::shared_ptr<Button>> buttons_;
};

class AlertController : public ViewController {
 public:
  static std::shared_ptr<AlertController> create(std::string title, std::string message,
                                                 AlertControllerStyle style = AlertControllerStyle::Alert);

  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  AlertControllerStyle preferredStyle() const { return style_; }
  void addAction(std::shared_ptr<AlertAction> action);
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }

  // What a tap on an action's button does: dismiss, then run the handler.
  void selectAction(size_t index);
  AlertPanelView* panel() const { return panel_.get(); }

  void loadView() override;

 private:
  AlertController() = default;
  std::string message_;
  AlertControllerStyle style_ = AlertControllerStyle::Alert;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::shared_ptr<AlertPanelView> panel_;
  // Button order on the panel -> index in actions_.
  std::vector<size_t> order_;
  bool chosen_ = false;
};

}  // namespace ui
