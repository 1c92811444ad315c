#pragma once
// The earlier registration flow, second screen ("设置密码"): the password and its
// repetition; "确定" stands in the bar only while the password is 6 to 18
// letters or digits and the repetition equals it. The registration
// (operation::registerMember, over HTTPS) carries the SMS code typed on the
// first screen; then the new member logs in, the communities load and the tab
// shell is presented.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class SetPwdViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr size_t kPasswordMaxLength = 18;

  SetPwdViewController();
  ~SetPwdViewController() override;

  // The number (digits only), the community and the SMS code from the first screen.
  std::string phoneStr;
  std::string areaId;
  std::string checkCode;

  void viewDidLoad() override;
  void initView();
  void textFiledEditChanged(const platform::Notification& notification);
  bool validatePwd() const;
  bool textFieldShouldReturn(ui::TextField& textField) override;
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;
  void setPwd();
  void loadData(const Reply<>& reply);

  std::shared_ptr<ui::TextField> passwdField;
  std::shared_ptr<ui::TextField> rePasswdField;
  std::shared_ptr<ui::View> pwdBg;
  std::shared_ptr<ui::View> rePwdBg;
  std::shared_ptr<ui::Label> passErr;
  std::shared_ptr<ui::Label> rePassErr;
  std::shared_ptr<ui::BarButtonItem> rightBtn;

 private:
  void updatePasswordState();
  void updateRepeatState();
  void updateRightItem();

  platform::ObserverToken textObserver_;
};

}  // namespace nuvrel
