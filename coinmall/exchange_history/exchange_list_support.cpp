/*
 * Gives the exchange lists their non-template helpers: the table's look, the push of the
 * evaluation page, and a listener that unpacks the evaluated order's id from a notification.
 */
#include "coinmall/exchange_history/exchange_list_support.h"

#include "coinmall/evaluation/evaluation_sample_view_controller.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <any>

namespace nuvrel {

void styleExchangeList(ui::TableView& table) {
  table.setBackgroundColor(kGroundGrey);
  table.showsVerticalScrollIndicator = false;
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table.setContentInset({0, 0, 49, 0});
}

void pushEvaluation(ui::ViewController& from, const std::string& exOrderId) {
  auto page = std::make_shared<EvaluationSampleViewController>();
  page->exOrderId = exOrderId;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = from.navigationController()) nav->pushViewController(page, true);
}

platform::ObserverToken observeEvaluations(std::function<void(const std::string& exOrderId)> handler) {
  return platform::NotificationCenter::defaultCenter().observe(
      kKVRExchangeGoodStatusChangedNotification, [handler = std::move(handler)](const platform::Notification& note) {
        // A notification without the id, or with one stored as something other than a std::string,
        // is dropped: any_cast on a pointer returns null where the reference form would throw.
        auto found = note.userInfo.find(kKVRExchangeGoodId);
        if (found == note.userInfo.end()) return;
        if (const auto* id = std::any_cast<std::string>(&found->second)) handler(*id);
      });
}

}  // namespace nuvrel
