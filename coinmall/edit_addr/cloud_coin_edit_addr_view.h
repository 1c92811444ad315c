#pragma once
// The delivery-contact form: name, phone and a growing address box on a
// bouncing scroll area, with "保存" under them. It edits its own record and
// hands it to `saveBlock` when the member taps "保存" with all three filled.
#include "core/ui/helpers/theme.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"
#include "services/member/member_contact_info.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class CloudCoinEditAddrView : public ui::View,
                              public ui::TextFieldDelegate,
                              public ui::TextViewDelegate,
                              public ui::GestureRecognizerDelegate {
 public:
  // Tags of the form's elements.
  static constexpr int kNameTag = 100;
  static constexpr int kPhoneTag = 200;
  static constexpr int kAddressTag = 300;
  static constexpr int kAddressPlaceholderTag = 888;
  static constexpr int kAddressLineTag = 999;
  static constexpr int kClosingLineTag = 1000;
  static constexpr int kFillTag = 1001;
  static constexpr int kBandTag = 1002;

  static constexpr size_t kNameLimit = 15;  // typing stops one past it
  static constexpr size_t kAddressLimit = 200;
  static constexpr double kRowHeight = 50;
  static constexpr double kTop = 20;
  // Keyboard avoidance: the box's bottom must stay this far above the
  // visible area's bottom, else the form moves up.
  static constexpr double kKeyboardRoom = 260;
  static constexpr const char* kSaveTitle = "保存";
  static ui::Color saveEnabledColor() { return kActionOrange; }
  static ui::Color saveDisabledColor() { return kPageGrey; }

  // Makes the form (its delegates need it owned by a shared_ptr).
  static std::shared_ptr<CloudCoinEditAddrView> create(ui::Rect frame);
  explicit CloudCoinEditAddrView(ui::Rect frame);

  // The record the form edits; it fills the inputs when laid out.
  std::shared_ptr<MemberContactInfo> contactInfo;
  std::function<void(std::shared_ptr<MemberContactInfo>)> saveBlock;

  // Builds the rows from `contactInfo` (a new empty record when none).
  void layoutForm();
  bool isLaidOut() const { return laidOut_; }
  // Touchable and orange exactly while the three inputs are non-empty.
  void updateSaveButton();

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scroll_; }
  const std::shared_ptr<ui::TextField>& nameField() const { return name_; }
  const std::shared_ptr<ui::TextField>& phoneField() const { return phone_; }
  const std::shared_ptr<ui::TextView>& addressView() const { return address_; }
  const std::shared_ptr<ui::Button>& saveButton() const { return save_; }

  // ---- delegates
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;
  void textFieldDidBeginEditing(ui::TextField& textField) override { updateSaveButton(); }
  void textFieldDidEndEditing(ui::TextField& textField) override { updateSaveButton(); }
  bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
  void textViewDidBeginEditing(ui::TextView& textView) override;
  void textViewDidEndEditing(ui::TextView& textView) override;
  void textViewDidChange(ui::TextView& textView) override;
  void scrollViewWillBeginDecelerating(ui::ScrollView& scrollView) override;
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

 private:
  void saveTapped();
  // Places the lines, fill, band and button below the address box again and
  // recomputes the content height.
  void placeBelowAddress();
  void fitAddressBox();
  void avoidKeyboard();
  void addressChanged();

  bool laidOut_ = false;
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::TextField> name_;
  std::shared_ptr<ui::TextField> phone_;
  std::shared_ptr<ui::TextView> address_;
  std::shared_ptr<ui::TextField> addressPlaceholder_;
  std::shared_ptr<ui::View> addressLine_;
  std::shared_ptr<ui::View> closingLine_;
  std::shared_ptr<ui::View> fill_;
  std::shared_ptr<ui::View> band_;
  std::shared_ptr<ui::Button> save_;
  std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

}  // namespace nuvrel
