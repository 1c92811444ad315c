#pragma once
// The merchant row of the directory and the search (interface file
// "HomeViewCell"): picture, name, phone, opening hours, address and a call
// button. The call sheet goes out as the notification "back" with the sheet
// as object and the row as sender; the screen showing the row presents it.
#include "shopping/merchant/shop.h"
#include "shopping/merchant/shop_call_sheet.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

// Posted by a merchant row with its call sheet (a ui::AlertController) and
// the row (a std::weak_ptr<ui::View>) under kShopCallSheetRowKey.
inline constexpr const char* kShopCallSheetNotification = "back";
inline constexpr const char* kShopCallSheetRowKey = "row";

class HomeViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "HomeViewCell";
  static constexpr const char* kReuseIdentifier = "homeCell";
  static constexpr double kRowHeight = 100;
  static void registerBuilder();
  // A new row from "HomeViewCell", its title in the directory's blue.
  static std::shared_ptr<HomeViewCell> load();

  HomeViewCell();

  std::weak_ptr<ui::ImageView> headerImageView;
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Label> phoneLabel;
  std::weak_ptr<ui::Label> businessTimeLabel;
  std::weak_ptr<ui::Label> addressLabel;
  std::weak_ptr<ui::Button> callButton;

  // shopId and phoneArr live in the call sheet's keeper.
  const std::shared_ptr<ShopCallSheet>& caller() const { return caller_; }

  void initByShopInfo(const Shop& shop);
  // The call button: the sheet of the merchant's numbers.
  void callPhoneAction();
  void addPhoneCallRecord() const { caller_->addPhoneCallRecord(); }

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ShopCallSheet> caller_ = std::make_shared<ShopCallSheet>();
};

// The sheet of a "back" notification when its row lies in `screenView`:
// only the screen showing the row presents it.
std::shared_ptr<ui::AlertController> callSheetFor(const platform::Notification& notification, const ui::View& screenView);

// A merchant row for `shop`, taken from the table's reuse queue or made.
std::shared_ptr<HomeViewCell> merchantCell(ui::TableView& tableView, const Shop& shop);
// The height of row `row` of a merchant list holding `count` merchants:
// a merchant row, the load-more row at `count`, or `emptyHeight` for the
// empty cell of an empty list.
double merchantRowHeight(int row, size_t count, double emptyHeight);

// The placeholder picture of a merchant type: "shop_<typeId>" with "@3x"
// on screens wider than 410 points, else "@2x".
std::string shopPlaceholderName(int64_t typeId);

}  // namespace nuvrel
