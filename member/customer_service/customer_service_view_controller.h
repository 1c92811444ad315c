#pragma once
// "我的客服": the operator's help texts (operation::customerHelp, kept in the
// reply cache) and the hotline, dialled after the member picks the number in
// a sheet. Every call tap is reported as the action "951".
#include "core/ui/controllers/base_view_controller.h"
#include "member/customer_service/customer_help.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"

#include <memory>

namespace nuvrel {

class CustomerServiceViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "我的客服";
  static constexpr const char* kNetworkBusy = "网络有点忙,请稍后重试";
  static constexpr const char* kNoNumber = "没有获取到号码。请稍后重试";
  static constexpr const char* kCallTitle = "拨打电话";
  static constexpr const char* kCallAction = "951";

  std::shared_ptr<ui::ScrollView> contentView;
  std::shared_ptr<ui::AlertController> alertCtl;
  std::shared_ptr<ui::Label> middleTitle;
  std::shared_ptr<ui::Button> phoneButton;
  std::shared_ptr<ui::Label> wxTitle;
  std::shared_ptr<ui::Label> wxHelpTitle;
  std::shared_ptr<ui::Label> joinContentTitle;
  std::shared_ptr<ui::Label> bigCustomContentTitle;
  std::shared_ptr<CustomerHelp> helpInfo;
  bool isLoadSuccess = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadHelpData();
  void insertDataToView(std::shared_ptr<CustomerHelp> info);
  void initContentView();
  void clickPhone();

 private:
  // Dials `tel` when it holds a number.
  void dial();
};

}  // namespace nuvrel
