#pragma once
// The gesture pattern for opening a cabinet, in two modes. Verify mode checks
// each pattern against the one its owner supplies, with five tries; set mode
// asks for a new pattern of at least four dots twice and hands it to the
// owner when both agree. The pattern is only held while the pad is shown;
// keeping it is the owner's business.
//
//   auto tool = std::make_shared<GesturePasswordTool>(frame);
//   tool->delegate = owner;                       // resultSuccess / resultFail
//   tool->setSavePwdSuccess([](const std::string& pattern) { ... });
//   screen->addSubview(tool);
//   tool->resetViewByPwd(stored);                 // empty: set mode
#include "lucky/older/gesture_password_view.h"
#include "lucky/older/tentacle_view.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class GesturePasswordToolDelegate {
 public:
  virtual ~GesturePasswordToolDelegate() = default;
  virtual void resultSuccess() = 0;
  virtual void resultFail() = 0;
};

class GesturePasswordTool : public ui::View,
                            public VerificationDelegate,
                            public ResetDelegate,
                            public GesturePasswordDelegate {
 public:
  static constexpr int kTries = 5;
  static constexpr const char* kVerifyPrompt = "请绘制手势图案开柜";
  static constexpr const char* kSetPrompt = "请绘制手势图案，此图案将是您的App取件图案";
  static constexpr const char* kRight = "输入正确";
  static constexpr const char* kWrongFormat = "密码错误，还可输入%ld次";
  static constexpr const char* kAgain = "请再次输入解锁图案";
  static constexpr const char* kTooShort = "请至少连接4个点";
  static constexpr const char* kMismatch = "与上一次输入不一致，请重新设置";

  using PatternBlock = std::function<void(const std::string& pattern)>;

  explicit GesturePasswordTool(ui::Rect frame);

  std::string password;
  long failCount = 0;
  std::weak_ptr<GesturePasswordToolDelegate> delegate;
  std::shared_ptr<GesturePasswordView> gesturePasswordView;

  // Verify mode against `pwd`; set mode when it is empty.
  void resetViewByPwd(const std::string& pwd);
  void setSavePwdSuccess(PatternBlock block) { savePwdSuccess_ = std::move(block); }
  // Kept for the owner; no step of either mode runs it.
  void setCheckPwdSUccess(PatternBlock block) { checkPwdSuccess_ = std::move(block); }

  bool verification(const std::string& result) override;
  bool resetPassword(const std::string& result) override;
  void forget() override {}
  void change() override {}

  // The text "密码错误，还可输入<n>次".
  static std::string triesLeftText(long left);

 private:
  void verify();
  void reset();
  std::shared_ptr<GesturePasswordView> addPad();

  PatternBlock savePwdSuccess_;
  PatternBlock checkPwdSuccess_;
  std::string previousString_;
};

}  // namespace nuvrel
