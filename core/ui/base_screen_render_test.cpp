// Paints a base screen with its back button, a toast and a question box, so
// the look can be checked by eye: set NUVREL_SHOT_DIR to keep the PNG.
#include "core/ui/base_navigation_controller.h"
#include "core/ui/base_view_controller.h"
#include "core/ui/message_box.h"
#include "core/ui/nuvrel_toast.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "sim/screen_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace nuvrel {
namespace {

// A small screen on BaseViewController with a title, a back button, a grey background and one
// label, so the shots have real content behind the overlays.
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

// Joins `name` to NUVREL_SHOT_DIR; when the variable is unset or empty the picture goes to the
// harness's home folder instead.
std::filesystem::path baseScreenShotPath(const ui::Harness& h, const std::string& name) {
  const char* dir = std::getenv("NUVREL_SHOT_DIR");
  return (dir && *dir ? std::filesystem::path(dir) : h.home()) / name;
}

TEST(BaseScreenRenderTest, BackButtonToastAndQuestionBox) {
  sim::ScreenFixture f;
  auto& h = f.harness();
  // The image folder is shared by the whole program, so the old value is kept here and put back at
  // the end. The checks in between are EXPECTs, which let a failing run still reach that step.
  auto previous = ui::Image::resourceFolder();
  ui::Image::setResourceFolder((std::filesystem::path("assets")).string());

  auto root = std::make_shared<BaseViewController>();
  root->setTitle("我的");
  auto nav = std::make_shared<BaseNavigationController>(root);
  h.show(nav);
  auto screen = std::make_shared<OrderScreen>();
  nav->pushViewController(screen, false);
  h.runPending();
  screen->makeToast("验证码已发送");
  NuvrelQuestionBox::showQuestion("确定要取消这个订单吗？", std::nullopt, std::nullopt, {}, {});
  // Toast and box both went up before this step, so one shot takes in the two together.
  h.advance(0.4);

  auto path = baseScreenShotPath(h, "base_screen.png");
  EXPECT_TRUE(platform::render::writeScreenPng(path.string(), 2));
  EXPECT_TRUE(std::filesystem::exists(path));

  // The box closed and the toasts gone: a success notice with its icon.
  EXPECT_TRUE(h.tap("取消"));
  // With the 0.4 from before, 2.9 seconds have passed since makeToast(), so the first toast does
  // not overlap the notice shown next.
  h.advance(2.5);
  NuvrelToast::showSuccessfulMessage("兑换成功", *screen->view());
  h.advance(0.4);
  auto toastPath = baseScreenShotPath(h, "base_toast.png");
  EXPECT_TRUE(platform::render::writeScreenPng(toastPath.string(), 2));

  h.advance(2);
  screen->showHUD();
  screen->showLoading(true);
  h.runPending();
  EXPECT_TRUE(platform::render::writeScreenPng(baseScreenShotPath(h, "base_busy.png").string(), 2));
  screen->hideHUD();
  ui::Image::setResourceFolder(previous);
}

}  // namespace
}  // namespace nuvrel
