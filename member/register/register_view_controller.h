#pragma once
// The earlier registration flow, first screen: number, image captcha, SMS code
// (operation::sendSmsCode, "register"), community and agreement on one screen;
// "下一步" opens SetPwdViewController for the password. It reads the raw replies
// itself. Nothing in the app opens it; the login screen opens the newer flow.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/form/captcha_loader.h"
#include "core/ui/form/sms_countdown.h"
#include "member/address/address_pickers.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class RegisterViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr size_t kPhoneMaxLength = 13;  // eleven digits and two spaces
  static constexpr size_t kCodeMaxLength = 6;
  static ui::Color lineColor() { return kHintGrey; }
  static ui::Color blueColor() { return kAccentBlue; }

  RegisterViewController();
  ~RegisterViewController() override;

  void viewDidLoad() override;
  void initView();
  void textFiledEditChanged(const platform::Notification& notification);
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;
  void nextStep();
  void licentAction();
  void agreeAction();
  void getCodeBtnAction();
  void sendSmsFinish(const Reply<>& reply);
  void proSelAction();
  void proChgAction();
  void cityChgAction();
  void dictrictChgAction();
  void areaChgAction();
  void updateAddr(const AddressResult& result);
  void getimgcode();
  // Alpha 1 and enabled, or alpha 0.4 and disabled.
  static void setButtonenEnbled(ui::Button& button, bool enabled);

  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextField> imgCodeField;
  std::shared_ptr<ui::TextField> codeField;
  std::shared_ptr<ui::ImageView> imgCkeckView;
  std::shared_ptr<ui::Button> updateImgCodeBtn;
  std::shared_ptr<ui::Button> getCodeBtn;
  std::shared_ptr<ui::Button> searchBtn;
  std::shared_ptr<ui::Button> provinceBtn;
  std::shared_ptr<ui::Button> cityBtn;
  std::shared_ptr<ui::Button> districeBtn;
  std::shared_ptr<ui::Button> areaBtn;
  std::shared_ptr<ui::Button> licentCheckBtn;
  std::shared_ptr<ui::View> phoneBg;
  std::shared_ptr<ui::View> codeBg;
  std::shared_ptr<ui::View> imgCkectFieldSuperView;
  std::shared_ptr<ui::Label> contentView;

  std::shared_ptr<ui::BarButtonItem> rightBtn;
  // The chosen community's id; nothing before the first choice.
  std::optional<std::string> areaId;
  const std::optional<std::string>& imgCodeId() const { return captcha_.captchaId(); }
  const SmsCountdown& countdown() const { return countdown_; }

 private:
  void openPicker(std::shared_ptr<AddressPickerViewController> picker, int status, const platform::Value& parent);
  void updatePhoneState();
  void updateImgCodeState();
  void updateCodeState();

  CaptchaLoader captcha_;
  SmsCountdown countdown_;
  platform::ObserverToken textObserver_;
};

}  // namespace nuvrel
