#pragma once
// The head of "我的云币": the member's coin total on the coin blue and the
// button to the coin rules.
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class YunBiHeadView : public ui::View {
 public:
  static constexpr double kHeight = 150;
  static constexpr const char* kCaption = "云币总数";
  static constexpr const char* kRuleTitle = "云币规则";

  // Laid out for `width`.
  static std::shared_ptr<YunBiHeadView> build(double width);

  std::shared_ptr<ui::Label> counts;
  std::shared_ptr<ui::Label> caption;
  std::shared_ptr<ui::Button> ruleButton;
  std::function<void()> clickRuleBlock;

  void changeCounts(const std::string& text);
  void clickRuleBtn();

  explicit YunBiHeadView(ui::Rect frame) : ui::View(frame) {}
};

}  // namespace nuvrel
