/*
 * Turns a wallet record into a list row and works out how tall that row must be. A cell is built
 * in code by a registered builder, then filled by setTradingRecord, which copies the record's
 * texts into labels and starts loading the icon. Only the order text may wrap, so its measured
 * height drives both fittingHeight and layoutSubviews. Those two repeat the same offsets and must
 * be changed together, or rows get cut off or gain a gap.
 */
#include "downstairs/wallet/my_trading_detail_cell.h"

#include "core/session/global_utils.h"
#include "core/session/local_time.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <algorithm>
#include <mutex>

namespace nuvrel {
namespace {

constexpr double kTradingIconSide = 40;
// Icon margin, icon and gap give 12 + 40 + 12 = 64, the left edge shared by the text labels.
constexpr double kTradingTextLeft = 12 + kTradingIconSide + 12;

}  // namespace

// The table is static, so it is built on first use and shared by the records. cellHeight stays out
// of it because it is measured here, not read from a reply.
const ModelFieldTable& ZRTradingRecord::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("typeName", &ZRTradingRecord::typeName).mapped(),
      modelField("orderId", &ZRTradingRecord::orderId).mapped(),
      modelField("payTime", &ZRTradingRecord::payTime).mapped(),
      modelField("money", &ZRTradingRecord::money).mapped(),
      modelField("iconUrl", &ZRTradingRecord::iconUrl).mapped(),
      modelField("tradingId", &ZRTradingRecord::tradingId).mapped(),
  };
  return kTable;
}

// Registers the builder on the first call only, then loads a cell through it. The result is null
// when nothing was loaded or the last object is of another type.
std::shared_ptr<MyTradingDetailCell> MyTradingDetailCell::loadFromNib() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(kNibName, [](ui::Responder*) {
      auto cell = std::make_shared<MyTradingDetailCell>();
      cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
      cell->iconImgView = std::make_shared<ui::ImageView>();
      cell->typeNameLabel = systemLabel(15, kTextDark);
      cell->payTimeLabel = systemLabel(12, kTextLight);
      cell->moneyLebal = systemLabel(17, kTextDark);
      cell->moneyLebal->setTextAlignment(ui::TextAlignment::Right);
      cell->orderIdLabel = systemLabel(12, kTextLight);
      cell->expressIdLabel = systemLabel(12, kTextLight);
      // No line limit: a long order text wraps, and the row grows with it.
      cell->orderIdLabel->setNumberOfLines(0);
      for (auto view : std::initializer_list<std::shared_ptr<ui::View>>{cell->iconImgView, cell->typeNameLabel,
                                                                         cell->payTimeLabel, cell->moneyLebal,
                                                                         cell->orderIdLabel, cell->expressIdLabel}) {
        cell->contentView()->addSubview(view);
      }
      return cell;
    });
  });
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<MyTradingDetailCell>(views.back());
}

// Cutting to ten characters drops the milliseconds: "1500000000123" becomes 1500000000 seconds,
// and the factor 1000 turns that back into the milliseconds formatLocalDate is given. A shorter
// text is read whole, as seconds.
std::string MyTradingDetailCell::payTimeText(const std::string& payTime) {
  int64_t seconds = platform::Value(payTime.substr(0, std::min<size_t>(payTime.size(), 10))).intValue();
  return formatLocalDate(seconds * 1000, "yyyy-MM-dd HH:mm");
}

void MyTradingDetailCell::setTradingRecord(const std::shared_ptr<ZRTradingRecord>& record) {
  // Held weakly, so the cell does not keep the record alive. A null record clears this link but
  // leaves the previous texts in place.
  tradingRecord = record;
  if (!record) return;
  typeNameLabel->setText(record->typeName);
  orderIdLabel->setText(record->orderId);
  moneyLebal->setText(record->money);
  expressIdLabel->setText(record->tradingId);
  payTimeLabel->setText(payTimeText(record->payTime));
  // Clears the old picture first, so a reused row does not show another record's icon while its
  // own loads.
  iconImgView->setImage(nullptr);
  // Made absolute only when it is a path: an absolute address stays as sent.
  ui::RemoteImageLoader::shared().setImageWithURL(*iconImgView, GlobalUtils::addBaseUrl(record->iconUrl),
                                                  ui::Image::named("Icon"));
  // The new order text may need a different height, which moves the labels below it.
  setNeedsLayout();
}

double MyTradingDetailCell::fittingHeight(double width) {
  double orderHeight = orderIdLabel->sizeThatFits({width - kTradingTextLeft - 12, 1000}).height;
  // With a one-line order text of up to 16 points this gives 38 + 16 + 54 = 108; an order height
  // of 36 gives 128.
  return 12 + 20 + 6 + std::max(16.0, orderHeight) + 4 + 16 + 6 + 16 + 12;
}

void MyTradingDetailCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  iconImgView->setFrame({12, 12, kTradingIconSide, kTradingIconSide});
  typeNameLabel->setFrame({kTradingTextLeft, 12, width - kTradingTextLeft - 120, 20});
  moneyLebal->setFrame({width - 132, 12, 120, 22});
  // Same width and same minimum of 16 as in fittingHeight. The rows below start from this height:
  // at 16 the record's id sits at 58 and the time at 80, ending at 96 with 12 left under it.
  double orderHeight = std::max(16.0, orderIdLabel->sizeThatFits({width - kTradingTextLeft - 12, 1000}).height);
  orderIdLabel->setFrame({kTradingTextLeft, 38, width - kTradingTextLeft - 12, orderHeight});
  expressIdLabel->setFrame({kTradingTextLeft, 38 + orderHeight + 4, width - kTradingTextLeft - 12, 16});
  payTimeLabel->setFrame({kTradingTextLeft, 38 + orderHeight + 4 + 16 + 6, width - kTradingTextLeft - 12, 16});
}

}  // namespace nuvrel
