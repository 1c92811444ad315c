/*
 * Builds the shared form rows and moves the navigation stack when a registration ends or is left.
 * Both stack functions find the login screen by its type, from the top of the stack down, and each
 * has its own fallback when there is none: going back pops to the root, while finishing drops the
 * top two screens if more than two are there. A screen outside a navigation controller is left as
 * it is.
 */
#include "member/register/register_parts.h"

#include "core/ui/helpers/view_helpers.h"
#include "member/login/login_flow.h"
#include "member/login/login_view_controller.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <algorithm>
#include <optional>

namespace nuvrel::register_parts {

FormRow makeFormRow(ui::Rect frame, const std::string& title, const std::string& placeholder, double fieldRightInset) {
  FormRow r;
  r.row = std::make_shared<ui::View>(frame);
  r.row->setBackgroundColor(ui::Color::white());
  r.title = systemLabel(
      {.text = title, .font = theme::bodyFont(), .colour = kTextDark, .frame = ui::Rect{15, 0, 70, frame.height()}});
  r.row->addSubview(r.title);
  // The field starts where the title's box ends, at 15 + 70 = 85. In a row 320 wide with a right
  // inset of 10 it is 320 - 85 - 10 = 225 wide.
  r.field = std::make_shared<ui::TextField>(ui::Rect{85, 0, frame.width() - 85 - fieldRightInset, frame.height()});
  r.field->placeholder = placeholder;
  r.field->placeholderColor = kHintGrey;
  r.field->font = theme::bodyFont();
  r.row->addSubview(r.field);
  return r;
}

void FormView::myResignFirstResponder() { ui::endEditing(*this, true); }

void FormView::touchesBegan(const ui::Touches& touches, const ui::Event& event) {
  myResignFirstResponder();
  ui::View::touchesBegan(touches, event);
}

void FormView::touchesMoved(const ui::Touches& touches, const ui::Event& event) {
  myResignFirstResponder();
  ui::View::touchesMoved(touches, event);
}

void setUnderlinedTitle(ui::Button& button, const std::string& title, ui::Color color) {
  ui::TextAttributes attributes;
  attributes.foregroundColor = color;
  attributes.underlineStyle = ui::kLineStyleSingle;
  ui::AttributedString text(title);
  text.addAttributes(attributes, {0, text.length()});
  button.setAttributedTitle(text);
  button.setTitle(title);
  button.setTitleColor(color);
}

namespace {

// Index of the topmost login screen in the stack, if any.
std::optional<size_t> loginIndex(const ui::NavigationController::Controllers& stack) {
  // The test compares before it decrements, so the body sees size - 1 down to 0 and an empty stack
  // skips it.
  for (size_t i = stack.size(); i-- > 0;) {
    if (std::dynamic_pointer_cast<LoginViewController>(stack[i])) return i;
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<LoginViewController> loginScreenBelow(const ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  if (!nav) return nullptr;
  const auto& stack = nav->viewControllers();
  auto index = loginIndex(stack);
  return index ? std::dynamic_pointer_cast<LoginViewController>(stack[*index]) : nullptr;
}

void backToLogin(ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  if (!nav) return;
  // Not the root: after an automatic login and a log-out the root is the
  // automatic-login screen, which has no way on.
  if (auto login = loginScreenBelow(screen)) {
    nav->popToViewController(login.get(), true);
  } else {
    nav->popToRootViewController(true);
  }
}

void toMainViewCtl(ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  if (!nav) return;
  // A copy: it is cut here but installed only after the shell is presented, so a failed
  // presentation leaves the real stack untouched. With the login screen at index 1 of four
  // screens, resize(2) keeps the first two.
  auto stack = nav->viewControllers();
  if (auto index = loginIndex(stack)) {
    stack.resize(*index + 1);
  } else if (stack.size() > 2) {
    stack.resize(stack.size() - 2);
  }
  if (!login_flow::presentShell(screen)) return;
  if (stack.empty()) return;
  if (auto login = std::dynamic_pointer_cast<LoginViewController>(stack.back())) login->isRemoveMemberInfo = true;
  nav->setViewControllers(std::move(stack));
}

}  // namespace nuvrel::register_parts
