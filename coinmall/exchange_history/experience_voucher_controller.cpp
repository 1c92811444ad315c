/*
 * Draws vouchers as ticket cells and runs the list that shows them. The base class fetches the
 * pages and asks cellFor for a row; cellFor takes a reused or newly built cell, fills it and makes
 * the screen its delegate. A tap on a valid row pushes the detail page, while a tap on the
 * evaluate button goes from the cell through the delegate to pushEvaluation. The evaluation
 * notification later has the base class rewrite isComment in the held orders and reload the table,
 * which hides the button.
 */
#include "coinmall/exchange_history/experience_voucher_controller.h"

#include "coinmall/exchange_history/ex_change_header_view.h"
#include "coinmall/exchange_history/experience_voucher_detail_controller.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <mutex>

namespace nuvrel {
namespace {

// The ticket's stub starts at this share of its width.
constexpr double kVoucherStub = 0.72;

// Registers the code that assembles a cell under the name loadNibNamed looks up, so it has to run
// before that call. The once_flag lets each new cell ask for it while the registration happens a
// single time.
void registerVoucherBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(ExperienceVoucherCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<ExperienceVoucherCell>();
      auto ticket = std::make_shared<ui::ImageView>();
      auto name = systemLabel({.font = theme::headingFont()});
      auto price = systemLabel({.font = theme::headingFont()});
      price->setTextAlignment(ui::TextAlignment::Center);
      auto expiry = systemLabel({.font = theme::captionFont()});
      auto time = systemLabel({.font = theme::smallFont()});
      auto evaluate = std::make_shared<ui::Button>();
      evaluate->setTitle(std::string(ExperienceVoucherCell::kEvaluate));
      evaluate->setTitleColor(ui::Color::white());
      evaluate->titleLabel()->setFont(theme::captionFont());
      evaluate->layer().borderWidth = 1;
      evaluate->layer().borderColor = ui::Color::white();
      evaluate->layer().cornerRadius = 4;
      // The cell's own fields are weak, so the content view's hold on these subviews is what keeps
      // them alive once the lambda returns.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{ticket, name, price, expiry, time, evaluate})
        cell->contentView()->addSubview(view);
      cell->bgView = ticket;
      cell->exSampleName = name;
      cell->exSampleExPrice = price;
      cell->ticketExpiryTime = expiry;
      cell->exSampleTime = time;
      cell->evaluateBtn = evaluate;
      return cell;
    });
  });
}

}  // namespace

ExperienceVoucherCell::ExperienceVoucherCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<ExperienceVoucherCell> ExperienceVoucherCell::experienceVoucherCellWithTableView(
    ui::TableView& tableView) {
  auto cell =
      std::dynamic_pointer_cast<ExperienceVoucherCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerVoucherBuilder();
    auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
    cell = views.empty() ? nullptr : std::dynamic_pointer_cast<ExperienceVoucherCell>(views.back());
    if (!cell) return nullptr;
    // The target is added just after building, so a reused cell doesn't gain a second one and
    // report a tap twice.
    if (auto button = cell->evaluateBtn.lock()) {
      button->addTarget(cell.get(), memberAction(cell.get(), &ExperienceVoucherCell::evaluateBtnClick),
                        ui::kControlEventTouchUpInside);
    }
  }
  cell->contentView()->setBackgroundColor(kGroundGrey);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

// Sets texts, colours and the button's visibility anew on each call, because a reused cell still
// shows its previous order. A null voucher is stored but leaves the old contents in place.
void ExperienceVoucherCell::setExOrderVirtual(std::shared_ptr<ExOrderVirtual> voucher) {
  exOrderVirtual_ = std::move(voucher);
  if (!exOrderVirtual_) return;
  const ExOrderVirtual& v = *exOrderVirtual_;
  // Just the text "1" marks a ticket as no longer valid; any other status, an empty one included,
  // is drawn as valid and can be opened.
  const bool valid = v.ticketStatus.text() != "1";
  if (auto ticket = bgView.lock()) ticket->setImage(ui::Image::named(valid ? "体验券" : "体验券失效"));
  if (auto label = exSampleName.lock()) {
    label->setText(v.exSampleName.text());
    label->setTextColor(valid ? kInk : kTextLight);
  }
  if (auto label = exSampleExPrice.lock()) {
    label->setText(exchangeFormat("%@云币", v.exSampleExPrice.text()));
    label->setTextColor(valid ? ui::Color::white() : kTextLight);
  }
  if (auto label = ticketExpiryTime.lock()) {
    label->setText(exchangeFormat("有效期至:%@", v.ticketExpiryTime.text()));
    label->setTextColor(valid ? kInk : kTextLight);
  }
  if (auto label = exSampleTime.lock()) {
    label->setText(v.exSampleTime.text());
    label->setTextColor(kTextLight);
  }
  if (auto button = evaluateBtn.lock()) button->setHidden(v.isComment.text() == "1");
}

void ExperienceVoucherCell::evaluateBtnClick() {
  if (auto d = delegate.lock()) d->experienceVoucherCellEvaluateBtnDidClick(*this);
}

void ExperienceVoucherCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The row lies 10 lower than the table places it: a band above each row.
  const double w = bounds().width() - 20;
  const double h = std::max(0.0, bounds().height() - 10);
  // A cell of 375 by 110 gives w = 355, h = 100 and stub = 255.6; the evaluate button is then
  // centred in the remaining 99.4, at x = 10 + 255.6 + 17.7 = 283.3 and y = 68.
  const double stub = w * kVoucherStub;
  if (auto ticket = bgView.lock()) ticket->setFrame({10, 10, w, h});
  if (auto label = exSampleName.lock()) label->setFrame({28, 10 + h * 0.18, stub - 40, 22});
  if (auto label = ticketExpiryTime.lock()) label->setFrame({28, 10 + h * 0.44, stub - 40, 18});
  if (auto label = exSampleTime.lock()) label->setFrame({28, 10 + h * 0.66, stub - 40, 16});
  if (auto label = exSampleExPrice.lock()) label->setFrame({10 + stub, 10 + h * 0.2, w - stub, 24});
  if (auto button = evaluateBtn.lock()) button->setFrame({10 + stub + (w - stub - 64) / 2, 10 + h * 0.58, 64, 26});
}

ExperienceVoucherController::ExperienceVoucherController()
    : ExchangeOrderList(kTitle, &CloudCoinService::getExOrderVirtualList) {}

double ExperienceVoucherController::rowHeight() {
  const auto& profile = platform::DeviceProfile::current();
  return profile.hasPixelMode(750, 1334) || profile.hasPixelMode(1242, 2208) ? 120 : 110;
}

std::shared_ptr<ui::TableViewCell> ExperienceVoucherController::cellFor(ui::TableView& table,
                                                                       const std::shared_ptr<ExOrderVirtual>& voucher) {
  auto cell = ExperienceVoucherCell::experienceVoucherCellWithTableView(table);
  if (!cell) return nullptr;
  cell->setExOrderVirtual(voucher);
  // The cell holds its delegate weakly, so the table's cells don't keep their own screen alive.
  cell->delegate = sharedFrom(this);
  return cell;
}

double ExperienceVoucherController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return rowHeight(); }

void ExperienceVoucherController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  const auto* voucher = pages.rowAt(indexPath.row);
  if (!voucher || (*voucher)->ticketStatus.text() == "1") return;
  auto detail = std::make_shared<ExperienceVoucherDetailController>();
  // Has to come before the push: the detail page takes the order id from it in viewDidLoad and
  // requests nothing when it is null.
  detail->exOrderVirtual = *voucher;
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void ExperienceVoucherController::experienceVoucherCellEvaluateBtnDidClick(ExperienceVoucherCell& cell) {
  // The id comes from the voucher the cell holds, so no index path is needed. The ticket's status
  // isn't checked, so one that is no longer valid can still be evaluated.
  if (auto voucher = cell.exOrderVirtual()) pushEvaluation(*this, voucher->exOrderId.text());
}

}  // namespace nuvrel
