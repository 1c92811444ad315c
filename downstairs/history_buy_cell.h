#pragma once
// A row of the buy history: the pick-up code (or "已领取"), the time, the
// cabinet's place, and the good's picture, name and paid amount.
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <memory>

namespace nuvrel {

class HistoryBuyCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "HistoryBuyCell";
  static constexpr const char* kCodeTitle = "提取码:";
  static constexpr const char* kCollectedTitle = "已领取";
  static constexpr const char* kPriceCaption = "实付:";

  HistoryBuyCell();
  static std::shared_ptr<HistoryBuyCell> historyBuyCellWithTableView(ui::TableView& tableView);

  std::shared_ptr<ui::Label> topLabel;
  std::shared_ptr<ui::Label> extractionCodeLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> addressLabel;
  std::shared_ptr<ui::ImageView> goodIconView;
  std::shared_ptr<ui::Label> goodNameLabel;
  std::shared_ptr<ui::Label> goodPriceLabel;
  std::shared_ptr<ui::Label> priceLabel;
  std::shared_ptr<ui::View> bottomView;

  const std::shared_ptr<Good>& good() const { return good_; }
  void setGood(std::shared_ptr<Good> good);

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> topView_;
  std::shared_ptr<Good> good_;
};

}  // namespace nuvrel
