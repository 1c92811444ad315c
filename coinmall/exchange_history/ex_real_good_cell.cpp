/*
 * Builds and fills the table row of one real-goods order, and maps an order's status to the texts
 * and button shown for it. The table-view factory reuses a dequeued cell or has the registered
 * builder make one. setExRealGood then writes the order into the views, and layoutSubviews places
 * them inside a white card. The cell keeps weak pointers to its views, so the view tree owns them
 * and each use locks first. A tap on the button goes to the delegate, which reads the order back
 * from the cell.
 */
#include "coinmall/exchange_history/ex_real_good_cell.h"

#include "coinmall/exchange_history/ex_change_header_view.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

// Side of the square picture. It also sets where the text column starts: 20 + 70 = 90, which
// leaves a margin of 10 on both sides of the picture.
constexpr double kRealGoodPicture = 70;

void registerRealGoodBuilder() {
  static std::once_flag once;
  // The factory calls this whenever it has no cell to reuse, so call_once keeps the builder from
  // being registered again.
  std::call_once(once, [] {
    ui::Builder::registerView(ExRealGoodCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<ExRealGoodCell>();
      auto card = std::make_shared<ui::View>();
      card->setBackgroundColor(ui::Color::white());
      auto time = systemLabel(12, kTextLight);
      auto status = systemLabel(14, kAccentOrange);
      status->setTextAlignment(ui::TextAlignment::Right);
      auto picture = std::make_shared<ui::ImageView>();
      auto name = systemLabel(15, kTextDark);
      auto price = systemLabel(14, kAccentOrange);
      auto freight = systemLabel(13, kTextLight);
      auto button = std::make_shared<ui::Button>();
      button->titleLabel()->setFont(theme::detailFont());
      // The card has to take these views before the builder returns: the cell's members are weak,
      // and the local shared pointers end here.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
               time, status, picture, name, price, freight, button})
        card->addSubview(view);
      cell->contentView()->addSubview(card);
      cell->card = card;
      cell->exSampleTime = time;
      cell->orderStatus = status;
      cell->exSamplePicUrl = picture;
      cell->exSampleName = name;
      cell->exSampleExPrice = price;
      cell->exSampleFreight = freight;
      cell->confirmBtn = button;
      return cell;
    });
  });
}

}  // namespace

// Shared by the list row and the detail page, so both follow one mapping. Status "1" reads 已支付 in
// the list but 待发货 in the detail, and has no button. A status outside "1" to "3", such as "9",
// falls through to 已签收 in the list, an empty detail text and no button.
ExRealGoodState exRealGoodState(const std::string& orderStatus) {
  if (orderStatus == "1") return {"已支付", "待发货", nullptr};
  if (orderStatus == "2") return {"已发货", "已发货", ExRealGoodCell::kConfirmReceipt};
  if (orderStatus == "3") return {"已签收", "已签收", ExRealGoodCell::kEvaluate};
  return {"已签收", "", nullptr};
}

ExRealGoodCell::ExRealGoodCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

// Returns null when the builder yields no view or one of another type, so callers must check the
// result.
std::shared_ptr<ExRealGoodCell> ExRealGoodCell::exRealGoodCellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<ExRealGoodCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerRealGoodBuilder();
    auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
    cell = views.empty() ? nullptr : std::dynamic_pointer_cast<ExRealGoodCell>(views.back());
    if (!cell) return nullptr;
    // Done for a newly built cell and not for a reused one. Otherwise each reuse would add the
    // click target again.
    if (auto button = cell->confirmBtn.lock()) {
      button->layer().cornerRadius = 8;
      button->setClipsToBounds(true);
      button->addTarget(cell.get(), memberAction(cell.get(), &ExRealGoodCell::buttonClick),
                        ui::kControlEventTouchUpInside);
    }
  }
  // Fresh and reused cells both pass here. The grey ground shows in the band that layoutSubviews
  // leaves above the card.
  cell->contentView()->setBackgroundColor(kGroundGrey);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

void ExRealGoodCell::setExRealGood(std::shared_ptr<ExOrderSample> order) {
  // The order is shared, not copied, so buttonClick's delegate sees its current state. A null
  // order is stored as well, and the delegate must expect it from exRealGood().
  exRealGood_ = std::move(order);
  if (!exRealGood_) return;
  const ExOrderSample& o = *exRealGood_;
  const ExRealGoodState state = exRealGoodState(o.orderStatus.text());
  if (auto label = orderStatus.lock()) label->setText(state.listStatus);
  if (auto button = confirmBtn.lock()) {
    // The button needs both a title for the status and an isComment of exactly "0". A shipped
    // order with isComment "1" therefore shows none.
    const bool shown = state.button && o.isComment.text() == "0";
    button->setHidden(!shown);
    if (shown) {
      // Both looks set the same four properties, because a reused cell may still carry the other
      // one. Status "2" gives white text on yellow without a border; status "3" gives yellow text
      // on white with a border of 1.
      const bool confirm = o.orderStatus.text() == "2";
      // The title may be a null pointer, which std::string must not be built from; the test of
      // shown above rules that out.
      button->setTitle(std::string(state.button));
      button->setTitleColor(confirm ? ui::Color::white() : kEvaluateYellow);
      button->setBackgroundColor(confirm ? kEvaluateYellow : ui::Color::white());
      button->layer().borderWidth = confirm ? 0 : 1;
      button->layer().borderColor = kEvaluateYellow;
    }
  }
  if (auto picture = exSamplePicUrl.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(o.exSamplePicUrl.text()),
                                                    ui::Image::named("placeholderImage.png"));
  }
  if (auto label = exSampleName.lock()) label->setText(o.exSampleName.text());
  if (auto label = exSampleExPrice.lock()) label->setText(exchangeFormat("%@云币", o.exSampleExPrice.text()));
  if (auto label = exSampleFreight.lock()) label->setText(exchangeFormat("运费:%@元", o.exSampleFreight.text()));
  if (auto label = exSampleTime.lock()) label->setText(o.exSampleTime.text());
}

void ExRealGoodCell::buttonClick() {
  if (auto d = delegate.lock()) d->exRealGoodCellConfirmBtnDidClick(*this);
}

void ExRealGoodCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // The row lies 10 lower than the table places it: a band above each row.
  const double h = std::max(0.0, bounds().height() - 10);
  // With the list's row height of 137, h is 127 and the card covers 10 to 137. The frames below
  // are relative to the card, not to the row.
  if (auto view = card.lock()) view->setFrame({0, 10, w, h});
  const double textLeft = 20 + kRealGoodPicture;
  if (auto label = exSampleTime.lock()) label->setFrame({10, 0, w / 2, 30});
  if (auto label = orderStatus.lock()) label->setFrame({w / 2, 0, w / 2 - 10, 30});
  if (auto picture = exSamplePicUrl.lock()) picture->setFrame({10, 34, kRealGoodPicture, kRealGoodPicture});
  if (auto label = exSampleName.lock()) label->setFrame({textLeft, 34, w - textLeft - 10, 20});
  if (auto label = exSampleExPrice.lock()) label->setFrame({textLeft, 58, w - textLeft - 10, 20});
  // Narrower than the lines above to leave room for the button. At a width of 320 it ends at 90 +
  // 120 = 210, and the button starts at 230.
  if (auto label = exSampleFreight.lock()) label->setFrame({textLeft, 82, w / 2 - 40, 20});
  // Placed from the card's bottom right corner: with h = 127 it spans 91 to 119.
  if (auto button = confirmBtn.lock()) button->setFrame({w - 90, h - 36, 80, 28});
}

}  // namespace nuvrel
