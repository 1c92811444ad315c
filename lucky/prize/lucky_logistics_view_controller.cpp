/*
 * Drives a form that collects a recipient's name, phone and address and sends them in two parallel
 * requests. Loading builds the views first, then fetches the member's contact to prefill them. The
 * prefill and the member's typing both go through addressChanged(), which cuts the text, resizes
 * its box with the dividers below it and lifts the form while the address is edited. A save runs
 * from commitInfoToServer() through the checks to saveInfoData(); both replies pass through
 * saveReplied(), and the second one leads to saveEnded(), which reads deliverySaved_ to decide
 * whether the form closes.
 */
#include "lucky/prize/lucky_logistics_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/form/length_limiter.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/service/lucky_service.h"
#include "platform/base/notification_center.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/member/member_service.h"

namespace nuvrel {

LuckyLogisticsViewController::LuckyLogisticsViewController() { setTitle(kTitle); }

void LuckyLogisticsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("返回");
  endsEditingOnTouch = true;
  // The views must exist before the contact is requested, because the reply writes straight into
  // the three inputs.
  loadContentView();
  MemberService::getMemberContactInfo(
      guarded(this, [](LuckyLogisticsViewController& self, const Reply<std::shared_ptr<MemberContactInfo>>& reply) {
        // On failure the inputs stay as they were built: empty, with the address box 44 high and
        // the placeholder showing.
        if (reply.status.isFailed()) return self.makeToast(reply.status.errorMsg);
        if (const auto& contact = reply.data) {
          self.nameField->setText(contact->contactName.text());
          self.phoneField->setText(contact->contactPhone.text());
          self.textView->setText(contact->contactAddress.text());
        }
        // Runs even when the reply carries no contact, so the address box takes its fitting height
        // then too. Texts set from code raise no change event, hence the direct call.
        self.addressChanged();
      }));
}

void LuckyLogisticsViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void LuckyLogisticsViewController::loadContentView() {
  const double W = screenWidth(), H = screenHeight();
  contentView = std::make_shared<ui::View>(view()->bounds());
  contentView->setBackgroundColor(ui::Color::white());
  view()->addSubview(contentView);

  auto hint = systemLabel({.text = kHint, .font = theme::detailFont(), .colour = kAccentOrange,
                           .alignment = ui::TextAlignment::Left, .frame = ui::Rect{10, 15, W - 10, 30}});
  hint->setAdjustsFontSizeToFitWidth(true);
  hint->setMinimumScaleFactor(0.2);
  contentView->addSubview(hint);

  const char* captions[] = {"收货人:", "联系电话:", "收件地址:"};
  // Rows are 44 high from y = 60, so the captions sit at 60, 104 and 148, level with the three
  // inputs below.
  for (int i = 0; i < 3; ++i) {
    auto caption = systemLabel({.text = captions[i], .font = theme::headingFont(),
                                .frame = ui::Rect{10, 60 + 44.0 * i, 70, 44}});
    caption->setAdjustsFontSizeToFitWidth(true);  // "联系电话:" runs a little past 70 points
    caption->setMinimumScaleFactor(0.8);
    contentView->addSubview(caption);
  }
  auto self = sharedFrom(this);
  nameField = std::make_shared<ui::TextField>(ui::Rect{85, 60, W - 95, 44});
  nameField->placeholder = "姓名";
  nameField->delegate = self;
  // This field gets no delegate, so shouldChangeCharactersInRange() is not asked about it and no
  // length limit from this class applies.
  phoneField = std::make_shared<ui::TextField>(ui::Rect{85, 104, W - 95, 44});
  phoneField->placeholder = "手机或固话";
  phoneField->keyboardType = ui::KeyboardType::NumberPad;
  // Starts with the same frame as the text view and shows through its clear background. It keeps
  // its height of 44 when the text view shrinks, so with interaction off the uncovered strip
  // cannot take the focus.
  placeholderField = std::make_shared<ui::TextField>(ui::Rect{85, 148, W - 95, 44});
  placeholderField->placeholder = kAddressPlaceholder;
  placeholderField->setUserInteractionEnabled(false);
  textView = std::make_shared<ui::TextView>(ui::Rect{85, 148, W - 95, 44});
  textView->setBackgroundColor(ui::Color::clear());
  textView->font = theme::headingFont();
  textView->setContentInset({3, -3, -3, 0});
  // No padding before the first character, so the address starts in the
  // column of the name and the phone.
  textView->lineFragmentPadding = 0;
  textView->setDelegate(self);
  // The order is the stacking order: the text view comes after the placeholder field and so lies
  // on top of it.
  for (const std::shared_ptr<ui::View>& v : {std::shared_ptr<ui::View>(nameField), std::shared_ptr<ui::View>(phoneField),
                                             std::shared_ptr<ui::View>(placeholderField),
                                             std::shared_ptr<ui::View>(textView)})
    contentView->addSubview(v);

  // The dividers start at 104, 148, 192 and 236. The first two never move; the last two are kept
  // in members because refreshTextViewSize() moves them with the address box.
  for (int i = 0; i < 4; ++i) {
    auto line = std::make_shared<ui::View>(ui::Rect{0, 104 + 44.0 * i, W, 0.5});
    line->setBackgroundColor(kDividerGrey);
    contentView->addSubview(line);
    if (i == 2) addressLine = line;
    if (i == 3) bottomLine = line;
  }

  auto save = systemButton({.title = "保存", .titleColour = ui::Color::white(), .background = kActionOrange,
                            .frame = ui::Rect{0, H - 108, W, 44}});
  save->addTarget(this, memberAction(this, &LuckyLogisticsViewController::commitInfoToServer),
                  ui::kControlEventTouchUpInside);
  contentView->addSubview(save);
}

// ---- Saving

void LuckyLogisticsViewController::commitInfoToServer() {
  const std::string name = nameField->text(), phone = phoneField->text(), address = textView->text();
  if (verificationStr(name, phone, address)) saveInfoData(name, phone, address);
}

bool LuckyLogisticsViewController::verificationStr(const std::string& name, const std::string& phone,
                                                   const std::string& address) {
  // Listed in the order of the form's rows; the first empty text ends the loop, so one press names
  // one missing input.
  const std::pair<const std::string*, const char*> checks[] = {
      {&name, "请输入姓名"}, {&phone, "请输入电话"}, {&address, "请输入地址"}};
  for (const auto& [text, toast] : checks) {
    if (!GlobalUtils::notEmpty(*text)) {
      makeToast(toast);
      return false;
    }
  }
  return true;
}

// A prize's detail wins over the draw: luckyModel and luckyDrawId are read only when myPrize is
// null. An empty id leaves its key out instead of sending it blank.
platform::Json LuckyLogisticsViewController::deliveryParams(const std::string& name, const std::string& phone,
                                                            const std::string& address) const {
  platform::Json params = platform::Json::object();
  params["memberId"] = luckyMemberId();
  if (myPrize) {
    // A detail's sample id needs a prize id beside it: with sampleId "88" and no prizeId no
    // sampleId is sent, while a luckyDrawId still is.
    if (GlobalUtils::notEmpty(myPrize->prizeId) && GlobalUtils::notEmpty(myPrize->sampleId))
      params["sampleId"] = myPrize->sampleId;
    if (GlobalUtils::notEmpty(myPrize->luckyDrawId)) params["luckyDrawId"] = myPrize->luckyDrawId;
  } else {
    if (luckyModel && GlobalUtils::notEmpty(luckyModel->sampleId)) params["sampleId"] = luckyModel->sampleId.text();
    if (!luckyDrawId.empty()) params["luckyDrawId"] = luckyDrawId;
  }
  params["ownName"] = name;
  params["phone"] = phone;
  params["address"] = address;
  return params;
}

void LuckyLogisticsViewController::saveInfoData(const std::string& name, const std::string& phone,
                                                const std::string& address) {
  // One for each of the two requests below, set before they start because their replies count it
  // down. A further request in this method would have to raise it.
  pendingReplies_ = 2;
  // Cleared for every save, so an earlier acceptance cannot close the form after a later refusal.
  deliverySaved_ = false;
  // One indicator for the pair: it goes with the second reply.
  bothReplied_ = requests().indicated<platform::Json>(
      this, [](LuckyLogisticsViewController& self, const Reply<>&) { self.saveEnded(); });
  DataService::call(operation::saveDeliveryInfo, deliveryParams(name, phone, address),
                    guarded(this, [](LuckyLogisticsViewController& self, const Reply<>& reply) {
                      if (!reply.answered) self.makeToast("网络繁忙，请稍后重试");
                      else if (!reply.isSuccessful()) self.makeToast(reply.status.errorMsg);
                      else self.deliverySaved_ = true;
                      // Comes last because this may be the second reply: saveEnded() then runs
                      // inside this call and reads the flag set just above. It also runs after a
                      // failure, or the count would never reach zero and the indicator would stay.
                      self.saveReplied(reply);
                    }));
  MemberContactInfo contact;
  contact.contactName = name;
  contact.contactPhone = phone;
  contact.contactAddress = address;
  MemberService::saveMemberContactInfo(
      contact, guarded(this, [](LuckyLogisticsViewController& self, const Reply<>& reply) {
        // Only the prize's own delivery data makes the form saved; the
        // contact's refusal is still told.
        if (reply.status.isFailed()) self.makeToast(reply.status.errorMsg);
        self.saveReplied(reply);
      }));
}

// The count goes from 2 to 1 and returns, then to 0 and runs the block. Either request may answer
// last, since saveEnded() goes by deliverySaved_ and not by the reply handed on.
void LuckyLogisticsViewController::saveReplied(const Reply<>& reply) {
  if (--pendingReplies_ > 0) return;
  // The member is emptied before the block runs, so the block of one save cannot run twice.
  if (ReplyBlock<> ended = std::exchange(bothReplied_, nullptr)) ended(reply);
}

void LuckyLogisticsViewController::saveEnded() {
  // The failure has already been told by a toast; the form stays open with its texts for another
  // try.
  if (!deliverySaved_) return;
  makeToast(kSaved);
  if (savePrizeBlock) savePrizeBlock(myPrize);
  platform::NotificationCenter::defaultCenter().post(KVRPrizesDidChangeNotification);
  backTimer_ = platform::after(1.5, guarded(this, [](LuckyLogisticsViewController& self) { self.backToLastCtl(); }));
}

// Within the 1.5 s the member may have gone back or opened another screen. Popping then would
// remove the wrong one, so this form must still be on top.
void LuckyLogisticsViewController::backToLastCtl() {
  auto* nav = navigationController();
  if (nav && nav->topViewController().get() == this) nav->popViewController(true);
}

// ---- Inputs

bool LuckyLogisticsViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                                 const std::string& replacement) {
  if (&field != nameField.get()) return true;
  return LengthLimiter::refuseBeyond(field, range, replacement, kNameLimit);
}

bool LuckyLogisticsViewController::shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                                           const std::string& replacement) {
  // A deletion arrives as an empty replacement and passes even when the text is at its limit.
  if (replacement.empty()) return true;
  // With 180 characters present and 50 pasted, the 20 that fit go in and the edit is reported as
  // cut. Returning false then keeps the view from inserting the full 50 as well.
  const auto edit = LengthLimiter::fitInsertion(view, range, replacement, kAddressLimit);
  // A cut insertion is set from code: no change event follows it.
  if (edit == LengthLimiter::Edit::Cut) refreshTextViewSize();
  return edit == LengthLimiter::Edit::Pass;
}

void LuckyLogisticsViewController::textViewDidChange(ui::TextView& view) {
  // Marked text is an input method's unfinished composition. Cutting it would disturb the word
  // being composed, so limit, placeholder and size wait until it is committed.
  if (view.markedTextRange()) return;
  addressChanged();
}

// The order matters: the text is cut before it is measured, and the box is sized before
// raiseForKeyboard() reads its bottom edge.
void LuckyLogisticsViewController::addressChanged() {
  placeholderField->placeholder = textView->text().empty() ? kAddressPlaceholder : "";
  placeholderField->setNeedsDisplay();
  LengthLimiter::cutCommitted(*textView, kAddressLimit);
  refreshTextViewSize();
  if (textView->isEditing()) raiseForKeyboard();
}

// A box at y = 148 that needs 30 ends at 178, which puts the address divider at 183 and the bottom
// one at 183 + 1 + 44 = 228.
void LuckyLogisticsViewController::refreshTextViewSize() {
  const ui::Rect box = textView->frame();
  textView->setFrame({box.x(), box.y(), box.width(), textView->fittingHeight()});
  const double W = screenWidth();
  addressLine->setFrame({0, textView->frame().maxY() + 5, W, 1});
  bottomLine->setFrame({0, addressLine->frame().maxY() + 44, W, 1});
}

// Measures the box within the content view, whose own shift does not change that value, so
// repeated calls do not add up. With H = 480 and a bottom of 180, 480 - 64 - 180 - 260 = -24 is
// below zero, and the view moves to 480 - 180 - 320 = -20.
void LuckyLogisticsViewController::raiseForKeyboard() {
  const double H = screenHeight();
  const double boxBottom = textView->frame().maxY();
  if (H - 64 - boxBottom - 260 < 0) {
    ui::Rect frame = contentView->frame();
    contentView->setFrame({0, H - boxBottom - 320, screenWidth(), frame.height()});
  }
}

void LuckyLogisticsViewController::textViewDidBeginEditing(ui::TextView&) { raiseForKeyboard(); }

// Undoes the shift alone; the address box and its dividers keep the size the text gave them.
void LuckyLogisticsViewController::textViewDidEndEditing(ui::TextView&) {
  ui::Rect frame = contentView->frame();
  contentView->setFrame({0, 0, frame.width(), frame.height()});
}

}  // namespace nuvrel
