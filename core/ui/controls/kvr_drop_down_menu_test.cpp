/*
 * Drives the menu on a simulated screen whose clock moves only through advance, so the tests can
 * look at moments just before and after a removal. MenuFixture builds the same scene for each
 * test: a title button in a top bar and a menu already holding a label. A recording delegate notes
 * the order of show and dismiss events. The cases cover sizing, opening and closing, touches,
 * silent or vanished delegates, and reopening.
 */
#include "core/ui/controls/kvr_drop_down_menu.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

struct RecordingDropDownDelegate : KVRDropdownMenuDelegate {
  void dropdownMenuDidShow(KVRDropDownMenu&) override { events.push_back("show"); }
  void dropdownMenuDidDismiss(KVRDropDownMenu&) override { events.push_back("dismiss"); }
  std::vector<std::string> events;
};

// Overrides nothing, so calls land in the empty methods of the base class.
struct SilentMenuDelegate : KVRDropdownMenuDelegate {};

struct MenuFixture {
  MenuFixture() {
    screen = std::make_shared<ui::ViewController>();
    h.show(screen);
    title = std::make_shared<ui::Button>(ui::Rect{100, 20, 120, 44});
    title->setTitle("锦绣花园");
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 64});
    bar->addSubview(title);
    screen->view()->addSubview(bar);
    // Starts at y 30 and x 5 so that a test can see the top being reset while the left inset
    // stays.
    list = std::make_shared<ui::Label>(ui::Rect{5, 30, 200, 150});
    list->setText("翠湖苑");
    menu = KVRDropDownMenu::menu();
    menu->setContent(list);
  }
  bool inWindow() const { return menu->window() != nullptr; }

  // Declared before h, which is initialised from it, and ahead of the views, so it is destroyed
  // after them.
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};

  ui::Harness& h = fixture.harness();
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::Button> title;
  std::shared_ptr<ui::Label> list;
  std::shared_ptr<KVRDropDownMenu> menu;
};

TEST(KVRDropDownMenuTest, ContentSitsAtThePanelTopAndSizesIt) {
  MenuFixture f;
  EXPECT_EQ(f.list->frame(), (ui::Rect{5, 0, 200, 150}));
  auto container = f.menu->containerView();
  EXPECT_EQ(f.list->superview(), container.get());
  // The width is the inset plus the label: 5 + 200 = 205.
  EXPECT_EQ(container->frame().size, (ui::Size{205, 150}));
  EXPECT_EQ(container->layer().cornerRadius, 5);
  EXPECT_TRUE(container->clipsToBounds());
  EXPECT_EQ(f.menu->backgroundColor(), ui::Color::black().withAlpha(static_cast<double>(0.3f)));

  // A second content goes into the same panel, which is resized; the view's top of 12 is reset to
  // 0, so the height is 200 and not 212.
  auto controller = std::make_shared<ui::ViewController>();
  controller->view()->setFrame({0, 12, 300, 200});
  f.menu->setContentController(controller);
  EXPECT_EQ(f.menu->content(), controller->view());
  EXPECT_EQ(f.menu->containerView(), container);
  EXPECT_EQ(container->frame().size, (ui::Size{300, 200}));
}

TEST(KVRDropDownMenuTest, OpensUnderTheViewAndLeavesTheWindowFourTenthsAfterDismiss) {
  MenuFixture f;
  auto d = std::make_shared<RecordingDropDownDelegate>();
  f.menu->delegate = d;
  f.menu->showFrom(*f.title);
  // Told at once, not when the slide ends.
  EXPECT_EQ(d->events, (std::vector<std::string>{"show"}));
  EXPECT_EQ(f.menu->superview(), f.h.app().lastWindow().get());
  EXPECT_EQ(f.menu->frame(), f.h.window()->bounds());
  f.h.advance(0.3);
  // The title starts at x 100 and is 120 wide, in a bar at the window's left edge, so its centre
  // is 100 + 60 = 160.
  const ui::Rect panel = f.menu->containerView()->frame();
  EXPECT_EQ(panel.y(), 70);
  EXPECT_EQ(panel.midX(), 160);  // the title's centre in the window
  EXPECT_TRUE(ui::Harness::isShown(*f.list));

  f.menu->dismiss();
  EXPECT_EQ(d->events, (std::vector<std::string>{"show", "dismiss"}));
  // The two steps stop at 0.39 and 0.41 after dismiss, on either side of the 0.4 delay.
  f.h.advance(0.39);
  EXPECT_TRUE(f.inWindow());
  f.h.advance(0.02);
  EXPECT_FALSE(f.inWindow());
  EXPECT_EQ(f.menu->containerView()->frame().y(), 0);
}

TEST(KVRDropDownMenuTest, ATouchOutsideThePanelDismissesOneOnItDoesNot) {
  MenuFixture f;
  auto d = std::make_shared<RecordingDropDownDelegate>();
  f.menu->delegate = d;
  f.menu->showFrom(*f.title);
  f.h.advance(0.3);
  // The label lies on the panel, so this tap must leave the menu open.
  f.h.tapAt(ui::Harness::frameInWindow(*f.list).center());
  EXPECT_EQ(d->events, (std::vector<std::string>{"show"}));
  // The open panel spans x 57.5 to 262.5 and y 70 to 220, so this point is well outside it.
  f.h.tapAt({360, 600});
  EXPECT_EQ(d->events, (std::vector<std::string>{"show", "dismiss"}));
  f.h.advance(0.4);
  EXPECT_FALSE(f.inWindow());
}

TEST(KVRDropDownMenuTest, DelegatesThatAnswerNothingOrAreGoneAreFine) {
  // In the first pass the delegate's only owner is a temporary, so the weak pointer has expired by
  // the time the menu opens. In the second pass `keep` holds it, and the calls reach a delegate
  // that does nothing.
  for (bool silent : {true, false}) {
    MenuFixture f;
    if (silent) f.menu->delegate = std::make_shared<SilentMenuDelegate>();  // dies at once
    auto keep = std::make_shared<SilentMenuDelegate>();
    if (!silent) f.menu->delegate = keep;
    f.menu->showFrom(*f.title);
    f.h.advance(0.3);
    f.menu->contentDidClick();
    f.h.advance(0.4);
    EXPECT_FALSE(f.inWindow());
  }
}

TEST(KVRDropDownMenuTest, OpeningAgainBeforeTheRemovalKeepsTheMenu) {
  MenuFixture f;
  f.menu->showFrom(*f.title);
  f.h.advance(0.3);
  f.menu->dismiss();
  // Half of the removal delay, so the timer is still pending when the menu opens again.
  f.h.advance(0.2);
  f.menu->showFrom(*f.title);
  // Goes well past the moment of the first removal; the menu would be gone by now had the timer
  // not been cancelled.
  f.h.advance(1);
  EXPECT_TRUE(f.inWindow());
  // The earlier dismiss had begun fading both, so both must be back at full.
  EXPECT_EQ(f.menu->alpha(), 1);
  EXPECT_EQ(f.menu->containerView()->alpha(), 1);
}

}  // namespace
}  // namespace nuvrel
