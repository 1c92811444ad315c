#pragma once
// The password change ("修改密码") of a logged-in member: the old password, the
// new one and its repetition in framed rows whose frames and error lines
// follow each entry. "完成" stands in the bar only while the new password is 6
// to 18 letters or digits and the repetition equals it; it sends
// operation::changePassword over HTTPS with both passwords upper-cased. A
// success keeps the new password for the automatic and daily logins and pops
// back half a second after its toast.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/model/member_info.h"
#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class ChgPwdViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr size_t kPasswordMaxLength = 18;

  ChgPwdViewController();
  ~ChgPwdViewController() override;

  void viewDidLoad() override;
  void initView();
  void initData();
  // The action of "完成".
  void savePasswd();
  // The successful reply of the password change.
  void loadData(const Reply<>& reply);
  // Pops this screen, animated.
  void renderToMe();
  // The new password passes validatePwd and the repetition equals it exactly.
  bool validatePwd() const;

  void textFiledEditChanged(const platform::Notification& notification);
  bool textFieldShouldReturn(ui::TextField& textField) override;
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

  std::shared_ptr<ui::BarButtonItem> rightBtn;
  std::shared_ptr<MemberInfo> memberInfo;
  std::string password;  // kept from the design; nothing reads it

  // The views (laid out by the screen itself).
  std::shared_ptr<ui::TextField> pwdOld;
  std::shared_ptr<ui::TextField> pwdNew;
  std::shared_ptr<ui::TextField> pwdReNew;
  std::shared_ptr<ui::Label> pwdOldTitle;
  std::shared_ptr<ui::Label> pwdNewTitle;
  std::shared_ptr<ui::Label> pwdReNewTitle;
  std::shared_ptr<ui::View> pwdOldBg;
  std::shared_ptr<ui::View> pwdNewBg;
  std::shared_ptr<ui::View> pwdReNewBg;
  std::shared_ptr<ui::Label> pwdOldErr;
  std::shared_ptr<ui::Label> pwdNewErr;
  std::shared_ptr<ui::Label> pwdReNewErr;

 private:
  void updateField(const ui::TextField& field);
  void updateRightButton();

  platform::ObserverToken textObserver_;
  platform::TimerHandle popTimer_;
};

}  // namespace nuvrel
