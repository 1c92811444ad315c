#pragma once
// What the two registration flows share: plain form rows, the steps' content
// views, the underlined refresh title, and the end of a registration (the tab
// shell presented over the login stack cut back to the login screen).
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"

#include <cstddef>
#include <memory>
#include <string>

namespace nuvrel {

class LoginViewController;

namespace register_parts {

// The shortest password the registration accepts, in UTF-16 units.
inline constexpr size_t kPasswordMinLength = 6;

// A white row across `width` with a title on the left and a field after it.
struct FormRow {
  std::shared_ptr<ui::View> row;
  std::shared_ptr<ui::Label> title;
  std::shared_ptr<ui::TextField> field;
};
FormRow makeFormRow(ui::Rect frame, const std::string& title, const std::string& placeholder, double fieldRightInset);

// A registration step's content view: a touch or a drag on it ends the
// editing of its fields.
class FormView : public ui::View, public ui::TextFieldDelegate {
 public:
  void myResignFirstResponder();
  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;
  void touchesMoved(const ui::Touches& touches, const ui::Event& event) override;

 protected:
  explicit FormView(ui::Rect frame) : ui::View(frame) {}
};

// The title underlined over its whole length, in `color`.
void setUnderlinedTitle(ui::Button& button, const std::string& title, ui::Color color);

// The login screen nearest the top of the stack, below `screen`.
std::shared_ptr<LoginViewController> loginScreenBelow(const ui::ViewController& screen);

// Back to the login screen under the registration screens (the stack's root
// when there is none), animated.
void backToLogin(ui::ViewController& screen);

// After a registration and its login: cuts the stack back to the login
// screen, presents a filled tab shell from `screen` with a flip, and lets
// the login screen keep the session when it shows again.
void toMainViewCtl(ui::ViewController& screen);

}  // namespace register_parts
}  // namespace nuvrel
