/*
 * Judges each finished pattern, either against a given password or against the user's own first
 * entry. resetViewByPwd picks the mode, puts up a new pad and makes the tool its delegate, so it
 * must run before verification or resetPassword, which both write to that pad's prompt. The
 * failure count and the first entry live in the tool, not in the pad.
 */
#include "lucky/older/gesture_password_tool.h"

#include "core/model/weak_self.h"
#include "lucky/older/gesture_password_button.h"

#include <algorithm>
#include <cstdio>

namespace nuvrel {

GesturePasswordTool::GesturePasswordTool(ui::Rect frame) : ui::View(frame) {}

std::string GesturePasswordTool::triesLeftText(long left) {
  char text[64];
  // The text takes 30 bytes in UTF-8 and a long at most 20 more, so 64 hold it with its
  // terminator.
  std::snprintf(text, sizeof text, kWrongFormat, left);
  return text;
}

void GesturePasswordTool::resetViewByPwd(const std::string& pwd) {
  password = pwd;
  if (!password.empty()) verify();
  else reset();
}

std::shared_ptr<GesturePasswordView> GesturePasswordTool::addPad() {
  auto pad = std::make_shared<GesturePasswordView>(frame());
  // Weak pointers to the pad and the tool are taken here, so both must already be held by shared
  // pointers; the tool's constructor could not do this.
  pad->connect();
  pad->gesturePasswordDelegate = weakFrom(this);
  addSubview(pad);
  gesturePasswordView = pad;
  return pad;
}

void GesturePasswordTool::verify() {
  // An earlier pad stays underneath.
  auto pad = addPad();
  pad->tentacleView->rerificationDelegate = weakFrom(this);
  pad->tentacleView->style = 1;
  pad->state->setText(failCount == kTries ? "" : kVerifyPrompt);
}

void GesturePasswordTool::reset() {
  if (gesturePasswordView) gesturePasswordView->removeFromSuperview();
  auto pad = addPad();
  pad->tentacleView->resetDelegate = weakFrom(this);
  pad->tentacleView->style = 2;
  pad->state->setText(kSetPrompt);
}

bool GesturePasswordTool::verification(const std::string& result) {
  auto& prompt = *gesturePasswordView->state;
  // Once the five tries are used up no pattern opens, the right one neither.
  if (result == password && failCount < kTries) {
    prompt.setTextColor(gesture_colors::kPrompt);
    prompt.setText(kRight);
    if (auto d = delegate.lock()) d->resultSuccess();
    return true;
  }
  prompt.setTextColor(gesture_colors::kPromptWrong);
  // Counted before the text is made, so the first wrong pattern shows 4 tries left.
  ++failCount;
  // Past the fifth the text stays at no tries left (the touch-down replaced it).
  prompt.setText(triesLeftText(std::max(0L, kTries - failCount)));
  if (failCount == kTries) gesturePasswordView->tentacleView->enterArgin();
  if (auto d = delegate.lock()) d->resultFail();
  return false;
}

bool GesturePasswordTool::resetPassword(const std::string& result) {
  auto& prompt = *gesturePasswordView->state;
  // An empty string marks the first entry; a stored one has at least four digits, one per dot.
  if (previousString_.empty()) {
    if (result.size() > 3) {
      previousString_ = result;
      gesturePasswordView->tentacleView->enterArgin();
      prompt.setTextColor(gesture_colors::kPrompt);
      prompt.setText(kAgain);
      return true;
    }
    prompt.setTextColor(gesture_colors::kPromptWrong);
    prompt.setText(kTooShort);
    return false;
  }
  if (result == previousString_) {
    prompt.setTextColor(gesture_colors::kLit);
    prompt.setText("");
    // Input stops before the owner's block runs.
    setUserInteractionEnabled(false);
    if (savePwdSuccess_) savePwdSuccess_(result);
    return true;
  }
  previousString_.clear();
  prompt.setTextColor(gesture_colors::kPromptWrong);
  prompt.setText(kMismatch);
  return false;
}

}  // namespace nuvrel
