#pragma once
// One real-goods order of the exchange history: its state, the good and a
// button to confirm the receipt or to evaluate.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/coinmall/ex_order_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class ExRealGoodCell;

class ExRealGoodCellDelagate {
 public:
  virtual ~ExRealGoodCellDelagate() = default;
  virtual void exRealGoodCellConfirmBtnDidClick(ExRealGoodCell& cell) {}
};

// What the list and the detail show for an order state.
struct ExRealGoodState {
  const char* listStatus;
  const char* detailStatus;
  const char* button;  // while not evaluated; nullptr: none
};
ExRealGoodState exRealGoodState(const std::string& orderStatus);

class ExRealGoodCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ExRealGoodCell";
  static constexpr const char* kConfirmReceipt = "确认收货";
  static constexpr const char* kEvaluate = "去评价";

  ExRealGoodCell();
  static std::shared_ptr<ExRealGoodCell> exRealGoodCellWithTableView(ui::TableView& tableView);

  const std::shared_ptr<ExOrderSample>& exRealGood() const { return exRealGood_; }
  void setExRealGood(std::shared_ptr<ExOrderSample> order);
  std::weak_ptr<ExRealGoodCellDelagate> delegate;

  std::weak_ptr<ui::Label> orderStatus;
  std::weak_ptr<ui::ImageView> exSamplePicUrl;
  std::weak_ptr<ui::Label> exSampleName;
  std::weak_ptr<ui::Label> exSampleExPrice;
  std::weak_ptr<ui::Label> exSampleFreight;
  std::weak_ptr<ui::Label> exSampleTime;
  std::weak_ptr<ui::Button> confirmBtn;
  std::weak_ptr<ui::View> card;

  void buttonClick();
  void layoutSubviews() override;

 private:
  std::shared_ptr<ExOrderSample> exRealGood_;
};

}  // namespace nuvrel
