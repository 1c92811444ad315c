// Paints the Me tab (with the no-contact badge and the tab's red dot), the
// delivery-contact editor empty and filled, and the Me tab after the save, so
// their look can be checked by eye: set NUVREL_SHOTS to keep the PNGs.
#include "core/ui/controllers/tab_shell.h"
#include "member/me/me_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/text_input.h"
#include "shell/main_shell.h"
#include "shell/main_view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

class MeRenderTest : public sim::ScreenTest {
 protected:
  MeRenderTest() {
    f.useAssetImages();
    installMainShell();
    f.loginDemoMember();
  }
};

TEST_F(MeRenderTest, MeTabAndTheContactEditor) {
  auto& h = f.harness();
  // Without a contact on file the row shows its badge and the editor starts empty.
  f.server().withState([](sim::State& state) { sim::findMember(state, sim::kDemoMemberId)->erase("contact"); });
  auto login = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  h.show(login);
  auto shell = std::dynamic_pointer_cast<MainViewController>(makeTabShell());
  ASSERT_TRUE(shell);
  shell->initViewControllers();
  login->presentViewController(shell, false);
  h.advance(1);
  ASSERT_TRUE(h.tap(shell->tabbarButtons[MainViewController::kMeTab]));
  h.advance(1);
  shoot("me-tab.png", "收货地址");

  h.tap("收货地址");
  h.advance(1);
  shoot("me-contact-editor.png", "保存");
  auto type = [&](int tag, const std::string& text) {
    auto input = h.findTag(tag);
    ASSERT_TRUE(input && h.tap(input));
    h.typeText(*std::dynamic_pointer_cast<ui::TextInput>(input), text);
  };
  type(100, "林小姐");
  type(200, "13900001111");
  type(300, "上海市浦东新区锦绣路1号锦绣花园3栋1201室，工作日白天请放快递柜");
  shoot("me-contact-typed.png", "林小姐");
  ASSERT_TRUE(h.tap("保存"));
  h.advance(0.5);
  shoot("me-contact-saved.png", "收货地址");
}

}  // namespace
}  // namespace nuvrel
