#pragma once
// The top-up screen's parts: the pay-way button, the result overlay and
// the rule that keeps the amount a plain yuan amount.
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

// A pay way: its picture for each state and its caption.
class HomeTypeItem : public ui::Button {
 public:
  static constexpr int kAlipay = 5;
  static constexpr int kWeChat = 6;

  explicit HomeTypeItem(ui::Rect frame);
  int payType() const { return payType_; }
  void setPayType(int payType);
  const std::shared_ptr<ui::Label>& captionLabel() const { return caption_; }
  void layoutSubviews() override;

 private:
  int payType_ = 0;
  std::shared_ptr<ui::Label> caption_;
};

// The top-up's result over the blurred screen: success with the amount, or
// failure, and the balance.
class PayStatusView : public ui::View {
 public:
  static constexpr const char* kSuccessFormat = "充值成功%@!";
  static constexpr const char* kFailureText = "由于网络或其他原因，\n充值失败";
  static constexpr const char* kBalanceCaption = "账户余额";

  explicit PayStatusView(ui::Rect frame) : ui::View(frame) {}

  ui::ImagePtr bgImg;
  std::string payMoney;
  std::string myMoney;
  bool paySuccess = false;

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> balanceLabel;
  std::shared_ptr<ui::ImageView> statusIcon;

  // Lays the overlay out from the fields.
  void refreshubViews();
};

// Whether an edit of the amount text `text` (replacing `range` by
// `replacement`) is taken. When the text is just "0" and a digit comes, the
// field shows that digit instead and the edit itself is refused:
// `replaceWith` then holds the field's new text.
bool amountEditAllowed(const std::string& text, ui::TextRange range, const std::string& replacement,
                       std::optional<std::string>* replaceWith);

}  // namespace nuvrel
