// Paints a base screen with its back button, a toast and a question box, so
// the look can be checked by eye: set NUVREL_SHOTS to keep the PNG.
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/feedback/message_box.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

class OrderScreen : public BaseViewController {
 public:
  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    setTitle("订单详情");
    setBackView("返回");
    view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    auto label = std::make_shared<ui::Label>(ui::Rect{15, 20, 345, 24});
    label->setText("订单号 201612170001");
    view()->addSubview(label);
  }
};

TEST(BaseScreenRenderTest, BackButtonToastAndQuestionBox) {
  sim::ScreenFixture f;
  auto& h = f.harness();
  f.useAssetImages();

  auto root = std::make_shared<BaseViewController>();
  root->setTitle("我的");
  auto nav = std::make_shared<BaseNavigationController>(root);
  h.show(nav);
  auto screen = std::make_shared<OrderScreen>();
  nav->pushViewController(screen, false);
  h.runPending();
  screen->makeToast("验证码已发送");
  NuvrelQuestionBox::showQuestion("确定要取消这个订单吗？", std::nullopt, std::nullopt, {}, {});
  h.advance(0.4);

  EXPECT_TRUE(f.shot("base_screen.png", 2));
  EXPECT_TRUE(std::filesystem::exists(f.shotPath("base_screen.png")));
  for (const char* text : {"订单详情", "订单号 201612170001", "验证码已发送", "确定要取消这个订单吗？"})
    EXPECT_TRUE(h.findText(text)) << text;

  // The box closed and the toasts gone: a success notice with its icon.
  EXPECT_TRUE(h.tap("取消"));
  h.advance(2.5);
  NuvrelToast::showSuccessfulMessage("兑换成功", *screen->view());
  h.advance(0.4);
  EXPECT_TRUE(f.shot("base_toast.png", 2));
  EXPECT_TRUE(h.findText("兑换成功"));
  EXPECT_FALSE(h.findText("确定要取消这个订单吗？"));

  h.advance(2);
  screen->showHUD();
  screen->showLoading(true);
  h.runPending();
  EXPECT_TRUE(f.shot("base_busy.png", 2));
  screen->hideHUD();
}

}  // namespace
}  // namespace nuvrel
