/*
 * Builds the blue head with the coin total and the rules button. build() creates and wires the
 * subviews that the other methods rely on, so a head made through the bare constructor has no
 * labels or button yet. The total arrives later through changeCounts(), and a tap on the button is
 * handed to clickRuleBlock.
 */
#include "earning/coins/yun_bi_head_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/text/font.h"

namespace nuvrel {

std::shared_ptr<YunBiHeadView> YunBiHeadView::build(double width) {
  auto head = std::make_shared<YunBiHeadView>(ui::Rect{0, 0, width, kHeight});
  head->setBackgroundColor(kAccentBlue);
  head->caption = std::make_shared<ui::Label>(ui::Rect{0, 30, width, 20});
  head->caption->setText(kCaption);
  head->caption->setFont(theme::detailFont());
  head->caption->setTextColor(ui::Color::white(1, 0.8));
  head->caption->setTextAlignment(ui::TextAlignment::Center);
  head->counts = std::make_shared<ui::Label>(ui::Rect{0, 58, width, 50});
  // Shown until changeCounts() brings the real total, and kept if it never comes.
  head->counts->setText("0");
  head->counts->setFont(ui::Font::boldSystem(42));
  head->counts->setTextColor(ui::Color::white());
  head->counts->setTextAlignment(ui::TextAlignment::Center);
  // At a width of 375 the button runs from 285 to 365, 10 short of the right edge.
  head->ruleButton = std::make_shared<ui::Button>(ui::Rect{width - 90, 8, 80, 26});
  head->ruleButton->setTitle(kRuleTitle);
  head->ruleButton->setTitleColor(ui::Color::white());
  head->ruleButton->titleLabel()->setFont(theme::captionFont());
  // Half the button's height of 26, which makes its ends round; change the two together.
  head->ruleButton->layer().cornerRadius = 13;
  head->ruleButton->layer().borderWidth = 1;
  head->ruleButton->layer().borderColor = ui::Color::white(1, 0.8);
  head->ruleButton->addTarget(head.get(), memberAction(head.get(), &YunBiHeadView::clickRuleBtn),
                              ui::kControlEventTouchUpInside);
  head->addSubview(head->caption);
  head->addSubview(head->counts);
  head->addSubview(head->ruleButton);
  return head;
}

void YunBiHeadView::changeCounts(const std::string& text) { counts->setText(text); }

void YunBiHeadView::clickRuleBtn() {
  // Calling an empty std::function throws, so a tap before the block is set does nothing.
  if (clickRuleBlock) clickRuleBlock();
}

}  // namespace nuvrel
