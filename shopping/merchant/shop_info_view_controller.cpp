/*
 * Lays out the merchant detail in code, asks the server for the merchant and fills the labels from
 * the reply. viewDidLoad registers the layout and loads it with the controller as owner, which
 * sets the weak outlets; the button targets and the request come after that, because both depend
 * on it. The reply's id and numbers go into the call sheet object rather than into this
 * controller, and callClick asks that object for a sheet, so a tap before the reply finds no
 * numbers.
 */
#include "shopping/merchant/shop_info_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {

void ShopInfoViewController::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  // Runs at each load, not at registration, so the frames follow the device profile current at
  // that moment.
  ui::Builder::registerBuilder(kNibName, [](ui::Responder* owner) -> std::vector<std::shared_ptr<ui::View>> {
    const auto& device = platform::DeviceProfile::current();
    const double w = device.width;
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, w, device.height - 64});
    root->setBackgroundColor(kPageGrey);
    auto scroll = std::make_shared<ui::ScrollView>(root->bounds());
    root->addSubview(scroll);
    auto card = std::make_shared<ui::View>(ui::Rect{0, 10, w, 130});
    card->setBackgroundColor(ui::Color::white());
    scroll->addSubview(card);
    auto detail = [](ui::Rect frame) {
      return systemLabel({.font = theme::detailFont(), .colour = kTextGrey, .frame = frame});
    };
    auto title =
        systemLabel({.font = ui::Font::boldSystem(18), .colour = kTextDark, .frame = ui::Rect{15, 12, w - 30, 24}});
    auto phone = detail({15, 44, w - 80, 20});
    auto hours = detail({15, 70, w - 30, 20});
    auto address = detail({15, 96, w - 30, 20});
    // Ends at w - 15, level with the labels' margin, and is centred on the phone line: 34 + 40 / 2
    // = 54 = 44 + 20 / 2.
    auto call = std::make_shared<ui::Button>(ui::Rect{w - 55, 34, 40, 40});
    call->setImage(ui::Image::named("phone"));
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{title, phone, hours, address, call})
      card->addSubview(sub);
    // Starts 10 below the first card (10 + 130 + 10 = 150). It ends at 350, the call button
    // follows at 370 and ends at 414, within the content height of 430.
    auto contentCard = std::make_shared<ui::View>(ui::Rect{0, 150, w, 200});
    contentCard->setBackgroundColor(ui::Color::white());
    scroll->addSubview(contentCard);
    auto content = detail({15, 12, w - 30, 176});
    content->setNumberOfLines(0);
    contentCard->addSubview(content);
    auto callPhone = systemButton({.title = ShopCallSheet::kTitle,
                                   .titleColour = ui::Color::white(),
                                   .background = kAccentBlue,
                                   .frame = ui::Rect{15, 370, w - 30, 44}});
    // Rounded as the layout gives it, not clipped: the maker's clip would
    // redraw the corners.
    callPhone->layer().cornerRadius = 6;
    scroll->addSubview(callPhone);
    scroll->setContentSize({w, 430});
    // The outlets are weak: the view tree under root owns the views. An owner of another type
    // still gets the views, just without outlets.
    if (auto* screen = dynamic_cast<ShopInfoViewController*>(owner)) {
      screen->shopTitleLabel = title;
      screen->phoneLabel = phone;
      screen->openTimeLabel = hours;
      screen->addressLabel = address;
      screen->contentLabel = content;
      screen->callBtn = call;
      screen->callPhoneBtn = callPhone;
      screen->ScrollView = scroll;
    }
    return {root};
  });
}

void ShopInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  registerBuilder();
  for (const auto& sub : ui::Builder::loadNibNamed(kNibName, this)) view()->addSubview(sub);
  setTitle(kTitle);
  setBackView(kBackTitle);
  // Both buttons lead to the same sheet. The outlets can be locked here because the loop above has
  // put the views under view().
  for (const auto& outlet : {callBtn, callPhoneBtn}) {
    if (auto button = outlet.lock())
      button->addTarget(this, memberAction(this, &ShopInfoViewController::callClick), ui::kControlEventTouchUpInside);
  }
  if (auto call = callBtn.lock()) call->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  initData();
}

void ShopInfoViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void ShopInfoViewController::initData() {
  auto shop = shopInfo.lock();
  // shopInfo is weak, so a merchant record that is gone sends shopId "0"; without a member id an
  // empty string goes out.
  const platform::Json params = {{"shopId", std::to_string(shop ? shop->id : 0)},
                                 {"memberId", DataService::currentMemberId().value_or("")}};
  DataService::call(operation::shopDetail, params,
                    requests().indicated<platform::Json>(
                        this, [](ShopInfoViewController& self, const Reply<>& reply) { self.loadData(reply); }));
}

void ShopInfoViewController::loadData(const Reply<>& reply) {
  // A failed exchange or a refusal leaves the layout as it is, silently.
  if (!reply.isSuccessful()) return;
  // Success with null data still carries a message for the user, so it is shown and the labels
  // stay as they were.
  if (reply.data.is_null()) {
    makeToast(reply.status.errorMsg);
    return;
  }
  // This record is local to the reply: what is needed later is handed to the call sheet object,
  // and shopInfo keeps pointing at the record given by the caller.
  auto shop = Shop::initDict(reply.data, shopDetailKeys());
  caller_->shopId = shop->id;
  caller_->phoneArr = shop->phoneNumbers();
  if (auto label = shopTitleLabel.lock()) {
    label->setText(shop->name);
    label->setTextColor(kAccentBlue);
  }
  if (auto label = addressLabel.lock()) label->setText(shop->address);
  if (auto label = phoneLabel.lock()) label->setText(shop->phoneText());
  if (auto label = openTimeLabel.lock()) label->setText(kShopOpenTimePrefix + shop->openTime);
  if (auto label = contentLabel.lock()) {
    label->setText(shop->businessContent);
    ui::Rect frame = label->frame();
    // The label takes the height its text needs, rounded up to whole points and capped at the 176
    // the card has room for: 33.4 becomes 34, 300 becomes 176. Origin and width stay.
    frame.size.height = std::min(176.0, std::ceil(label->sizeThatFits({frame.width(), 176}).height));
    label->setFrame(frame);
  }
}

void ShopInfoViewController::callClick() {
  // A null sheet means there is nothing to present here: either there are no numbers or the older
  // sheet is already showing.
  if (auto sheet = caller_->makeSheet(*view())) presentViewController(sheet, true);
}

}  // namespace nuvrel
