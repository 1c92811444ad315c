#pragma once
// Calling a merchant, as both the merchant row and the detail do it: a sheet
// "拨打电话" with each number without blanks and "取消"; a chosen number is
// loaded as "tel:" in an off-screen web view (only digits, "+", "-" and ","
// reach the dialler) and the call is reported to the server. Below system
// version 8 the older action sheet shows instead.
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/web/web_view.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class ShopCallSheet : public ui::ActionSheetDelegate, public std::enable_shared_from_this<ShopCallSheet> {
 public:
  static constexpr const char* kTitle = "拨打电话";
  static constexpr const char* kCancel = "取消";

  // The merchant's id and numbers.
  int64_t shopId = 0;
  std::vector<std::string> phoneArr;
  // Made on first use, never shown.
  std::shared_ptr<ui::WebView> phoneCallWebView;
  // The sheet built last.
  std::shared_ptr<ui::AlertController> alertCtl;
  std::shared_ptr<ui::ActionSheet> olderSheet;

  // Drops empty numbers; none left gives nullptr. From system version 8 on
  // the sheet to present; before it the older sheet is shown from `view`
  // at once and nullptr comes back.
  std::shared_ptr<ui::AlertController> makeSheet(ui::View& view);
  // Dials the number as listed and reports the call.
  void dial(const std::string& number);
  // The call report (operation::shopCallReport); its reply is not read.
  void addPhoneCallRecord() const;

  void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
};

}  // namespace nuvrel
