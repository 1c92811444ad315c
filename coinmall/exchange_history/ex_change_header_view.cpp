/*
 * Builds the head of an exchange detail and fills it from a goods order or a voucher order.
 * exChangeHeaderView loads a header that holds the labels of both kinds; one of the two setters
 * then fills the common part through showGood, writes its own lines and hides those of the other
 * kind. Nothing here shows a hidden label again, so one header serves one kind of order.
 */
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

// Side of the square picture. The text column beside it starts at 20 + 80 = 100, so a change here
// moves the name, price and freight too.
constexpr double kHeaderPicture = 80;

// Registers the layout under kNibName, once however many headers are made. It creates the views
// for both kinds of order, as the kind is not known until a setter runs.
void registerExChangeHeaderBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(ExChangeHeaderView::kNibName, [](ui::Responder*) {
      auto header = std::make_shared<ExChangeHeaderView>();
      header->setBackgroundColor(ui::Color::white());
      // The time sits in a button, so its text goes in with setTitle and is aligned through the
      // content alignment.
      auto time = std::make_shared<ui::Button>();
      time->setTitleColor(kTextLight);
      time->titleLabel()->setFont(theme::smallFont());
      time->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
      auto picture = std::make_shared<ui::ImageView>();
      auto name = systemLabel(15, kTextDark);
      auto price = systemLabel(14, kAccentOrange);
      auto freight = systemLabel(13, kTextLight);
      auto receiver = systemLabel(14, kInk);
      auto phone = systemLabel(14, kInk);
      phone->setTextAlignment(ui::TextAlignment::Right);
      auto address = systemLabel(13, kTextLight);
      auto code = systemLabel(14, kInk);
      auto expiry = systemLabel(13, kTextLight);
      // The header's fields are weak pointers, so the views must be added here, while the local
      // pointers still hold them.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
               time, picture, name, price, freight, receiver, phone, address, code, expiry})
        header->addSubview(view);
      header->createTime = time;
      header->exSamplePicUrl = picture;
      header->exSampleName = name;
      header->exSampleExPrice = price;
      header->exSampleFreight = freight;
      header->receiverName = receiver;
      header->receiverPhone = phone;
      header->receiverAddress = address;
      header->ticketCode = code;
      header->ticketExpiryTime = expiry;
      return header;
    });
  });
}

void setLabel(const std::weak_ptr<ui::Label>& label, const std::string& text) {
  // The guarded call is run on the spot by the trailing parentheses, so it is enough to capture
  // the text by reference.
  guarded(label, [&text](ui::Label& shown) { shown.setText(text); })();
}

void hideLabels(std::initializer_list<std::weak_ptr<ui::Label>> labels) {
  for (const auto& label : labels) guarded(label, [](ui::Label& shown) { shown.setHidden(true); })();
}

// Fills what both kinds of order show. It takes single values and not a detail object, so that
// both detail types can use it.
void showGood(ExChangeHeaderView& header, const platform::Value& picture, const platform::Value& name,
              const platform::Value& coins, const platform::Value& time) {
  if (auto view = header.exSamplePicUrl.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*view, GlobalUtils::addBaseUrl(picture.text()),
                                                    ui::Image::named("placeholderImage.png"));
  }
  setLabel(header.exSampleName, name.text());
  // A price of 120 reads "120云币".
  setLabel(header.exSampleExPrice, exchangeFormat("%@云币", coins.text()));
  if (auto button = header.createTime.lock()) button->setTitle(time.text());
}

}  // namespace

// Fills the first "%@" only; a format without one comes back unchanged. "运费:%@元" with "8" gives
// "运费:8元". The inserted value is not searched again, so a "%@" inside it stays as it is.
std::string exchangeFormat(const std::string& format, const std::string& value) {
  std::string text = format;
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::shared_ptr<ExChangeHeaderView> ExChangeHeaderView::exChangeHeaderView() {
  // Has to come before the load, which finds the layout by its name. The result is null when
  // nothing was built or the last view is of another type.
  registerExChangeHeaderBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<ExChangeHeaderView>(views.back());
}

void ExChangeHeaderView::setExOrderSampleDetail(std::shared_ptr<ExOrderSampleDetail> detail) {
  exOrderSampleDetail = std::move(detail);
  if (!exOrderSampleDetail) return;
  const ExOrderSampleDetail& d = *exOrderSampleDetail;
  // The voucher lines share their place with the receiver and the address, so they must go before
  // those are shown.
  hideLabels({ticketCode, ticketExpiryTime});
  showGood(*this, d.exSamplePicUrl, d.exSampleName, d.exSampleExPrice, d.createTime);
  setLabel(exSampleFreight, exchangeFormat("运费:%@元", d.exSampleFreight.text()));
  setLabel(receiverName, exchangeFormat("收货人:%@", d.receiverName.text()));
  setLabel(receiverPhone, d.receiverPhone.text());
  setLabel(receiverAddress, exchangeFormat("收货地址:%@", d.receiverAddress.text()));
}

void ExChangeHeaderView::setExOrderVirtualDetail(std::shared_ptr<ExOrderVirtualDetail> detail) {
  exOrderVirtualDetail = std::move(detail);
  if (!exOrderVirtualDetail) return;
  const ExOrderVirtualDetail& d = *exOrderVirtualDetail;
  // A voucher is not delivered, so the contact and the freight go; the code and expiry take the
  // two lines at 120 and 146.
  hideLabels({receiverName, receiverPhone, receiverAddress, exSampleFreight});
  setLabel(ticketCode, exchangeFormat("体验券码:%@", d.ticketCode.text()));
  setLabel(ticketExpiryTime, exchangeFormat("有限期至:%@", d.ticketExpiryTime.text()));
  showGood(*this, d.exSamplePicUrl, d.exSampleName, d.exSampleExPrice, d.createTime);
}

void ExChangeHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The rows have fixed tops and only the widths follow the view. The picture spans 30 to 110, and
  // the last line ends at 146 + 22 = 168, within kHeight of 176.
  const double w = bounds().width();
  const double textLeft = 20 + kHeaderPicture;
  if (auto button = createTime.lock()) button->setFrame({10, 0, w - 20, 30});
  if (auto view = exSamplePicUrl.lock()) view->setFrame({10, 30, kHeaderPicture, kHeaderPicture});
  if (auto label = exSampleName.lock()) label->setFrame({textLeft, 32, w - textLeft - 10, 20});
  if (auto label = exSampleExPrice.lock()) label->setFrame({textLeft, 58, w - textLeft - 10, 20});
  if (auto label = exSampleFreight.lock()) label->setFrame({textLeft, 84, w - textLeft - 10, 20});
  if (auto label = receiverName.lock()) label->setFrame({10, 120, w / 2, 22});
  // Starts at the middle and ends 10 before the edge; the right-aligned text puts the number
  // against that margin.
  if (auto label = receiverPhone.lock()) label->setFrame({w / 2, 120, w / 2 - 10, 22});
  if (auto label = receiverAddress.lock()) label->setFrame({10, 146, w - 20, 22});
  // The same tops as the receiver and address lines; this works because each setter hides the
  // other pair.
  if (auto label = ticketCode.lock()) label->setFrame({10, 120, w - 20, 22});
  if (auto label = ticketExpiryTime.lock()) label->setFrame({10, 146, w - 20, 22});
}

}  // namespace nuvrel
