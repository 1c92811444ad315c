#pragma once
// The rules box under the prize lists: a heading and the rules text with
// the disclaimer line, sized to the text.
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class LuckyRuleView : public ui::View {
 public:
  static constexpr const char* kRuleFormat = "%@\n据苹果公司免责条款特此声明：该抽奖与苹果公司无关；";

  static std::shared_ptr<LuckyRuleView> create(ui::Rect frame);

  std::string ruleText;
  double myHeight = 0;
  std::shared_ptr<ui::View> bgBorderView;
  std::shared_ptr<ui::TextView> ruleTextView;

  // Appends the disclaimer to `ruleText` (set it before every refresh),
  // sizes the text and takes `myHeight` as the box's height.
  void refreshView();

 private:
  explicit LuckyRuleView(ui::Rect frame) : ui::View(frame) {}
};

}  // namespace nuvrel
