/*
 * Shows a fixed agreement text on a scrolling page. All the work is done once in viewDidLoad: the
 * navigation bar is set up, the label is measured at the screen's width less its margins, and the
 * scroll area is sized from the result.
 */
#include "member/register/licent_view_controller.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/scroll_view.h"

namespace nuvrel {

const char* LicentViewController::agreementText() {
  return "欢迎您注册成为本平台会员。请您在注册前仔细阅读本协议。\n\n"
         "一、服务内容\n"
         "本平台为小区住户提供快递柜取件、楼下小店购物、抽奖、云币商城和社区交流等服务。\n\n"
         "二、账号\n"
         "1. 您应使用本人的手机号码注册，并妥善保管密码。\n"
         "2. 因您保管不善造成的损失由您自行承担。\n\n"
         "三、个人信息\n"
         "我们仅为提供服务收集必要的信息（手机号码、所在小区、收货联系人），"
         "不会向第三方出售您的个人信息。\n\n"
         "四、使用规范\n"
         "您不得利用本平台发布违法信息或从事损害他人权益的行为。\n\n"
         "五、协议变更\n"
         "协议变更时我们会在应用内公告，您继续使用即视为同意变更后的协议。";
}

void LicentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadBlueNavView();
  setBackView("注册");
  setTitle("服务协议");
  // The page may be loaded outside a navigation stack, so both pointers are tested before the
  // swipe back is turned on.
  if (auto* nav = navigationController()) {
    if (auto* pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(true);
  }
  view()->setBackgroundColor(ui::Color::white());
  const ui::Rect bounds = view()->bounds();
  scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, bounds.width(), bounds.height()});
  // With lines at 0 the label wraps freely, so the width given to sizeThatFits decides its height.
  textLabel = systemLabel({.text = agreementText(), .font = theme::detailFont(), .colour = kTextDark, .lines = 0});
  const double width = bounds.width() - 30;
  const ui::Size size = textLabel->sizeThatFits({width, 0});
  textLabel->setFrame({15, 15, width, size.height});
  scrollView->addSubview(textLabel);
  // The extra 30 repeats the label's 15-point margin above and below: a text 900 high scrolls over
  // 930.
  scrollView->setContentSize({bounds.width(), size.height + 30});
  view()->addSubview(scrollView);
}

}  // namespace nuvrel
