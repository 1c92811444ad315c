#pragma once
// The wallet top-up: an amount of at most 1500 yuan, Alipay or WeChat Pay,
// the order made by the server and paid in the kit; the server's answer on
// the order shows over the blurred screen. The pay result is heard from
// building to release, also while another screen covers this one.
#include "core/model/member.h"
#include "core/model/member_info.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/widgets/pay_result_gate.h"
#include "downstairs/wallet/pay_view_parts.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class PayViewController : public BaseViewController, public ui::TextFieldDelegate, public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kTitle = "充值";
  static constexpr const char* kPlaceholder = "单笔充值最高1500元";
  static constexpr const char* kPayTitle = "立即充值";
  static constexpr const char* kNetworkText = "网络繁忙，请稍后重试";
  static constexpr const char* kNoWeChatText = "您没有安装微信客户端";
  static constexpr const char* kNoWeChatPayText = "您的微信客户端不支持微信支付";
  static constexpr int64_t kMaxFen = 150000;

  PayViewController();

  std::string rechargeRemark;
  std::optional<std::string> curTitle;
  std::shared_ptr<Member> member;
  std::shared_ptr<MemberInfo> userInfo;
  int payType = HomeTypeItem::kAlipay;
  std::string orderNo;
  std::shared_ptr<ui::ScrollView> contentView;
  std::shared_ptr<ui::TextField> moneyField;
  std::shared_ptr<ui::Label> memberField;
  std::shared_ptr<ui::View> payMethodView;
  std::shared_ptr<ui::Button> payBtn;
  double viewHight = 0;
  std::shared_ptr<PayStatusView> popView;

  bool iSPayCallback() const { return gate_.isArmed(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void payTypeSelect(HomeTypeItem& item);
  void textFiledEditChanged();
  void CZImmediately();
  void showPayStatusView(bool paySuccess, const std::string& payMoney, const std::string& allMoney);
  void closePopView();

  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;
  void scrollViewWillBeginDragging(ui::ScrollView&) override { endEditing(); }

 private:
  void takeOrder(const platform::Json& data);
  void takePayResult(PayResultGate::Verdict verdict);
  void setPayButtonOn(bool on);

  PayResultGate gate_;
  platform::ObserverToken textObserver_;
  platform::ObserverToken foregroundObserver_;
  std::shared_ptr<ui::GestureRecognizer> tap_;
  std::vector<std::shared_ptr<HomeTypeItem>> items_;
};

}  // namespace nuvrel
