/*
 * Builds the head of a prize's detail in code and fills it from a PrizeDetail. The factory
 * registers a builder under kNibName on first use, and that builder lays out the subviews and
 * hands them to weak outlets, while the view tree is what keeps them alive. awakeFromNib then
 * finishes layers and the button's target, so it needs the outlets already set. setPrizeDetail
 * writes the common fields and lets prizeStateTexts decide which state lines, tag and button
 * appear. A tap on the button goes out through the delegate.
 */
#include "lucky/prize/prize_detail_header_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/service/my_service.h"
#include "platform/store/config.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

// Looks the name up by walking a small table of pointers into `d`, so only the field that matches
// is copied. An unknown name gives "", which prizeDetailText then puts in place of its "%@".
std::string prizeDetailField(const PrizeDetail& d, const std::string& name) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"address", &d.address},   {"openPwd", &d.openPwd},     {"ownName", &d.ownName},
      {"shopName", &d.shopName}, {"expressId", &d.expressId}, {"expressCompany", &d.expressCompany},
      {"telephone", &d.telephone}, {"endTime", &d.endTime}};
  for (const auto& [key, value] : fields)
    if (name == key) return *value;
  return "";
}

// Replaces the first "%@" only, and does not scan the inserted value again. With openPwd "8821",
// the format "Code: %@" becomes "Code: 8821".
std::string prizeDetailText(const PrizeDetail& detail, const std::string& format, const std::string& field) {
  std::string text = format;
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, prizeDetailField(detail, field));
  return text;
}

namespace {

// Adds the label to `parent` before returning it; that matters because the outlets are weak and
// would be empty once the builder's locals are gone.
std::shared_ptr<ui::Label> headerLine(ui::View& parent, ui::Rect frame, double size, ui::Color color, bool hidden) {
  auto label = systemLabel({.font = ui::Font::system(size), .colour = color, .frame = frame});
  label->setHidden(hidden);
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<PrizeDetailHeaderView> PrizeDetailHeaderView::prizeDetailHeaderView() {
  // Registers once per process; later calls go straight to loading. The screen width is read
  // inside the lambda, when a view is built, not at registration.
  if (!ui::Builder::has(kNibName)) {
    ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
      const double W = screenWidth();
      auto view = std::make_shared<PrizeDetailHeaderView>();
      // The lowest line ends at 166 + 20 = 186, which leaves 8 points under it.
      view->setFrame({0, 0, W, 194});
      view->setBackgroundColor(ui::Color::white());
      auto picture = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 80, 80});
      view->addSubview(picture);
      const ui::Color ink = kTextDark, grey = kTextLight;
      auto name = headerLine(*view, {100, 10, W - 110, 22}, 16, ink, false);
      auto price = std::make_shared<LineLabel>(ui::Rect{100, 34, 120, 20});
      price->setFont(theme::detailFont());
      price->setTextColor(grey);
      view->addSubview(price);
      auto time = std::make_shared<ui::Button>(ui::Rect{100, 56, W - 110, 20});
      time->setFont(theme::captionFont());
      time->setTitleColor(grey);
      time->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
      view->addSubview(time);
      // Hidden until a state names the delivery mode.
      auto mode = headerLine(*view, {W - 90, 10, 80, 22}, 13, ui::Color::white(), true);
      mode->setTextAlignment(ui::TextAlignment::Center);
      mode->setBackgroundColor(kTagGreen);
      // Head and contact share the frame at y 100, and the add button (122 to 166) lies over the
      // phone and address lines. A state's texts therefore have to treat these as alternatives.
      auto head = headerLine(*view, {10, 100, W - 20, 20}, 15, kAccentOrange, true);
      auto contact = headerLine(*view, {10, 100, W - 20, 20}, 14, ink, true);
      auto phone = headerLine(*view, {10, 122, W - 20, 20}, 14, ink, true);
      auto address = headerLine(*view, {10, 144, W - 20, 20}, 14, ink, true);
      auto end = headerLine(*view, {10, 166, W - 20, 20}, 13, grey, true);
      auto add = std::make_shared<ui::Button>(ui::Rect{(W - 200) / 2, 122, 200, 44});
      add->setTitle("添加收货地址");
      add->setTitleColor(ui::Color::white());
      add->setBackgroundColor(kActionOrange);
      add->setHidden(true);
      view->addSubview(add);
      view->prizeIconUrl = picture;
      view->prizeName = name;
      view->price = price;
      view->ownTime = time;
      view->headerLabel = head;
      view->ownName = contact;
      view->telephone = phone;
      view->address = address;
      view->endTime = end;
      view->bodyLabel = mode;
      view->addAddressBtn = add;
      return view;
    });
  }
  // The builder returns a list of views. An empty list, or a last view of another type, gives the
  // caller nullptr.
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<PrizeDetailHeaderView>(views.back());
}

void PrizeDetailHeaderView::awakeFromNib() {
  if (auto picture = prizeIconUrl.lock()) {
    picture->layer().borderWidth = 1;
    picture->layer().borderColor = kPictureGrey;
  }
  if (auto mode = bodyLabel.lock()) {
    mode->layer().cornerRadius = 5;
    mode->setClipsToBounds(true);
  }
  if (auto add = addAddressBtn.lock()) {
    // Half of the button's height of 44, which makes its ends full half circles.
    add->layer().cornerRadius = 22;
    add->setClipsToBounds(true);
    add->addTarget(this, memberAction(this, &PrizeDetailHeaderView::writeExpressInfoBtnClick),
                   ui::kControlEventTouchUpInside);
  }
}

// Accepts null: the detail is then dropped and what the view shows stays as it was.
void PrizeDetailHeaderView::setPrizeDetail(std::shared_ptr<PrizeDetail> detail) {
  prizeDetail = std::move(detail);
  if (!prizeDetail) return;
  const PrizeDetail& d = *prizeDetail;
  if (auto name = prizeName.lock()) name->setText(d.prizeName);
  if (auto picture = prizeIconUrl.lock())
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(d.prizeIconUrl),
                                                    ui::Image::named("placeholderImage.png"));
  if (auto time = ownTime.lock()) time->setTitle(d.ownTime);
  if (auto line = price.lock()) line->setText(" ¥" + d.price + " ");
  // The state below only un-hides these two, so a second detail would otherwise keep the first
  // one's button or end time.
  if (auto add = addAddressBtn.lock()) add->setHidden(true);
  if (auto end = endTime.lock()) end->setHidden(true);

  const auto texts = prizeStateTexts(d.status);
  // A state that names no delivery mode shows no (empty) mode label.
  const bool namesMode = texts && texts->modeColour != PrizeStateTexts::ModeColour::Unchanged;
  // Comes before the return for an unknown status, so that such a status also takes down an
  // earlier tag.
  if (auto mode = bodyLabel.lock()) mode->setHidden(!namesMode);
  if (!texts) return;
  auto show = [](const std::weak_ptr<ui::Label>& outlet, const std::string& text) {
    if (auto label = outlet.lock()) {
      label->setText(text);
      label->setHidden(false);
    }
  };
  if (!texts->detailHead.empty()) show(headerLabel, prizeDetailText(d, texts->detailHead, "openPwd"));
  if (!texts->detailContact.empty()) {
    // For a pick-up the configured address is appended to the text and no "%@" is replaced;
    // otherwise the owner's name goes into the placeholder.
    show(ownName, texts->usesPickupAddress ? texts->detailContact + platform::Config::current().pickupAddress
                                           : prizeDetailText(d, texts->detailContact, "ownName"));
  }
  if (texts->detailPhone) show(telephone, d.telephone);
  if (texts->detailAddress) show(address, "收货地址:" + d.address);
  if (texts->detailEndTime) show(endTime, d.endTime);
  if (texts->addAddressButton)
    if (auto add = addAddressBtn.lock()) add->setHidden(false);
  // Unchanged is already ruled out here, so a colour other than Green means the orange tag.
  if (namesMode) {
    if (auto mode = bodyLabel.lock()) {
      mode->setText(texts->deliveryMode);
      mode->setBackgroundColor(texts->modeColour == PrizeStateTexts::ModeColour::Green ? kTagGreen : kAccentOrange);
    }
  }
}

void PrizeDetailHeaderView::writeExpressInfoBtnClick() {
  if (auto d = delegate.lock()) d->writeExpressInfoButtonClick(*this);
}

}  // namespace nuvrel
