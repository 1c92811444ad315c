#pragma once
// A row of the sale cabinet's goods: picture, name, struck-through market
// price, stock, member price and the buy button; a sold-out good shows a
// stamp in place of the button and the stock.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <memory>

namespace nuvrel {

class DownstairsBuyCell;

class DownstairsBuyCellDelegate {
 public:
  virtual ~DownstairsBuyCellDelegate() = default;
  virtual void downstairsBuyCellDidClickBuyButton(DownstairsBuyCell& cell) {}
};

class DownstairsBuyCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "DownstairsBuyCell";
  static constexpr const char* kStockFormat = "库存:";
  static constexpr const char* kBuyTitle = "购买";

  DownstairsBuyCell();
  // A reused row of `tableView`, or a new one.
  static std::shared_ptr<DownstairsBuyCell> downstairsBuyCellWithTableView(ui::TableView& tableView);

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> marketPriceLabel;
  std::shared_ptr<ui::Label> memberPriceLabel;
  std::shared_ptr<ui::Label> stockLabel;
  std::shared_ptr<ui::Button> buyButton;
  std::shared_ptr<ui::ImageView> soldOutImageView;
  std::weak_ptr<DownstairsBuyCellDelegate> delegate;

  const std::shared_ptr<Good>& good() const { return good_; }
  void setGood(std::shared_ptr<Good> good);
  void buyButtonClick();

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> card_;
  std::shared_ptr<Good> good_;
};

}  // namespace nuvrel
