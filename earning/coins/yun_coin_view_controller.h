#pragma once
// "我的云币": the member's coin total in the head, with the coin rules page,
// and the member's coin records below, ten to a page
// (operation::coinRecords). The total and the rules address come once per
// visit (operation::coinTotal).
#include "core/net/reply.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/helpers/theme.h"
#include "earning/coins/score_record_pages.h"
#include "earning/coins/yun_bi_head_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class YunCoinViewController : public BaseViewController, public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "我的云币";
  static constexpr const char* kSummaryBusy = "网络繁忙，请稍后重试";
  static constexpr const char* kNoRuleUrl = "未获取规则连接";

  std::shared_ptr<BaseTableView> tableView;
  std::shared_ptr<YunBiHeadView> headView;
  ScoreRecordPages records;
  std::string ruleUrl;
  std::string totalScore;

  YunCoinViewController();
  void viewDidLoad() override;
  // The blue bar with a white title.
  BarLook barLook() const override { return {.tint = kAccentBlue, .title = ui::Color::white()}; }

  void requestYunBi();
  void loadYunCardAndRuleUrlData(const Reply<>& reply);
  void refreshHeadView();
  void goToYunCardRuleUrl();

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;
};

}  // namespace nuvrel
