#pragma once
// The pop-ups of the daily and the retroactive sign-in, each from the
// builder of its name, 300 x 240, rounded, with round buttons. Texts whose
// days or chances are coloured take the sign-in accent 0xEB7C61.
#include "core/ui/feedback/dialog.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "services/earning/sign_in_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

inline constexpr uint32_t kSignAccentHex = 0xEB7C61;
inline constexpr double kSignDialogWidth = 300;
inline constexpr double kSignDialogHeight = 240;

// `format` with "%@" replaced by `value`, `value` coloured in the sign-in
// accent (counted in UTF-16 units, as the label counts).
ui::AttributedString signAccentedText(const std::string& format, const std::string& value, const ui::Font& font);

class SignInSuccessDialog : public Dialog {
 public:
  static constexpr const char* kNibName = "SignInSuccessDialog";
  static std::shared_ptr<SignInSuccessDialog> load();

  std::weak_ptr<ui::Label> feachNumLabel;
  std::weak_ptr<ui::Button> okButton;

  const std::string& feachNum() const { return feachNum_; }
  void setFeachNum(std::string feachNum);
  void okButtonClicked();
  void awakeFromNib() override;

 private:
  std::string feachNum_;
};

class RetroactiveDialog : public ui::View {
 public:
  static constexpr const char* kNibName = "RetroactiveDialog";
  static std::shared_ptr<RetroactiveDialog> load();

  std::function<void()> retroactiveSuccessBlock;
  std::weak_ptr<ui::Label> latestSignDayLabel;
  std::weak_ptr<ui::Label> consecutiveSignDaysLabel;
  std::weak_ptr<ui::Label> retroactiveChanceNumLabel;
  std::weak_ptr<ui::Button> recroactiveButton;
  std::weak_ptr<ui::Button> cancelButton;

  const std::shared_ptr<RetroactiveInfo>& retroactiveInfo() const { return retroactiveInfo_; }
  void setRetroactiveInfo(std::shared_ptr<RetroactiveInfo> info);
  // The retroactive sign-in itself; a success shows the success dialog over
  // this one.
  void onRecroactiveButtonClicked();
  void onCancelButtonClicked();
  void awakeFromNib() override;

 private:
  std::shared_ptr<RetroactiveInfo> retroactiveInfo_;
};

class RetroactiveNoChanceDialog : public ui::View {
 public:
  static constexpr const char* kNibName = "RetroactiveNoChanceDialog";
  static std::shared_ptr<RetroactiveNoChanceDialog> load();

  std::weak_ptr<ui::Label> latestSignDayLabel;
  std::weak_ptr<ui::Button> okButton;

  void setLatestSignDay(std::string latestSignDay);
  void okButtonClicked();
  void awakeFromNib() override;
};

class RetroactiveSuccessDialog : public Dialog {
 public:
  static constexpr const char* kNibName = "RetroactiveSuccessDialog";
  static std::shared_ptr<RetroactiveSuccessDialog> load();

  std::weak_ptr<ui::Label> consecutiveSignDaysLabel;
  std::weak_ptr<ui::Button> okButton;

  void setConsecutiveSignDays(std::string days);
  void okButtonClicked();
  void awakeFromNib() override;
};

}  // namespace nuvrel
