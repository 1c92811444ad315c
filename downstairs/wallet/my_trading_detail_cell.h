#pragma once
// One record of the wallet: what it is, when, the amount as the server
// writes it, the order and the record's id, under its icon. The row adds no
// sign or colour of its own: the server's texts and icon tell income from
// spending.
#include "core/model/base_model.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class ZRTradingRecord : public BaseModel {
 public:
  std::string typeName;
  std::string orderId;
  std::string payTime;  // milliseconds since 1970 as decimal text
  std::string money;
  std::string iconUrl;  // relative to the API base
  std::string tradingId;
  // The row height measured for this record; 0 until measured.
  double cellHeight = 0;

  const ModelFieldTable& fieldTable() const override;
};

class MyTradingDetailCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "TradingDetailCell";
  static constexpr const char* kNibName = "MyTradingDetailCell";

  MyTradingDetailCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

  // The last object of the builder "MyTradingDetailCell".
  static std::shared_ptr<MyTradingDetailCell> loadFromNib();

  std::shared_ptr<ui::ImageView> iconImgView;
  std::shared_ptr<ui::Label> typeNameLabel;
  std::shared_ptr<ui::Label> payTimeLabel;
  std::shared_ptr<ui::Label> moneyLebal;
  std::shared_ptr<ui::Label> orderIdLabel;
  std::shared_ptr<ui::Label> expressIdLabel;
  std::weak_ptr<ZRTradingRecord> tradingRecord;

  void setTradingRecord(const std::shared_ptr<ZRTradingRecord>& record);
  // The smallest height that shows everything the row holds.
  double fittingHeight(double width) override;
  // "yyyy-MM-dd HH:mm" in the local zone of a millisecond text, read by its
  // first ten characters as whole seconds.
  static std::string payTimeText(const std::string& payTime);

  void layoutSubviews() override;
};

}  // namespace nuvrel
