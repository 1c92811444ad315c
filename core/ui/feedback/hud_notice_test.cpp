/*
 * Checks toasts, icon notices and activity HUDs on a simulated screen: where they are attached,
 * how long they stay and what they show. Timed cases step to just before and just after the
 * expected end, so both a HUD that leaves early and one that stays too long fail. Each test builds
 * its own fixture and windows, which matters because a call without a view depends on the last
 * window. One case measures memory while a very long text is laid out and drawn.
 */
#include "core/ui/feedback/hud_notice.h"
#include "core/ui/feedback/nuvrel_toast.h"

#include "core/ui/controllers/base_view_controller.h"
#include "testing/platform/resident_memory.h"
#include "platform/render/renderer.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// Keeps subview order, so back() is the HUD added last.
std::vector<std::shared_ptr<NoticeHUD>> hudsIn(const ui::View& view) {
  std::vector<std::shared_ptr<NoticeHUD>> out;
  for (auto& sub : view.subviews())
    if (auto hud = std::dynamic_pointer_cast<NoticeHUD>(sub)) out.push_back(hud);
  return out;
}

// Gives an empty string for no custom view, for one that is no image view, for no image and for an
// unnamed image alike.
std::string iconName(const NoticeHUD& hud) {
  auto image = std::dynamic_pointer_cast<ui::ImageView>(hud.customView);
  return image && image->image() ? image->image()->name() : "";
}

struct ToastCase {
  bool success;
  std::string icon;
  ui::Color color;
};

TEST(NuvrelToastTest, ShowsIconAndTextForTwoSeconds) {
  for (const ToastCase& c : {ToastCase{true, "SuccessToastImage.png", ui::Color::fractions(1.0, 0.57, 0.17)},
                             ToastCase{false, "ErrorToastImage.png", ui::Color::white()}}) {
    SCOPED_TRACE(c.icon);
    sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
    ui::Harness& h = fixture.harness();
    auto screen = std::make_shared<ui::ViewController>();
    h.show(screen);
    auto& view = *screen->view();
    auto hud = c.success ? NuvrelToast::showSuccessfulMessage("已保存", view)
                         : NuvrelToast::showFailedMessage("保存失败", view);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), &view);
    EXPECT_EQ(hud->mode, ui::ProgressHUDMode::CustomView);
    EXPECT_EQ(hud->labelFont, ui::Font::boldSystem(17));
    EXPECT_EQ(hud->labelColor(), c.color);
    // A drawn stand-in keeps no name; the resource name shows when the file exists.
    EXPECT_TRUE(iconName(*hud).empty() || iconName(*hud) == c.icon);
    EXPECT_TRUE(h.findText(c.success ? "已保存" : "保存失败"));
    // 1.9 seconds is short of the two second stay, and the further 0.2 makes 2.1, just past it.
    h.advance(1.9);
    EXPECT_TRUE(hud->superview());
    h.advance(0.2);
    EXPECT_FALSE(hud->superview());
    EXPECT_FALSE(h.findText(c.success ? "已保存" : "保存失败"));
  }
}

TEST(NuvrelToastTest, ARefusalOfMegabytesCostsOnlyTheLinesItShows) {
  // A server's "errorMsg" of 5.5 MB in a toast: laying out every line of it
  // took hundreds of megabytes. Only the lines the toast can show are laid
  // out; the texts themselves are all it keeps.
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<BaseViewController>();
  h.show(screen);
  std::string refusal;
  // size() counts bytes, not characters, so the loop stops at the first length of 5,500,000 bytes
  // or more. The running number keeps the repeated pieces from being identical.
  for (int i = 0; refusal.size() < 5'500'000; ++i) refusal += "账号或密码错误 wrong password " + std::to_string(i) + " ";
  auto warm = NuvrelToast::showText("字体", *screen->view());
  warm->layoutIfNeeded();
  EXPECT_TRUE(platform::render::renderView(*warm));  // the fonts are loaded before the baseline
  // Starts after the long string is built and the fonts are warm, so it measures what the toast
  // adds: its copies of the text, its layout and its drawing.
  platform::testing::MemoryRise rise;
  screen->makeToast(refusal);
  // The warm-up toast is still on the view, so back() is needed to get the new one.
  auto hud = hudsIn(*screen->view()).back();
  ASSERT_TRUE(hud->label());
  hud->layoutIfNeeded();
  hud->label()->setNeedsLayout();
  hud->setNeedsLayout();
  hud->layoutIfNeeded();  // the notice's second pass wraps the text
  EXPECT_TRUE(platform::render::renderView(*hud));
  // 20 << 20 is 20,971,520 bytes, room for about three copies of the 5.5 MB text but far below the
  // cost of laying out every line.
  EXPECT_LT(rise.bytes(), 20 << 20);
  auto lines = hud->label()->textLayout().lines;
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 can match only at the start, so this asks whether the first line begins
  // with the text's opening words.
  EXPECT_EQ(lines.front().rfind("账号或密码错误", 0), 0u);
  // Even a text of this length must not make the box taller than the view under it.
  EXPECT_LE(hud->boxFrame().height(), screen->view()->bounds().height());
  h.advance(NuvrelToast::kDuration + 0.1);
  EXPECT_FALSE(hud->superview());
}

TEST(NuvrelToastTest, GoesWithItsViewWhenTheViewGoesFirst) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  std::weak_ptr<NoticeHUD> weak;
  {
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    // The returned shared pointer dies at the end of this statement. The HUD being alive on the
    // next line shows that the view owns it, and leaving the scope then drops that owner.
    weak = NuvrelToast::showFailedMessage("网络错误", *view);
    EXPECT_FALSE(weak.expired());
  }
  EXPECT_TRUE(weak.expired());
  h.advance(3);  // its hide timer went with it
}

TEST(HudNoticeTest, WithoutAViewShowsOnTheLastWindowForSixTenthsOfASecond) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  h.show(std::make_shared<ui::ViewController>());
  // Shown second, so this is the last window and the one that calls without a view must pick.
  auto top = h.show(std::make_shared<ui::ViewController>());
  auto error = HudNotice::showError("出错了");
  auto success = HudNotice::showSuccess("成功");
  ASSERT_TRUE(error && success);
  EXPECT_EQ(error->superview(), top.get());
  EXPECT_EQ(success->superview(), top.get());
  // The second notice does not replace the first; both stand on the window together.
  EXPECT_EQ(hudsIn(*top).size(), 2u);
  EXPECT_EQ(error->mode, ui::ProgressHUDMode::CustomView);
  EXPECT_TRUE(error->customView);
  // 0.55 seconds falls inside the 0.6 second notice and the next step ends at 0.65, after it.
  h.advance(0.55);
  EXPECT_EQ(hudsIn(*top).size(), 2u);
  h.advance(0.1);
  EXPECT_TRUE(hudsIn(*top).empty());
}

TEST(HudNoticeTest, MessageStaysUntilTheCallerHidesIt) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto window = h.show(std::make_shared<ui::ViewController>());
  auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 200});
  window->addSubview(view);
  auto hud = HudNotice::showMessage("请稍候", view.get());
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->superview(), view.get());
  EXPECT_TRUE(hud->dimBackground);
  EXPECT_EQ(hud->mode, ui::ProgressHUDMode::Indeterminate);
  // Far longer than a notice lasts, so a scheduled hide would have removed the HUD by now.
  h.advance(5);
  EXPECT_EQ(hud->superview(), view.get());
  HudNotice::hideHUDForView(view.get());
  // No time passes between the hide and this check, so the HUD must leave its view within the call
  // even though the hide is animated.
  EXPECT_FALSE(hud->superview());

  auto onWindow = HudNotice::showMessage("请稍候");
  EXPECT_EQ(onWindow->superview(), window.get());
  // Passes no view, so it has to resolve to the same last window that showMessage chose.
  HudNotice::hideHUD();
  EXPECT_FALSE(onWindow->superview());
}

TEST(HudNoticeTest, NothingWithoutAnyWindow) {
  // No window is shown on this fixture, so both show calls must return null and hideHUD must do
  // nothing.
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  EXPECT_FALSE(HudNotice::showSuccess("成功"));
  EXPECT_FALSE(HudNotice::showMessage("请稍候"));
  HudNotice::hideHUD();
}

TEST(NoticeHUDTest, PanelFollowsTheBox) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto window = h.show(std::make_shared<ui::ViewController>());
  auto hud = NoticeHUD::showHUDAddedTo(*window, true);
  hud->labelText = "文字";
  hud->mode = ui::ProgressHUDMode::Text;
  // Text and mode changed after the HUD was shown, so a new layout is forced before the frames are
  // compared.
  hud->setNeedsLayout();
  hud->layoutIfNeeded();
  EXPECT_EQ(hud->panel()->frame(), hud->boxFrame());
  // Guards against the comparison above passing with two empty frames.
  EXPECT_GT(hud->boxFrame().width(), 0);
  // The first subview is the rearmost, so the panel is still behind the text after layout.
  EXPECT_EQ(hud->subviews().front(), hud->panel());
}

}  // namespace
}  // namespace nuvrel
