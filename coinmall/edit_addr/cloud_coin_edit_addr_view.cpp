/*
 * Lays out the contact inputs in a scroll view and keeps everything under the address box in step
 * with its height. A change to the address runs through addressChanged(), which resizes the box,
 * moves the views below it and then sets the state of the save button. The delegate methods apply
 * the length limits and shift the whole form while the address is edited. The inputs do not exist
 * before layoutForm(), so create() and layoutForm() come first. Typed text reaches contactInfo
 * only in saveTapped().
 */
#include "coinmall/edit_addr/cloud_coin_edit_addr_view.h"

#include "core/ui/form/length_limiter.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/utf.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/touch.h"

#include <algorithm>

namespace nuvrel {
namespace {

namespace utf = platform::utf;


// The visible area under the navigation bar.
double visibleHeight() { return screenHeight() - 64; }

// A plain coloured view, used for dividers and grey areas. An empty frame is fine for those that
// placeBelowAddress() positions later.
std::shared_ptr<ui::View> filled(ui::Rect frame, ui::Color color, int tag = 0) {
  auto view = std::make_shared<ui::View>(frame);
  view->setBackgroundColor(color);
  view->setTag(tag);
  return view;
}

}  // namespace

std::shared_ptr<CloudCoinEditAddrView> CloudCoinEditAddrView::create(ui::Rect frame) {
  auto form = std::make_shared<CloudCoinEditAddrView>(frame);
  // These pointers share ownership with the form but point at its delegate base. The scroll
  // delegate is reached through TextViewDelegate, as the form does not list ScrollViewDelegate as
  // a base of its own.
  form->scroll_->delegate = std::shared_ptr<ui::ScrollViewDelegate>(form, static_cast<ui::TextViewDelegate*>(form.get()));
  form->tap_->delegate = std::shared_ptr<ui::GestureRecognizerDelegate>(form, form.get());
  return form;
}

CloudCoinEditAddrView::CloudCoinEditAddrView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::white());
  scroll_ = std::make_shared<ui::ScrollView>(bounds());
  scroll_->setBackgroundColor(ui::Color::white());
  scroll_->alwaysBounceVertical = true;
  scroll_->showsVerticalScrollIndicator = false;
  addSubview(scroll_);
  // A tap outside the inputs puts the keyboard away; controls still get it.
  tap_ = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { ui::endEditing(*this, true); });
  tap_->cancelsTouchesInView = false;
  scroll_->addGestureRecognizer(tap_);
}

void CloudCoinEditAddrView::layoutForm() {
  if (!contactInfo) contactInfo = std::make_shared<MemberContactInfo>();
  // Walks a copy of the list, because removing a subview changes the original. Clearing first lets
  // layoutForm() run again for another record without doubling the rows.
  for (auto& sub : std::vector<std::shared_ptr<ui::View>>(scroll_->subviews())) sub->removeFromSuperview();
  const double w = bounds().width();
  auto self = std::static_pointer_cast<CloudCoinEditAddrView>(shared());

  // Shows when the form is pulled down.
  scroll_->addSubview(filled({0, -220, w, 220}, kPageGrey));

  auto rowLabel = [&](double y, const char* text) {
    auto label = std::make_shared<ui::Label>(ui::Rect{10, y + 15, 70, 20});
    label->setFont(theme::headingFont());
    label->setTextColor(kTextDark);
    label->setText(text);
    // "收货地址:" is a little wider than the label in the text metrics.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.8);
    scroll_->addSubview(label);
  };
  // Makes one single-line input with its divider in the last half point of the row. The delegate
  // applies the input rules, while the editing-changed action keeps the save button current on
  // each keystroke.
  auto field = [&](double y, int tag, const char* placeholder, const platform::Value& value) {
    auto f = std::make_shared<ui::TextField>(ui::Rect{85, y, w - 95, kRowHeight});
    f->setTag(tag);
    f->placeholder = placeholder;
    f->font = theme::headingFont();
    f->setText(value.text());
    if (self) f->delegate = std::shared_ptr<ui::TextFieldDelegate>(self, static_cast<ui::TextFieldDelegate*>(self.get()));
    f->addTarget(this, [this](ui::Control&) { updateSaveButton(); }, ui::kControlEventEditingChanged);
    scroll_->addSubview(f);
    scroll_->addSubview(filled({40, y + kRowHeight - 0.5, w - 40, 0.5}, kDividerGrey));
    return f;
  };

  // Rows are 50 points apart from 20 on: the name at 20, the phone at 70 and the address at 120.
  double y = kTop;
  rowLabel(y, "联系人:");
  name_ = field(y, kNameTag, "输入您的真实姓名", contactInfo->contactName);
  y += kRowHeight;
  rowLabel(y, "手机号:");
  phone_ = field(y, kPhoneTag, "输入您的联系方式", contactInfo->contactPhone);
  phone_->keyboardType = ui::KeyboardType::NumberPad;
  y += kRowHeight;
  rowLabel(y, "收货地址:");

  const double lineHeight = ui::text::lineHeight(theme::headingFont()) + 16;
  // The hint is a separate text field behind the address box. It takes no touches, and the box
  // above it has a clear background so that the hint shows through.
  addressPlaceholder_ = std::make_shared<ui::TextField>(ui::Rect{90, y + 5, w - 100, lineHeight});
  addressPlaceholder_->setTag(kAddressPlaceholderTag);
  addressPlaceholder_->font = theme::headingFont();
  addressPlaceholder_->setUserInteractionEnabled(false);
  scroll_->addSubview(addressPlaceholder_);

  address_ = std::make_shared<ui::TextView>(ui::Rect{85, y + 5, w - 95, lineHeight});
  address_->setTag(kAddressTag);
  address_->font = theme::headingFont();
  address_->setBackgroundColor(ui::Color::clear());
  address_->setScrollEnabled(false);
  // A stored address over the limit is cut for display, so editing starts within 200 UTF-16 units.
  // The record keeps its full text until a save writes the box's text into it.
  address_->setText(utf::cutToUtf16(contactInfo->contactAddress.text(), kAddressLimit));
  if (self) address_->setDelegate(std::shared_ptr<ui::TextViewDelegate>(self, static_cast<ui::TextViewDelegate*>(self.get())));
  scroll_->addSubview(address_);

  // The fill is added before the lines, band and button so that it lies behind them. Their frames
  // stay empty until placeBelowAddress() runs.
  fill_ = filled({}, kPageGrey, kFillTag);
  addressLine_ = filled({}, kDividerGrey, kAddressLineTag);
  closingLine_ = filled({}, kDividerGrey, kClosingLineTag);
  band_ = filled({}, kPageGrey, kBandTag);
  scroll_->addSubview(fill_);
  scroll_->addSubview(addressLine_);
  scroll_->addSubview(closingLine_);
  scroll_->addSubview(band_);
  save_ = std::make_shared<ui::Button>();
  save_->setBackgroundColor(ui::Color::white());
  save_->setTitle(std::string(kSaveTitle));
  save_->setFont(theme::titleFont());
  save_->addTarget(this, [this](ui::Control&) { saveTapped(); }, ui::kControlEventTouchUpInside);
  scroll_->addSubview(save_);

  // Has to be set before addressChanged(), since updateSaveButton() does nothing while it is false
  // and the button would start without its colour and enabled state.
  laidOut_ = true;
  addressChanged();
}

// Changes the height only; the top stays put, so the box grows downwards.
void CloudCoinEditAddrView::fitAddressBox() {
  ui::Rect frame = address_->frame();
  frame.size.height = address_->fittingHeight();
  address_->setFrame(frame);
}

// Stacks everything from the bottom of the address box, so the box must have its final height
// first. With a bottom at 165, the lines go to 176 and 240, the band starts at 240.5 and the
// button fills 260.5 to 304.5.
void CloudCoinEditAddrView::placeBelowAddress() {
  const double w = bounds().width();
  const double boxBottom = address_->frame().maxY();
  const double lineY = boxBottom + 11;
  const double closingY = lineY + 64;
  addressLine_->setFrame({0, lineY, w, 0.5});
  closingLine_->setFrame({0, closingY, w, 0.5});
  band_->setFrame({0, closingY + 0.5, w, 20});
  save_->setFrame({0, closingY + 20.5, w, 44});
  // At least one point taller than the visible area, so a short form still scrolls. On a 667-point
  // screen the minimum is 604.
  const double contentHeight = std::max(save_->frame().maxY() + 10, visibleHeight() + 1);
  // Reaches 220 points past the content, so pulling the form up past its end shows grey, as
  // pulling it down does at the top.
  fill_->setFrame({0, closingY + 0.5, w, std::max(contentHeight, bounds().height()) + 220});
  scroll_->setContentSize({w, contentHeight});
}

// The one path to take after the address text changes. The box is fitted before the views below
// are placed, because they read its new bottom.
void CloudCoinEditAddrView::addressChanged() {
  addressPlaceholder_->setText("");
  addressPlaceholder_->placeholder = address_->text().empty() ? "填写您的收货地址" : "";
  fitAddressBox();
  placeBelowAddress();
  updateSaveButton();
}

void CloudCoinEditAddrView::updateSaveButton() {
  // The first layoutForm() has not finished, so some of the inputs and the button may still be
  // null.
  if (!laidOut_) return;
  const bool complete = !name_->text().empty() && !phone_->text().empty() && !address_->text().empty();
  save_->setEnabled(complete);
  save_->setUserInteractionEnabled(complete);
  save_->setTitleColor(complete ? saveEnabledColor() : saveDisabledColor());
  // The same colour is set for the disabled state, so the title looks right whichever state the
  // button is in.
  save_->setTitleColor(complete ? saveEnabledColor() : saveDisabledColor(), ui::kControlStateDisabled);
}

void CloudCoinEditAddrView::saveTapped() {
  // Checks the inputs again at the moment of the tap, so an empty field never reaches saveBlock
  // even if the button's state was out of date.
  updateSaveButton();
  if (!save_->isEnabled()) return;
  ui::endEditing(*this, true);
  contactInfo->contactName = name_->text();
  contactInfo->contactPhone = phone_->text();
  contactInfo->contactAddress = address_->text();
  // The block receives the form's own record, not a copy, and the next save writes into the same
  // object.
  if (saveBlock) saveBlock(contactInfo);
}

// ---- input rules

bool CloudCoinEditAddrView::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange,
                                                          const std::string& replacement) {
  if (textField.tag() != kNameTag || replacement.empty()) return true;
  // Tests the length before the edit. At 15 units one more character is let in, giving 16, and
  // then typing stops; a paste into a name of 15 or less goes in whole. Deletions pass above, and
  // so does any edit of the phone.
  return utf::utf16Length(textField.text()) <= kNameLimit;
}

bool CloudCoinEditAddrView::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                                    const std::string& replacement) {
  if (textView.tag() != kAddressTag) return true;
  const auto edit = LengthLimiter::fitInsertion(textView, range, replacement, kAddressLimit);
  // Returning false keeps the view from inserting the text itself, so the layout work that
  // textViewDidChange() does for an ordinary edit is done here.
  if (edit == LengthLimiter::Edit::Cut) {
    addressChanged();
    avoidKeyboard();
  }
  return edit == LengthLimiter::Edit::Pass;
}

void CloudCoinEditAddrView::textViewDidChange(ui::TextView& textView) {
  if (textView.tag() != kAddressTag) return;
  // Text that grew past the limit while being composed is cut here, before the box is measured, so
  // the height fits the text that stays.
  LengthLimiter::cutCommitted(textView, kAddressLimit);
  addressChanged();
  avoidKeyboard();
}

void CloudCoinEditAddrView::textViewDidBeginEditing(ui::TextView&) {
  updateSaveButton();
  avoidKeyboard();
}

void CloudCoinEditAddrView::textViewDidEndEditing(ui::TextView&) {
  updateSaveButton();
  ui::Rect frame = this->frame();
  // Undoes the shift made by avoidKeyboard(). The form is taken to rest at the top of its parent.
  frame.origin.y = 0;
  setFrame(frame);
}

// Moves the form up when the address box comes too near the keyboard. The bottom is measured in
// the form's own coordinates, so an earlier shift does not add to the next one. On a 667-point
// screen a bottom at 400 leaves 203 of the 603 visible points, less than 260, so the form moves to
// y = -53.
void CloudCoinEditAddrView::avoidKeyboard() {
  if (!address_ || !address_->isEditing()) return;
  const double boxBottom = address_->convertRect(address_->bounds(), this).maxY();
  if (visibleHeight() - boxBottom >= kKeyboardRoom) return;
  ui::Rect frame = this->frame();
  frame.origin.y = screenHeight() - 320 - boxBottom;
  setFrame(frame);
}

void CloudCoinEditAddrView::scrollViewWillBeginDecelerating(ui::ScrollView&) { ui::endEditing(*this, true); }

// Keeps the tap recognizer away from touches in the three inputs or their subviews; otherwise
// tapping into a field would end the editing it starts. Inputs not built yet are skipped, and a
// touch whose view has gone is accepted.
bool CloudCoinEditAddrView::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) {
  auto hit = touch.view.lock();
  for (const ui::View* input : {static_cast<const ui::View*>(name_.get()), static_cast<const ui::View*>(phone_.get()),
                                static_cast<const ui::View*>(address_.get())}) {
    if (input && hit && (hit.get() == input || hit->isDescendantOf(input))) return false;
  }
  return true;
}

}  // namespace nuvrel
