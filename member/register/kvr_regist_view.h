#pragma once
// The content of the registration's first step: mobile number, image
// captcha with its refresh button, optional invitation code, the agreement
// box with its link, and the commit button, which takes touches only with a
// number, a captcha text and the box ticked. The screen answers the
// callbacks.
#include "core/ui/helpers/theme.h"
#include "member/register/register_parts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class KVRRegistView : public register_parts::FormView {
 public:
  static constexpr size_t kPhoneMaxLength = 11;
  static constexpr size_t kInvitationMaxLength = 8;
  static ui::Color commitOnColor() { return kAccentOrange; }
  static ui::Color commitOffColor() { return kBorderGrey; }

  // Builds the view and wires it, as when it wakes from its layout.
  static std::shared_ptr<KVRRegistView> create(ui::Rect frame);

  std::shared_ptr<ui::TextField> phoneLabel;
  std::shared_ptr<ui::Button> updateCaptchaBtn;
  std::shared_ptr<ui::TextField> captchLabel;
  std::shared_ptr<ui::TextField> invitationLabel;
  std::shared_ptr<ui::Button> selectRuleBtn;
  std::shared_ptr<ui::Button> goRuleBtn;
  std::shared_ptr<ui::Button> commitBtn;
  std::shared_ptr<ui::ImageView> captchImgView;

  std::function<void()> licentBlock;
  std::function<void()> getCaptchImg;
  // (captcha text, mobile number, invitation code)
  std::function<void(const std::string&, const std::string&, const std::string&)> commitBlock;

  void clickRuleAction();
  void updateCaptchaClick();
  void licentClick();
  void commitClick();
  // The picture at `url` (relative to the API base); the empty text clears it.
  void loadCaptchImg(const std::string& url);
  void valueChanged();
  void setCommitEnabled(bool enabled);

  void textFieldDidBeginEditing(ui::TextField& textField) override;
  void textFieldDidEndEditing(ui::TextField& textField) override;
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

 private:
  explicit KVRRegistView(ui::Rect frame);
  void build();
  bool isSmallPhone() const;
};

}  // namespace nuvrel
