/*
 * Builds, fills and sizes the merchant rows of a table, and passes a row's call sheet to the
 * screen around it. merchantCell reuses or loads a cell, then initByShopInfo fills it and hands
 * the shop id and numbers to the ShopCallSheet the cell keeps. A tap on the call button has that
 * keeper make the sheet and posts it together with the row. callSheetFor lets a receiving screen
 * pick out the sheets that come from its own rows.
 */
#include "shopping/merchant/home_view_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/load_more_cell.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

// Yields null unless the object holds a shared AlertController, the row entry is present, the row
// is still alive and it sits under screenView. The pointer form of any_cast returns null on
// another type instead of throwing, so other uses of the same notification name fall through.
std::shared_ptr<ui::AlertController> callSheetFor(const platform::Notification& notification, const ui::View& screenView) {
  auto sheet = std::any_cast<std::shared_ptr<ui::AlertController>>(&notification.object);
  auto row = notification.info<std::weak_ptr<ui::View>>(kShopCallSheetRowKey);
  if (!sheet || !*sheet || !row) return nullptr;
  auto view = row->lock();
  return view && view->isDescendantOf(&screenView) ? *sheet : nullptr;
}

std::shared_ptr<HomeViewCell> merchantCell(ui::TableView& tableView, const Shop& shop) {
  auto cell = std::dynamic_pointer_cast<HomeViewCell>(tableView.dequeueReusableCellWithIdentifier(HomeViewCell::kReuseIdentifier));
  // A null from the queue and a cell of another class both end as null here, so either leads to a
  // fresh row.
  if (!cell) cell = HomeViewCell::load();
  if (!cell) return nullptr;
  cell->initByShopInfo(shop);
  return cell;
}

double merchantRowHeight(int row, size_t count, double emptyHeight) {
  if (count == 0) return emptyHeight;
  // With 10 merchants, rows 0 to 9 take 100 points and row 10 falls through to the load-more
  // height.
  if (row >= 0 && static_cast<size_t>(row) < count) return HomeViewCell::kRowHeight;
  // Measured from one loaded cell on first use and kept for later calls; 44 applies when the load
  // fails or the frame has no height.
  static const double loadMoreHeight = [] {
    auto cell = LoadMoreCell::loadFromNib();
    return cell && cell->frame().height() > 0 ? cell->frame().height() : 44.0;
  }();
  return loadMoreHeight;
}

std::string shopPlaceholderName(int64_t typeId) {
  const bool wide = platform::DeviceProfile::current().width > 410;
  return "shop_" + std::to_string(typeId) + (wide ? "@3x" : "@2x") + ".png";
}

HomeViewCell::HomeViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

void HomeViewCell::registerBuilder() {
  // load() comes through here on every call, so a name already registered is left alone.
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<HomeViewCell>();
    cell->setFrame({0, 0, 320, kRowHeight});
    cell->setBackgroundColor(ui::Color::white());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    auto title = systemLabel({.font = theme::headingFont(), .colour = kTextDark});
    auto phone = systemLabel({.font = theme::captionFont(), .colour = kTextGrey});
    auto hours = systemLabel({.font = theme::captionFont(), .colour = kTextGrey});
    auto address = systemLabel({.font = theme::captionFont(), .colour = kTextLight});
    for (const auto& label : {title, phone, hours, address}) label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    auto call = std::make_shared<ui::Button>();
    call->setImage(ui::Image::named("phone"));
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(kRuleGrey);
    line->setAccessibilityIdentifier("merchantRowLine");
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{picture, title, phone, hours, address,
                                                                             call, line})
      cell->contentView()->addSubview(sub);
    // These fields are weak: once the locals go, the content view's hold on its subviews keeps
    // them alive, which is why other methods lock before use.
    cell->headerImageView = picture;
    cell->titleLabel = title;
    cell->phoneLabel = phone;
    cell->businessTimeLabel = hours;
    cell->addressLabel = address;
    cell->callButton = call;
    return cell;
  });
}

std::shared_ptr<HomeViewCell> HomeViewCell::load() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<HomeViewCell>(views.back());
  if (!cell) return nullptr;
  if (auto title = cell->titleLabel.lock()) title->setTextColor(kAccentBlue);
  return cell;
}

void HomeViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  if (auto picture = headerImageView.lock()) {
    picture->layer().cornerRadius = 5;
    picture->setClipsToBounds(true);
  }
  if (auto call = callButton.lock())
    call->addTarget(this, memberAction(this, &HomeViewCell::callPhoneAction), ui::kControlEventTouchUpInside);
}

void HomeViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // At a width of 320 the texts are 164 wide and end at 262, leaving 4 points before the button at
  // 266.
  const double textW = w - 100 - 56;
  if (auto picture = headerImageView.lock()) picture->setFrame({10, 12, 76, 76});
  if (auto title = titleLabel.lock()) title->setFrame({98, 10, textW, 22});
  if (auto phone = phoneLabel.lock()) phone->setFrame({98, 34, textW, 18});
  if (auto hours = businessTimeLabel.lock()) hours->setFrame({98, 52, textW, 18});
  if (auto address = addressLabel.lock()) address->setFrame({98, 70, textW, 18});
  if (auto call = callButton.lock()) call->setFrame({w - 54, (h - 44) / 2, 44, 44});
  // The rule has no field of its own, so it is found by the identifier the builder gave it.
  for (const auto& sub : contentView()->subviews())
    if (sub->accessibilityIdentifier() == "merchantRowLine") sub->setFrame({10, h - 0.5, w - 10, 0.5});
}

// Runs on reused rows too, so the texts are set even when empty and the picture is set in either
// branch; otherwise the previous shop's content could remain.
void HomeViewCell::initByShopInfo(const Shop& shop) {
  caller_->shopId = shop.id;
  caller_->phoneArr = shop.phoneNumbers();
  if (auto picture = headerImageView.lock()) {
    ui::ImagePtr placeholder = ui::Image::named(shopPlaceholderName(shop.typeId));
    if (GlobalUtils::notEmpty(platform::Value(shop.image))) {
      ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(shop.image), placeholder);
    } else {
      picture->setImage(placeholder);
    }
  }
  if (auto title = titleLabel.lock()) title->setText(shop.name);
  if (auto phone = phoneLabel.lock()) phone->setText(shop.phoneText());
  if (auto hours = businessTimeLabel.lock()) hours->setText(kShopOpenTimePrefix + shop.openTime);
  if (auto address = addressLabel.lock()) address->setText(shop.address);
}

void HomeViewCell::callPhoneAction() {
  // Null means there is nothing to post: the shop has no numbers, or an older action sheet was
  // already shown in the content view.
  auto sheet = caller_->makeSheet(*contentView());
  if (!sheet) return;
  // Typed as a weak pointer to View rather than to the cell, because callSheetFor asks for that
  // type.
  std::weak_ptr<ui::View> row = weakFrom(this);
  platform::NotificationCenter::defaultCenter().post(kShopCallSheetNotification, sheet,
                                                     {{kShopCallSheetRowKey, row}}, this);
}

}  // namespace nuvrel
