/*
 * Builds the panel in two steps. The constructor lays a coloured rim and an empty inner view, and
 * updateView later reads the public fields and fills that inner view with either the rules or the
 * draw result. The fields must therefore be set before updateView runs. A second updateView would
 * stack new views on the old ones, since nothing here removes them. Taps find their way back to
 * the panel through the view tree, and the panel passes them to its weakly held delegate.
 */
#include "lucky/older/luck_result_pop_view.h"

#include "core/store/settings_keys.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/kits/kits.h"
#include "platform/kits/share_kit.h"
#include "platform/store/settings_store.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/text_metrics.h"

#include <algorithm>

namespace nuvrel {

namespace {

const ui::Color kButtonFill = ui::Color::rgb(254, 173, 27);
const ui::Color kButtonTitle = ui::Color::rgb(190, 27, 13);

// A control action that runs `method` on the panel the control stands in.
ui::Control::Action panelAction(void (LuckResultPopView::*method)()) {
  // The action captures just the method pointer and looks for the panel at tap time, climbing from
  // the tapped control. The panel owns its buttons, so an action that owned the panel would form a
  // cycle. A control with no such panel above it does nothing.
  return [method](ui::Control& sender) {
    for (ui::View* v = sender.superview(); v; v = v->superview()) {
      if (auto* panel = dynamic_cast<LuckResultPopView*>(v)) return (panel->*method)();
    }
  };
}

}  // namespace

LuckResultPopView::LuckResultPopView(ui::Rect frame) : ui::View(frame) { loadCommonView(); }

void LuckResultPopView::loadCommonView() {
  auto outer = std::make_shared<ui::View>(bounds());
  outer->setBackgroundColor(ui::Color::rgb(232, 86, 55));
  outer->layer().cornerRadius = 10;
  outer->setClipsToBounds(true);
  addSubview(outer);
  // The 5-point inset on each side leaves the outer view visible as a rim. A 260 x 300 panel gets
  // a 250 x 290 resultView, and the later layouts measure from that size.
  resultView = std::make_shared<ui::View>(bounds().insetBy(5, 5));
  resultView->setBackgroundColor(ui::Color::rgb(201, 67, 35));
  resultView->layer().cornerRadius = 10;
  resultView->setClipsToBounds(true);
  outer->addSubview(resultView);
}

void LuckResultPopView::updateView() {
  if (isRule) {
    loadRuleView();
    return;
  }
  // The labels and buttons have to exist before the lines below write to them.
  loadResultView();
  // A won prize ignores status. The first button keeps the kBack title from loadResultView, and
  // isBackHome is left as it was, false by default, so the delegate hears false for that tap.
  if (isOwn != 0) {
    titelLabel->setText(msg);
    openPwdLabel->setText(std::string(kCodeLead) + ": " + openPwd);
    addressLabel->setText("凭此码到" + luckAddress + "领取奖品");
    auto& settings = platform::SettingsStore::standard();
    settings.setBool(settings_keys::kShowMyGiftRedDot, false);
    // The cleared flag is synchronized before the notification goes out, so an observer that reads
    // the setting in response finds it false.
    settings.synchronize();
    platform::NotificationCenter::defaultCenter().post(kUpdatePresentCount);
    return;
  }
  // Without a prize the message goes into the larger middle label, and the title and address
  // labels stay empty.
  openPwdLabel->setText(msg);
  // Statuses 1 and 3 lead back and set the flag that confirmClick reports. Status 2 offers another
  // draw and leaves the flag alone.
  if (status == 1 || status == 3) {
    playAgainBtn->setTitle(std::string(kBack));
    isBackHome = true;
  } else if (status == 2) {
    playAgainBtn->setTitle(std::string(kPlayAgain));
  } else {
    // Any other status clears the title that loadResultView gave the button. The button remains in
    // place and still answers a tap.
    playAgainBtn->setTitle(std::nullopt);
  }
}

void LuckResultPopView::loadResultView() {
  const double w = resultView->bounds().width();
  // Each frame starts from the bottom of the one before, so changing one height moves everything
  // below it. The tops are 40, 65, 100, 158 and 218, and the last button ends at 258.
  titelLabel = systemLabel({.font = ui::Font::boldSystem(16), .colour = ui::Color::rgb(254, 253, 0),
                            .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 40, w, 20}});
  resultView->addSubview(titelLabel);
  openPwdLabel = systemLabel({.font = ui::Font::boldSystem(20), .colour = ui::Color::rgb(250, 246, 216),
                              .alignment = ui::TextAlignment::Center,
                              .frame = ui::Rect{0, titelLabel->frame().maxY() + 5, w, 30}});
  resultView->addSubview(openPwdLabel);
  addressLabel = systemLabel({.font = ui::Font::boldSystem(14), .colour = ui::Color::rgb(250, 195, 186),
                              .alignment = ui::TextAlignment::Center,
                              .frame = ui::Rect{0, openPwdLabel->frame().maxY() + 5, w, 38}});
  // Zero lifts the limit on lines, so a long address wraps within the 38 points of height.
  addressLabel->setNumberOfLines(0);
  addressLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
  resultView->addSubview(addressLabel);
  playAgainBtn = systemButton({.title = kBack, .titleColour = kButtonTitle, .background = kButtonFill,
                               .cornerRadius = 10,
                               .frame = ui::Rect{20, addressLabel->frame().maxY() + 20, w - 40, 40}});
  playAgainBtn->addTarget(this, panelAction(&LuckResultPopView::confirmClick), ui::kControlEventTouchUpInside);
  resultView->addSubview(playAgainBtn);
  goShopBtn = systemButton({.title = kGoShop, .titleColour = kButtonTitle, .background = kButtonFill,
                            .cornerRadius = 10, .frame = ui::Rect{20, playAgainBtn->frame().maxY() + 20, w - 40, 40}});
  goShopBtn->addTarget(this, panelAction(&LuckResultPopView::goOrvaneShop), ui::kControlEventTouchUpInside);
  resultView->addSubview(goShopBtn);
}

void LuckResultPopView::loadRuleView() {
  const double w = resultView->bounds().width(), h = resultView->bounds().height();
  auto title = systemLabel({.font = ui::Font::boldSystem(20), .colour = ui::Color::rgb(253, 174, 27),
                            .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 20, w, 20}});
  title->setText(kRulesTitle);
  resultView->addSubview(title);
  // The button is 30 points square and its picture 20, which gives the tap a 5-point margin around
  // the mark. It shares confirmClick with the result's first button.
  auto close = std::make_shared<ui::Button>(ui::Rect{w - 35, 5, 30, 30});
  auto mark = std::make_shared<ui::ImageView>(ui::Image::named("luckPopdelete"));
  mark->setFrame({5, 5, 20, 20});
  close->addSubview(mark);
  close->addTarget(this, panelAction(&LuckResultPopView::confirmClick), ui::kControlEventTouchUpInside);
  resultView->addSubview(close);

  ruleScrollView = std::make_shared<ui::ScrollView>(ui::Rect{20, 40, w - 40, h - 60});
  const ui::Size scroll = ruleScrollView->bounds().size;
  const ui::Font font = theme::bodyFont();
  // The height of 99999 is practically no limit, so the width alone decides how the text wraps.
  // The measure holds for the label only while both use the same font and width.
  const ui::Size text = boundingRectWithSize({scroll.width, 99999}, font, ruleStr);
  // A short text still scrolls a little: one point more than the view.
  const double contentHeight = text.height > scroll.height ? text.height : scroll.height + 1;
  // With a 230-point view, a text of 230 points or less gives a content height of 231, and a text
  // of 400 points gives 400.
  ruleScrollView->setContentSize({text.width, contentHeight});
  // The label takes the whole content, or a long text would be cut off at
  // the view's height with nothing below to scroll to.
  ruleLabel = std::make_shared<ui::Label>(ui::Rect{0, 0, scroll.width, std::max(scroll.height, contentHeight)});
  ruleLabel->setNumberOfLines(0);
  ruleLabel->setFont(font);
  ruleLabel->setTextColor(ui::Color::rgb(251, 91, 58));
  ruleLabel->setText(ruleStr);
  ruleScrollView->addSubview(ruleLabel);
  resultView->addSubview(ruleScrollView);
}

void LuckResultPopView::confirmClick() {
  // Locking keeps the delegate alive during the call. If it is already gone, the tap has no
  // effect.
  if (auto d = delegate.lock()) d->confirmClick(isBackHome);
}

void LuckResultPopView::goOrvaneShop() {
  if (auto d = delegate.lock()) d->goWeixinShop();
}

void LuckResultPopView::shareViewShow() {
  // The lock is held to the end of the method, so the raw pointer handed to the kit stays valid
  // throughout the call. Without a delegate the sheet is still requested, with a null presenter.
  auto d = delegate.lock();
  if (d) d->updatewindow();
  platform::kits::ShareSheet sheet;
  sheet.text = "你要分享的文字";
  sheet.imageName = "icon.png";
  sheet.platforms = {"sina", "tencent", "qq", "wxtimeline"};
  platform::kits::Kits::share().showIconSheet(sheet, d.get());
}

ui::Size LuckResultPopView::boundingRectWithSize(ui::Size size, const ui::Font& font, const std::string& text) {
  return ui::text::boundingSize(text, font, size, ui::LineBreakMode::TruncateTail);
}

double LuckResultPopView::heightForString(const std::string& text, double fontSize, double width) {
  return ui::text::wrappedHeight(text, ui::Font::system(fontSize), width, ui::LineBreakMode::WordWrap);
}

}  // namespace nuvrel
