/*
 * Builds, fills and lays out one prize row. prizeCellWithTableView takes a free row or has the
 * registered builder make one, whose child views live in the view tree and are reached through
 * weak outlets. setPrize resets the marks, writes the texts and picture, then lets the prize's
 * status decide which marks, colours and buttons show. layoutSubviews reads the strip's hidden
 * flag to size the card, which is why setPrize ends by asking for a layout. Taps on the two strip
 * buttons go to the weak delegate.
 */
#include "lucky/prize/kvr_prize_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/service/my_service.h"
#include "platform/store/config.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kPrizeCardSide = 12;
constexpr double kPrizePicture = 80;
constexpr double kPrizeTopLine = 36;  // the time and head line above the picture
// Equals kStripHeight minus kNoStripHeight, 205 - 164 = 41, so the row grows by exactly what the
// card gains when the strip shows. Change the three together.
constexpr double kPrizeStrip = 41;

// call_once registers the builder on the first call and does nothing on later ones, so this can be
// called whenever the table has no free row.
void registerPrizeRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(KVRPrizeCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<KVRPrizeCell>();
      auto picture = std::make_shared<ui::ImageView>();
      auto name = systemLabel(15, kTextDark);
      name->setNumberOfLines(2);
      auto time = systemButton({.font = theme::smallFont(), .titleColour = kTextLight});
      time->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
      auto head = systemLabel(14, kAccentOrange);
      auto body = systemLabel(13, kTextLight);
      body->setNumberOfLines(2);
      auto alert = systemButton({.title = KVRPrizeCell::kAlertText, .font = theme::captionFont(),
                                 .titleColour = ui::Color::rgb(255, 80, 80)});
      alert->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
      // The alert, the contact line and the strip start hidden because each belongs to certain
      // states only. restoreLook has to return to these same values.
      alert->setHidden(true);
      auto detail = systemButton({.title = KVRPrizeCell::kSeeDetailText, .font = theme::smallFont(),
                                  .titleColour = kTextLight});
      auto contact = systemLabel(12, kAccentOrange);
      contact->setText(KVRPrizeCell::kContactText);
      contact->setHidden(true);
      auto strip = std::make_shared<ui::View>();
      strip->setBackgroundColor(kStripGrey);
      strip->setHidden(true);
      auto shareButton = systemButton({.title = KVRPrizeCell::kShareText, .font = theme::detailFont(),
                                       .titleColour = kAccentOrange});
      auto questionButton = systemButton({.title = KVRPrizeCell::kQuestionnaireText, .font = theme::detailFont(),
                                          .titleColour = kAccentOrange});
      for (const auto& button : {shareButton, questionButton}) {
        button->layer().borderWidth = 1;
        button->layer().borderColor = kAccentOrange;
        button->layer().cornerRadius = 4;
        strip->addSubview(button);
      }
      // The element type is spelled out because the views have different classes, and a plain
      // braced list could not be deduced to one type.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
               picture, name, time, head, body, alert, detail, contact, strip})
        cell->contentView()->addSubview(view);
      // The outlets are weak and the shared pointers here end with the lambda, so afterwards the
      // view tree has to keep the views alive. A view left out of the tree would leave its outlet
      // expired, and the lock checks elsewhere would silently skip it.
      cell->prizeIconUrl = picture;
      cell->prizeName = name;
      cell->ownTime = time;
      cell->headerLabel = head;
      cell->bodyLabel = body;
      cell->noExpressInfoAlart = alert;
      cell->seePrizeDetail = detail;
      cell->contactYouLabel = contact;
      cell->footerView = strip;
      cell->share = shareButton;
      cell->questionnaire = questionButton;
      return cell;
    });
  });
}

// The prize's value of a field the state texts name.
std::string prizeRowField(const Prize& prize, const std::string& field) {
  if (field == "address") return prize.address;
  if (field == "openPwd") return prize.openPwd;
  return "";
}

// Only the first %@ is replaced. Format "领取%@" with field "address" and address "锦绣路1号" gives
// "领取锦绣路1号". A field prizeRowField does not know puts an empty string there, and a format without
// %@ comes back unchanged.
std::string prizeRowText(const Prize& prize, const std::string& format, const std::string& field) {
  std::string text = format;
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, prizeRowField(prize, field));
  return text;
}

}  // namespace

KVRPrizeCell::KVRPrizeCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

// Gives null when neither the table nor the builder yields a row of this class, so the caller must
// check. Neither path sets the delegate or the prize; that is left to the caller.
std::shared_ptr<KVRPrizeCell> KVRPrizeCell::prizeCellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<KVRPrizeCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerPrizeRowBuilder();
    auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
    cell = views.empty() ? nullptr : std::dynamic_pointer_cast<KVRPrizeCell>(views.back());
  }
  if (!cell) return nullptr;
  cell->contentView()->setBackgroundColor(kGroundGrey);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

// Needs the outlets to be set already: a button whose outlet is empty at this point gets no
// action.
void KVRPrizeCell::awakeFromNib() {
  card_ = std::make_shared<ui::View>();
  card_->setBackgroundColor(ui::Color::white());
  // Index 0 puts the white card behind the builder's views; on top it would cover them. Its frame
  // comes later, from layoutSubviews.
  contentView()->insertSubview(card_, 0);
  if (auto picture = prizeIconUrl.lock()) {
    picture->layer().borderWidth = 1;
    picture->layer().borderColor = kPictureGrey;
  }
  if (auto button = share.lock())
    button->addTarget(this, memberAction(this, &KVRPrizeCell::shareBtnClick), ui::kControlEventTouchUpInside);
  if (auto button = questionnaire.lock())
    button->addTarget(this, memberAction(this, &KVRPrizeCell::questionnaireBtnClick), ui::kControlEventTouchUpInside);
}

// Passes the row itself, so the receiver can read prize() from it. With no delegate, or one
// already gone, the tap does nothing.
void KVRPrizeCell::shareBtnClick() {
  if (auto target = delegate.lock()) target->shareButtonDidClick(*this);
}

void KVRPrizeCell::questionnaireBtnClick() {
  if (auto target = delegate.lock()) target->questionnaireButtonDidClick(*this);
}

// Whatever a state branch of setPrize changes must be put back here, or it would carry over to the
// next prize. The two buttons are unhidden while their strip is hidden, so they stay out of sight
// until a state shows the strip.
void KVRPrizeCell::restoreLook() {
  if (auto label = headerLabel.lock()) {
    label->setHidden(false);
    label->setTextColor(kAccentOrange);
  }
  if (auto label = prizeName.lock()) label->setTextColor(kTextDark);
  if (auto button = noExpressInfoAlart.lock()) button->setHidden(true);
  if (auto label = contactYouLabel.lock()) label->setHidden(true);
  if (auto strip = footerView.lock()) strip->setHidden(true);
  if (auto button = seePrizeDetail.lock()) button->setHidden(false);
  if (auto button = share.lock()) button->setHidden(false);
  if (auto button = questionnaire.lock()) button->setHidden(false);
}

// Keeps the shared prize rather than a copy, which is how the height written further down reaches
// others that hold the same object.
void KVRPrizeCell::setPrize(std::shared_ptr<Prize> prize) {
  prize_ = std::move(prize);
  restoreLook();
  if (!prize_) return;
  const Prize& p = *prize_;
  if (auto label = prizeName.lock()) label->setText(p.prizeName);
  if (auto picture = prizeIconUrl.lock()) {
    // Cleared before the load is asked for, so a reused row does not go on showing the former
    // prize's picture in the meantime.
    picture->setImage(nullptr);
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(p.prizeIconUrl),
                                                    ui::Image::named("placeholderImage.png"));
  }
  if (auto button = ownTime.lock()) button->setTitle(p.ownTime);
  if (auto button = noExpressInfoAlart.lock()) button->setHidden(true);

  // A status without texts blanks both labels, so a reused row does not keep the old words.
  auto texts = prizeStateTexts(p.status);
  auto head = headerLabel.lock();
  auto body = bodyLabel.lock();
  if (texts) {
    if (head) head->setText(prizeRowText(p, texts->listHead, texts->listHeadField));
    std::string bodyText = prizeRowText(p, texts->listBody, texts->listBodyField);
    // The pickup address comes from the configuration, not from the prize, and is appended after
    // the placeholder has been filled.
    if (texts->usesPickupAddress) bodyText += platform::Config::current().pickupAddress;
    if (body) body->setText(bodyText);
  } else {
    if (head) head->setText("");
    if (body) body->setText("");
  }
  auto name = prizeName.lock();
  const std::string& state = p.status;
  // A status not named in these branches, such as "3", keeps the restored look: orange head, dark
  // name, detail button shown, no strip.
  if (state == "1") {
    if (head) head->setHidden(true);
    if (auto button = noExpressInfoAlart.lock()) button->setHidden(false);
  } else if (state == "2" || state == "5") {
    if (head) head->setTextColor(kBorderGrey);
    if (name) name->setTextColor(kTextLight);
    if (auto button = seePrizeDetail.lock()) button->setHidden(true);
  } else if (state == "7") {
    if (auto label = contactYouLabel.lock()) label->setHidden(false);
  } else if (state == "4" || state == "9") {
    if (head) head->setTextColor(kTextLight);
    if (name) name->setTextColor(kTextLight);
    const bool hasQuestionnaire = p.questionnaire != nullptr;
    const bool hasShare = p.share != nullptr;
    // Each button follows its own data, and the strip needs at least one of them. With only share
    // set, the questionnaire button hides and the strip stays; with neither, the strip hides and
    // the height is 164.
    if (auto button = questionnaire.lock()) button->setHidden(!hasQuestionnaire);
    if (auto button = share.lock()) button->setHidden(!hasShare);
    const bool strip = hasQuestionnaire || hasShare;
    if (auto view = footerView.lock()) view->setHidden(!strip);
    // Written through prize_ because p is const. Only states "4" and "9" set the height here; for
    // the others the value already in the prize stands.
    prize_->cellHeight = strip ? kStripHeight : kNoStripHeight;
  }
  // The card's height and the buttons' places depend on the hidden flags just changed, so the
  // frames must be worked out again.
  setNeedsLayout();
}

void KVRPrizeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double top = kTopGap;
  // 10 + 36 + 80 + 24 + 2 = 152, which leaves 12 below the card in a row of 164. With the strip
  // the card ends at 193, again 12 short of 205.
  const double cardBottom = top + kPrizeTopLine + kPrizePicture + 2 * kPrizeCardSide + 2;
  auto strip = footerView.lock();
  const bool stripShown = strip && !strip->isHidden();
  if (card_) card_->setFrame({0, top, w, cardBottom - top + (stripShown ? kPrizeStrip : 0)});
  const double textLeft = kPrizeCardSide + kPrizePicture + 12;
  if (auto label = headerLabel.lock()) label->setFrame({kPrizeCardSide, top + 8, w / 2, 20});
  if (auto button = ownTime.lock()) button->setFrame({w - 172, top + 8, 160, 20});
  const double pictureTop = top + kPrizeTopLine;
  if (auto picture = prizeIconUrl.lock()) picture->setFrame({kPrizeCardSide, pictureTop, kPrizePicture, kPrizePicture});
  const double textWidth = w - textLeft - kPrizeCardSide;
  if (auto label = prizeName.lock()) label->setFrame({textLeft, pictureTop - 2, textWidth, 38});
  if (auto label = bodyLabel.lock()) label->setFrame({textLeft, pictureTop + 34, textWidth, 34});
  if (auto button = noExpressInfoAlart.lock()) button->setFrame({textLeft, pictureTop + 66, 140, 18});
  // Shares its place with the alert, which works because the alert shows only in state "1" and
  // this line only in "7". It ends at w - 96, four points before the detail button at w - 92.
  if (auto label = contactYouLabel.lock()) label->setFrame({textLeft, pictureTop + 66, textWidth - 84, 18});
  if (auto button = seePrizeDetail.lock()) button->setFrame({w - 92, pictureTop + 66, 80, 18});
  if (strip) {
    strip->setFrame({0, cardBottom, w, kPrizeStrip});
    double right = w - kPrizeCardSide;
    // Goes from right to left and skips hidden buttons, so no hole is left. With both shown,
    // questionnaire starts at w - 92 and share at w - 184, 12 apart; share alone moves to w - 92.
    for (const auto& outlet : {questionnaire, share}) {
      auto button = outlet.lock();
      if (!button || button->isHidden()) continue;
      button->setFrame({right - 80, 7, 80, 28});
      right -= 92;
    }
  }
}

}  // namespace nuvrel
