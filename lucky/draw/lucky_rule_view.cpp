/*
 * Builds the rules box and fits it to its text. create lays out a heading and a text view that
 * takes no input, at provisional sizes; refreshView then completes ruleText, measures it and
 * resizes text view, border view and box from that one height.
 */
#include "lucky/draw/lucky_rule_view.h"

#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_helpers.h"

namespace nuvrel {

namespace {
const ui::Color kRuleInk = ui::Color::rgb(231, 182, 90);
}

std::shared_ptr<LuckyRuleView> LuckyRuleView::create(ui::Rect frame) {
  std::shared_ptr<LuckyRuleView> view(new LuckyRuleView(frame));
  const double c = screenWidth() - 40;
  view->bgBorderView = std::make_shared<ui::View>(ui::Rect{20, 30, c, 100});
  auto heading = std::make_shared<ui::Label>(ui::Rect{0, 0, c, 20});
  heading->setText("活动说明");
  heading->setTextColor(kRuleInk);
  heading->setFont(theme::headingFont());
  view->bgBorderView->addSubview(heading);
  view->ruleTextView = std::make_shared<ui::TextView>(ui::Rect{0, 20, c, 100});
  view->ruleTextView->font = theme::detailFont();
  view->ruleTextView->textColor = kRuleInk;
  view->ruleTextView->setBackgroundColor(ui::Color::clear());
  view->ruleTextView->editable = false;
  view->ruleTextView->setUserInteractionEnabled(false);
  view->bgBorderView->addSubview(view->ruleTextView);
  view->addSubview(view->bgBorderView);
  return view;
}

void LuckyRuleView::refreshView() {
  std::string format = kRuleFormat;
  // substr(2) drops the "%@" marker, so the appended part starts with the line break.
  ruleText = ruleText + format.substr(2);
  const double c = bgBorderView->frame().width();
  // The text is measured 16 points narrower than its view, with a height limit too large to
  // matter.
  const double t = UIUtils::getTextViewHeigth(ruleText, {ruleTextView->bounds().width() - 16, 1e7},
                                              ruleTextView->font);
  ruleTextView->setText(ruleText);
  bgBorderView->setFrame({20, 0, c, t + 55});
  ruleTextView->setFrame({0, 20, c, t + 25});
  // For a text t high this is t + 55 + 10.
  myHeight = bgBorderView->frame().maxY() + 10;
  setFrame({frame().x(), frame().y(), frame().width(), myHeight});
}

}  // namespace nuvrel
