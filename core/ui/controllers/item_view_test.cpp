/*
 * Checks the tab item at two levels: most tests build a bare view and compare frames and styles
 * with worked-out numbers, while the tap test puts two items on a real screen so that touches
 * travel through hit testing. Dot and badge are followed from their absence through creation to
 * reuse, because the item makes them late and then keeps them.
 */
#include "core/ui/controllers/item_view.h"

#include "platform/render/renderer.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

struct RecordingDelegate : ItemViewDelegate {
  void didItemView(ItemView& item, int index) override {
    items.push_back(&item);
    indexes.push_back(index);
  }
  std::vector<ItemView*> items;
  std::vector<int> indexes;
};

// Overrides nothing, so a tap reaches the empty default body of didItemView.
struct SilentDelegate : ItemViewDelegate {};

TEST(ItemViewTest, LaysOutIconAndTitleByWidthAndGap) {
  struct Case {
    double width;
    double gap;
    ui::Rect icon;
    ui::Rect title;
  };
  // In the second row the icon starts at (93.75 - 30) / 2 = 31.875, and the title at 33 + 6 = 39.
  const Case cases[] = {
      {75, ItemView::kDefaultTitleSpea, {22.5, 5, 30, 28}, {0, 35, 75, 10}},
      {93.75, 6, {31.875, 5, 30, 28}, {0, 39, 93.75, 10}},
  };
  for (auto& c : cases) {
    ItemView v({0, 0, c.width, 60}, c.gap);
    EXPECT_EQ(v.item()->frame(), c.icon);
    EXPECT_EQ(v.title()->frame(), c.title);
    EXPECT_TRUE(v.item()->isUserInteractionEnabled());
    EXPECT_EQ(v.item()->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(v.title()->font(), ui::Font::boldSystem(10));
    EXPECT_EQ(v.title()->textColor(), ui::Color::rgb(128, 128, 128));
    EXPECT_EQ(v.title()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(v.badgeValueView(), nullptr);
    EXPECT_EQ(v.redBotView(), nullptr);
  }
}

TEST(ItemViewTest, RedDotIsMadeOnFirstUseThenShownAndHidden) {
  ItemView v({0, 0, 75, 60});
  // Even a request to hide creates the dot, which then stays hidden.
  v.showRedBotView(false);
  ASSERT_NE(v.redBotView(), nullptr);
  EXPECT_TRUE(v.redBotView()->isHidden());
  // The dot starts at the icon's right edge, 22.5 + 30 = 52.5.
  EXPECT_EQ(v.redBotView()->frame(), (ui::Rect{52.5, 3, 8, 8}));
  EXPECT_EQ(v.redBotView()->layer().cornerRadius, 4);
  EXPECT_EQ(v.redBotView()->backgroundColor(), ui::Color::red());
  auto dot = v.redBotView();
  v.showRedBotView(true);
  EXPECT_EQ(v.redBotView(), dot);
  EXPECT_FALSE(dot->isHidden());
  v.showRedBotView(false);
  EXPECT_TRUE(dot->isHidden());
  // Icon, title and one dot: the repeated calls added no second one.
  EXPECT_EQ(v.subviews().size(), 3u);
}

TEST(ItemViewTest, BadgeWidthFollowsTheTextAndEmptyTextHidesIt) {
  struct Case {
    const char* text;
    bool hidden;
    double width;
  };
  // The rows run on one view and their order matters: the empty text keeps the 24 left by "100",
  // and the row after it must narrow the badge again.
  const Case cases[] = {{"5", false, 16}, {"99", false, 16}, {"100", false, 24}, {"", true, 24}, {"新", false, 16}};
  ItemView v({0, 0, 75, 60});
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    v.setItemBadgeNumber(c.text);
    auto badge = v.badgeValueView();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->isHidden(), c.hidden);
    EXPECT_EQ(badge->frame(), (ui::Rect{42.5, 3, c.width, 16}));
    if (!c.hidden) {
      EXPECT_EQ(badge->currentTitle(), c.text);
    }
  }
  EXPECT_EQ(v.badgeValueView()->layer().cornerRadius, 8);
  EXPECT_EQ(v.badgeValueView()->currentTitleColor(), ui::Color::white());
  EXPECT_EQ(v.badgeValueView()->titleLabel()->font(), ui::Font::system(12));
}

TEST(ItemViewTest, UpdataItemFrameFollowsANewWidth) {
  // The gap of 8 would put the title at 41; the relayout below must give 35 instead.
  ItemView v({0, 0, 75, 60}, 8);
  v.showRedBotView(true);
  v.setItemBadgeNumber("120");
  v.setFrame({0, 0, 93.75, 60});
  v.updataItemFrame();
  EXPECT_EQ(v.item()->frame(), (ui::Rect{31.875, 5, 30, 28}));
  // The relayout uses the standard gap, whatever the item was made with.
  EXPECT_EQ(v.title()->frame(), (ui::Rect{0, 35, 93.75, 10}));
  EXPECT_EQ(v.redBotView()->frame(), (ui::Rect{61.875, 3, 8, 8}));
  // The badge overlaps the icon by 10, so it starts at 61.875 - 10, and it keeps the width that
  // "120" gave it.
  EXPECT_EQ(v.badgeValueView()->frame(), (ui::Rect{51.875, 3, 24, 16}));
}

TEST(ItemViewTest, ATapAnywhereOnTheItemTellsTheDelegateItsTag) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto first = std::make_shared<ItemView>(ui::Rect{0, 600, 75, 60});
  auto second = std::make_shared<ItemView>(ui::Rect{75, 600, 75, 60});
  second->setTag(1);
  second->title()->setText("赚云币");
  screen->view()->addSubview(first);
  screen->view()->addSubview(second);

  // Without a delegate, and with one that does not answer, nothing happens.
  EXPECT_TRUE(h.tap(first));
  auto silent = std::make_shared<SilentDelegate>();
  first->delegate = silent;
  EXPECT_TRUE(h.tap(first));

  auto d = std::make_shared<RecordingDelegate>();
  first->delegate = d;
  second->delegate = d;
  EXPECT_TRUE(h.tap(second->item()));
  // Taps by window position, so the touch has to find its own way through the title to the item.
  h.tapAt(ui::Harness::frameInWindow(*second->title()).center());
  EXPECT_TRUE(h.tap(first));
  // The first item never had its tag set and reports 0.
  EXPECT_EQ(d->indexes, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(d->items, (std::vector<ItemView*>{second.get(), second.get(), first.get()}));

  // A delegate that is gone is not called.
  d.reset();
  EXPECT_TRUE(h.tap(first));
}

}  // namespace
}  // namespace nuvrel
