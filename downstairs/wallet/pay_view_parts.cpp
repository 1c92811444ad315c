/*
 * Draws the top-up form's pay-way buttons and its result overlay, and judges edits of the amount
 * text. A button takes its pictures and caption from the pay type set on it, and places the
 * caption at each layout. The overlay is built from its public fields when refreshubViews runs, so
 * they must be filled first, and a later change shows after another call. The amount rule keeps no
 * state: it sees the text before an edit and answers whether the edit may go in, or which text
 * should stand instead.
 */
#include "downstairs/wallet/pay_view_parts.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/utf.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/text/text_metrics.h"

#include <regex>

namespace nuvrel {
namespace {

// Empty, or digits with at most two decimals behind one ".".
bool isPlainAmount(const std::string& text) {
  // "12." passes, since the decimals are typed one by one after the point, and so does the empty
  // text, so the field can be cleared.
  static const std::regex kAmount("^([0-9]+(\\.[0-9]{0,2})?)?$");
  return std::regex_match(text, kAmount);
}

// The range counts UTF-16 units while the string holds UTF-8 bytes, so both ends are converted
// before cutting.
std::string replaced(const std::string& text, ui::TextRange range, const std::string& replacement) {
  size_t start = platform::utf::byteOffsetOfUtf16(text, range.location);
  size_t end = platform::utf::byteOffsetOfUtf16(text, range.location + range.length);
  return text.substr(0, start) + replacement + text.substr(end);
}

// The pay way's picture: the named resource, else a drawn badge (the way's
// colour with its first character, ringed when selected).
ui::ImagePtr payWayImage(const std::string& name, ui::Color colour, const std::string& glyph, bool selected) {
  if (auto image = ui::Image::named(name)) return image;
  constexpr double side = 56;
  ui::ImageContext context({side, side}, false, 2);
  auto& g = context.context();
  g.setFillColor(colour);
  g.fillEllipseInRect({6, 6, side - 12, side - 12});
  g.drawText(glyph, ui::Rect{0, side / 2 - 11, side, 22}, ui::Font::boldSystem(18), ui::Color::white(),
             ui::TextAlignment::Center);
  if (selected) {
    // The 3-point stroke is centred on its path and reaches from 0.5 to 3.5 points inside the
    // edge, clear of the disc, which starts at 6.
    g.setStrokeColor(kAccentOrange);
    g.setLineWidth(3);
    g.strokeEllipseInRect({2, 2, side - 4, side - 4});
  }
  return context.image();
}

}  // namespace

HomeTypeItem::HomeTypeItem(ui::Rect frame) : ui::Button(frame) {
  caption_ = std::make_shared<ui::Label>();
  caption_->setFont(theme::captionFont());
  caption_->setTextAlignment(ui::TextAlignment::Center);
  caption_->setTextColor(kListTitle);
  caption_->setBackgroundColor(ui::Color::clear());
  addSubview(caption_);
}

// Another type is stored too, but leaves the pictures and caption as they were.
void HomeTypeItem::setPayType(int payType) {
  payType_ = payType;
  const ui::Color weChatGreen = ui::Color::rgb(9, 187, 7);
  if (payType == kWeChat) {
    setImage(payWayImage("weixinPayNotSelect", weChatGreen, "微", false), ui::kControlStateNormal);
    setImage(payWayImage("weixinPaySelect", weChatGreen, "微", true), ui::kControlStateSelected);
    caption_->setText("微信支付");
  } else if (payType == kAlipay) {
    setImage(payWayImage("zhifubaoPayNotSelect", kPayWayBlue, "支", false), ui::kControlStateNormal);
    setImage(payWayImage("zhifubaoPaySelect", kPayWayBlue, "支", true), ui::kControlStateSelected);
    caption_->setText("支付宝支付");
  }
}

void HomeTypeItem::layoutSubviews() {
  ui::Button::layoutSubviews();
  caption_->setFrame({0, bounds().height() - 10 - 15, bounds().width(), 15});
}

void PayStatusView::refreshubViews() {
  // Loops over a copy, because each removal changes the view's own child list.
  for (auto& child : std::vector<std::shared_ptr<ui::View>>(subviews())) child->removeFromSuperview();
  double width = bounds().width();
  auto background = std::make_shared<ui::ImageView>(bounds());
  background->setImage(bgImg);
  addSubview(background);

  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setFont(ui::Font::system(20));
  double titleHeight = paySuccess ? 40 : 80;
  if (paySuccess) {
    std::string title = kSuccessFormat;
    // The format must contain "%@": without it find gives npos and replace throws.
    title.replace(title.find("%@"), 2, payMoney);
    titleLabel->setText(title);
    titleLabel->setTextColor(kListTitle);
  } else {
    titleLabel->setText(kFailureText);
    titleLabel->setNumberOfLines(2);
    titleLabel->setTextAlignment(ui::TextAlignment::Center);
  }
  double textWidth = titleLabel->sizeThatFits({width, titleHeight}).width;
  // Centres icon and title as one group: the icon's 30 points and a 10-point gap make the 40. With
  // width 375 and text 200 the title starts at 107.5 and the icon at 67.5, leaving 67.5 free on
  // both sides.
  double titleLeft = (width - textWidth + 40) / 2;
  titleLabel->setFrame({titleLeft, 140, textWidth, titleHeight});
  addSubview(titleLabel);
  statusIcon = std::make_shared<ui::ImageView>(ui::Rect{titleLeft - 40, 140 + (paySuccess ? 5.0 : 15.0), 30, 30});
  statusIcon->setImage(ui::Image::named(paySuccess ? "paySuccessIcon" : "payFailIcon"));
  addSubview(statusIcon);

  double captionTop = 140 + titleHeight + 20;
  auto caption = std::make_shared<ui::Label>(ui::Rect{0, captionTop, width, 20});
  caption->setText(kBalanceCaption);
  caption->setFont(ui::Font::system(18));
  caption->setTextAlignment(ui::TextAlignment::Center);
  if (paySuccess) caption->setTextColor(kListTitle);
  addSubview(caption);
  balanceLabel = std::make_shared<ui::Label>(ui::Rect{0, captionTop + 20 + 5, width, 30});
  balanceLabel->setTextAlignment(ui::TextAlignment::Center);
  ui::AttributedString balance("￥", {.font = ui::Font::system(20), .foregroundColor = kListTitle});
  balance.append(myMoney, {.font = ui::Font::system(20), .foregroundColor = kBalanceGreen});
  balanceLabel->setAttributedText(balance);
  addSubview(balanceLabel);
}

bool amountEditAllowed(const std::string& text, ui::TextRange range, const std::string& replacement,
                       std::optional<std::string>* replaceWith) {
  if (replaceWith) replaceWith->reset();
  // 1. No "." first.
  if (text.empty() && replacement == ".") return false;
  // 2. One "." and at most two decimals.
  size_t point = text.find('.');
  if (point != std::string::npos && point > 0) {
    if (replacement == ".") return false;
    // Goes by length, wherever the insertion is: "12.34" has its point at 2, so one more character
    // makes 6 > 5 and is refused, even in front. A deletion adds nothing and passes.
    if (text.size() + replacement.size() > point + 3) return false;
  }
  // 3. One leading zero, which a digit replaces.
  if (!text.empty() && text[0] == '0') {
    // An empty replacement comes here as well, so deleting the lone "0" is refused with an empty
    // text in replaceWith. A pasted "abc" is refused with nothing to put in its place.
    if (text == "0" && replacement != "0" && replacement != ".") {
      if (isPlainAmount(replacement) && replaceWith) *replaceWith = replacement;
      return false;
    }
    if (point == std::string::npos && replacement == "0") return false;
  }
  // 4. Digits, and "." while the text has none outside the replaced range.
  if (!replacement.empty()) {
    // Judges just the first character, so ".5" into an empty field gets past here and is stopped
    // by the whole-text check at the end.
    std::string kept = replaced(text, range, "");
    char first = replacement[0];
    bool allowed = (first >= '0' && first <= '9') || (first == '.' && kept.find('.') == std::string::npos);
    if (!allowed) return false;
  }
  // And whatever came in one go, the text stays a plain amount.
  return isPlainAmount(replaced(text, range, replacement));
}

}  // namespace nuvrel
