/*
 * Tests the button row from its JSON description to the delegate calls. The helper items() makes
 * equal-width rows, so expected edges and offsets can be worked out as count times width on a
 * screen 375 wide. The first test checks the built views and recorded edges, the second the scroll
 * rule at its boundaries, and the last two the selection and who is told of it. Animated scrolls
 * are followed by advance, so that the offset is read once the animation is over.
 */
#include "core/ui/controls/menu_hrizontal.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

struct RecordingMenuDelegate : MenuHrizontalDelegate {
  void didMenuHrizontalClickedButtonAtIndex(int index) override { indexes.push_back(index); }
  std::vector<int> indexes;
};

// `count` items of `width` points each, titled "项0", "项1", ...
platform::Json items(int count, double width) {
  platform::Json list = platform::Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"titleKey", "项" + std::to_string(i)}, {"titleWidth", width}});
  return list;
}

// Walks the whole view tree and counts backgrounds in the selection colour, so an underline left
// behind in another button would be counted too.
int underlineCount(const ui::View& root) {
  int n = 0;
  if (root.backgroundColor() == ui::Color::rgb(242, 113, 32)) ++n;
  for (auto& child : root.subviews()) n += underlineCount(*child);
  return n;
}

TEST(MenuHrizontalTest, BuildsButtonsSideBySideWithTheirRightEdges) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  // Registered before the menu is built, because the constructor looks the images up by name.
  ui::Image::registerNamed("tab", {80, 40});
  ui::Image::registerNamed("tab_on", {80, 40});
  // The items differ on purpose: a complete one with a numeric width, one whose width is text and
  // which has no images, and one with just a width.
  const platform::Json list = platform::Json::parse(R"([
    {"titleKey": "全部", "titleWidth": 80, "normalKey": "tab", "helightKey": "tab_on"},
    {"titleKey": "零食", "titleWidth": "72.5"},
    {"titleWidth": 60}
  ])");
  MenuHrizontal menu({0, 64, 375, 40}, list);
  ASSERT_EQ(menu.mButtonArray.size(), 3u);
  EXPECT_EQ(menu.mButtonArray[0]->frame(), (ui::Rect{0, 0, 80, 40}));
  EXPECT_EQ(menu.mButtonArray[1]->frame(), (ui::Rect{80, 0, 72.5, 40}));
  // The third button starts where the second ends, at 80 + 72.5 = 152.5.
  EXPECT_EQ(menu.mButtonArray[2]->frame(), (ui::Rect{152.5, 0, 60, 40}));
  EXPECT_EQ(menu.mButtonArray[0]->backgroundImageForState(ui::kControlStateNormal)->name(), "tab");
  EXPECT_EQ(menu.mButtonArray[0]->backgroundImageForState(ui::kControlStateSelected)->name(), "tab_on");
  EXPECT_EQ(menu.mButtonArray[1]->currentBackgroundImage(), nullptr);
  EXPECT_EQ(menu.mButtonArray[1]->currentTitle(), "零食");
  EXPECT_EQ(menu.mButtonArray[2]->currentTitle(), "");
  EXPECT_EQ(menu.mButtonArray[2]->tag(), 2);
  EXPECT_EQ(menu.mButtonArray[0]->titleColorForState(ui::kControlStateNormal), ui::Color::rgb(86, 89, 89));
  EXPECT_EQ(menu.mButtonArray[0]->titleColorForState(ui::kControlStateSelected), ui::Color::rgb(242, 113, 32));
  EXPECT_EQ(menu.mButtonArray[0]->titleLabel()->font(), ui::Font::system(14));
  EXPECT_EQ(menu.mItemInfoArray[0]["totalWidth"], 80);
  EXPECT_EQ(menu.mItemInfoArray[1]["totalWidth"], 152.5);
  EXPECT_EQ(menu.mItemInfoArray[2]["totalWidth"], 212.5);
  EXPECT_EQ(menu.mItemInfoArray[0]["titleKey"], "全部");
  // 212.5 has an exact single-precision form, so plain equality holds.
  EXPECT_EQ(menu.mTotalWidth, 212.5f);
  EXPECT_EQ(menu.mScrollView->contentSize(), (ui::Size{212.5, 40}));
  EXPECT_FALSE(menu.mScrollView->showsHorizontalScrollIndicator);
  // The grey line lies just under the menu.
  auto line = menu.subviews().back();
  // The line is the last subview because the constructor adds it after the scroll view.
  EXPECT_EQ(line->frame(), (ui::Rect{0, 40, 375, 1}));
  EXPECT_EQ(line->backgroundColor(), ui::Color::rgb(216, 216, 216));
}

TEST(MenuHrizontalTest, ScrollsToTheStartTheEndOrAheadOfTheItem) {
  // Offsets are worked out from the item's right edge. For items 20 wide, index 40 ends at 820,
  // and 820 + 180 = 1000 meets the content width exactly, which gives 1000 - 375 = 625. Index 39
  // ends at 800, falls 20 short and gives 800 - 180 = 620. For items 100 wide, index 2 ends at
  // exactly 300, which is no longer in the start zone, and gives 120.
  struct Case {
    const char* name;
    int count;
    double width;
    int index;
    double offset;
  };
  // The screen is 375 wide.
  const Case cases[] = {
      {"right edge below 300", 10, 100, 1, 0},
      {"right edge at 300", 10, 100, 2, 120},
      {"between", 10, 100, 7, 620},
      {"right edge + 180 reaches the end exactly", 50, 20, 40, 625},
      {"right edge + 180 just short of the end", 50, 20, 39, 620},
      {"within 180 of the end", 10, 100, 8, 625},
      {"last item", 10, 100, 9, 625},
      {"row fits the screen", 3, 125, 2, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
    ui::Harness& h = fixture.harness();
    MenuHrizontal menu({0, 0, 375, 40}, items(c.count, c.width));
    // Starts at 33, an offset no case scrolls to, so a row that was not moved can be told from one
    // scrolled to 0.
    menu.mScrollView->setContentOffset({33, 0});
    menu.moveScrolViewWithIndex(c.index);
    h.advance(0.5);
    // Three items of 125 fill the 375 exactly and count as fitting, so the starting 33 is expected
    // there in place of the table's offset.
    const double want = (c.count * c.width <= 375) ? 33 : c.offset;
    EXPECT_EQ(menu.mScrollView->contentOffset().x, want);
    EXPECT_EQ(menu.mScrollView->contentOffset().y, 0);
  }
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  MenuHrizontal menu({0, 0, 375, 40}, items(10, 100));
  menu.mScrollView->setContentOffset({50, 0});
  // The ten items have indexes 0 to 9, so 10 and -1 lie just outside and must leave the offset at
  // 50.
  menu.moveScrolViewWithIndex(10);
  menu.moveScrolViewWithIndex(-1);
  h.advance(0.5);
  EXPECT_EQ(menu.mScrollView->contentOffset().x, 50);
}

TEST(MenuHrizontalTest, OneUnderlineUnderTheSelectedButtonOnly) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  MenuHrizontal menu({0, 0, 375, 40}, items(4, 90));
  menu.changeButtonStateAtIndex(1);
  // Choosing the same button again must replace its underline, not add a second one.
  menu.changeButtonStateAtIndex(1);
  EXPECT_EQ(underlineCount(menu), 1);
  menu.changeButtonStateAtIndex(3);
  EXPECT_EQ(underlineCount(menu), 1);
  ASSERT_NE(menu.bottomView, nullptr);
  EXPECT_EQ(menu.bottomView->superview(), menu.mButtonArray[3].get());
  // The button is 40 high and the underline 3, so its top is at 37.
  EXPECT_EQ(menu.bottomView->frame(), (ui::Rect{0, 37, 90, 3}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menu.mButtonArray[i]->isSelected(), i == 3) << i;
}

TEST(MenuHrizontalTest, TapsAndClicksTellTheDelegateSelectingDoesNot) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  // The menu is put on a shown screen so that the harness can find and tap a button by its title.
  auto menu = std::make_shared<MenuHrizontal>(ui::Rect{0, 64, 375, 40}, items(3, 100));
  screen->view()->addSubview(menu);
  auto d = std::make_shared<RecordingMenuDelegate>();
  menu->delegate = d;

  // Selecting from code changes the row but must not reach the delegate.
  menu->changeButtonStateAtIndex(0);
  EXPECT_TRUE(d->indexes.empty());
  EXPECT_TRUE(h.tap("项2"));
  EXPECT_TRUE(menu->mButtonArray[2]->isSelected());
  menu->clickButtonAtIndex(1);
  // The row has three buttons, so index 5 is ignored: it adds no entry to the record, and button 1
  // stays selected.
  menu->clickButtonAtIndex(5);
  EXPECT_EQ(d->indexes, (std::vector<int>{2, 1}));
  EXPECT_TRUE(menu->mButtonArray[1]->isSelected());
}

}  // namespace
}  // namespace nuvrel
