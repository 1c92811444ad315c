/*
 * Offers a merchant's numbers in a sheet, dials the chosen one and reports the call to the server.
 * On system version 8 and later makeSheet returns an alert controller for the caller to present;
 * below that it shows an action sheet itself and returns null. Either way a choice ends in dial.
 */
#include "shopping/merchant/shop_call_sheet.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/model/weak_self.h"
#include "core/ui/text/string_category.h"
#include "platform/kits/url_opener.h"
#include "platform/store/device_profile.h"

#include <algorithm>

namespace nuvrel {

std::shared_ptr<ui::AlertController> ShopCallSheet::makeSheet(ui::View& view) {
  // Blanks go from phoneArr itself, not from a copy, because clickedButtonAtIndex later uses the
  // button index to look up the number there.
  std::erase_if(phoneArr, [](const std::string& number) { return number.empty(); });
  if (phoneArr.empty()) return nullptr;
  if (platform::DeviceProfile::current().systemMajorVersion() < 8) {
    std::vector<std::string> titles;
    for (const std::string& number : phoneArr) titles.push_back(withoutSpaces(number));
    olderSheet = ui::ActionSheet::create(kTitle, weak_from_this(), kCancel, std::nullopt, titles);
    olderSheet->showInView(view);
    if (auto* panel = olderSheet->panel()) {
      if (auto cancel = std::dynamic_pointer_cast<ui::Button>(panel->buttonTitled(kCancel)))
        cancel->setTitleColor(ui::Color::red());
    }
    return nullptr;
  }
  alertCtl = ui::AlertController::create(kTitle, "", ui::AlertControllerStyle::ActionSheet);
  for (const std::string& number : phoneArr) {
    // The title loses its spaces, but the handler captures its own copy of the number as stored
    // and passes that to dial.
    alertCtl->addAction(ui::AlertAction::create(
        withoutSpaces(number), ui::AlertActionStyle::Default,
        guarded(this, [number](ShopCallSheet& self, ui::AlertAction&) { self.dial(number); })));
  }
  alertCtl->addAction(ui::AlertAction::create(kCancel, ui::AlertActionStyle::Cancel));
  return alertCtl;
}

void ShopCallSheet::dial(const std::string& number) {
  // Created on the first call and kept in a member, so it outlives this method while the request
  // is handled.
  if (!phoneCallWebView) phoneCallWebView = std::make_shared<ui::WebView>(ui::Rect{0, 0, 0, 0});
  ui::URLRequest request;
  request.url = platform::kits::telUrl(number);
  phoneCallWebView->loadRequest(request);
  // Recorded as soon as the request is handed over; whether the call goes through is not known
  // here.
  addPhoneCallRecord();
}

void ShopCallSheet::addPhoneCallRecord() const {
  DataService::call(operation::shopCallReport,
                    {{"memberId", DataService::currentMemberId().value_or("")}, {"shopId", std::to_string(shopId)}},
                    nullptr);
}

void ShopCallSheet::clickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  // The numbers come first, in order; the cancel entry last.
  if (index == sheet.cancelButtonIndex() || index < 0) return;
  if (static_cast<size_t>(index) < phoneArr.size()) dial(phoneArr[static_cast<size_t>(index)]);
}

}  // namespace nuvrel
