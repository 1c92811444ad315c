/*
 * Drives the shared menu sheet inside a key window of 375 by 667 points. A test shows a menu,
 * finds a view by its text, sends a touch to that view's centre in window coordinates, and
 * compares the indexes the handler heard with an exact list. The menu, the main loop and the
 * application are shared by the process, so the fixture resets them around each test. The last
 * test does without the fixture, because it needs there to be no window.
 */
#include "platform/ui/feedback/grid_menu.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

class GridMenuTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    Application::reset();
    window = std::make_shared<Window>();
    window->setFrame({0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    MenuSheetView::shared()->forget();
    Application::reset();
  }
  // The touch ends where it began, which makes it a tap. The loop then runs, so that work the tap
  // queued is done before the caller checks.
  void tapAt(Point p) {
    TouchSequence touch(window, p);
    touch.end();
    platform::MainLoop::main().runPending();
  }
  // The first view in the menu showing `text`, in window coordinates.
  Rect frameOf(const std::string& text) {
    // Depth first, with a view tested before its subviews, so the outermost match wins. It is a
    // std::function because it calls itself.
    std::function<View*(View&)> find = [&](View& v) -> View* {
      if (v.textContent() == text) return &v;
      for (auto& s : v.subviews())
        if (auto* f = find(*s)) return f;
      return nullptr;
    };
    View* v = find(*MenuSheetView::shared());
    // A text that is not found gives an empty rect, so a width above 0 shows that the text is
    // there.
    return v ? v->convertRect(v->bounds(), nullptr) : Rect{};
  }
  bool show(std::vector<int>& heard) {
    Image::registerNamed("share_wechat", {57, 57});
    return MenuSheetView::shared()->showGridMenu(
        "", {{"好友", Image::named("share_wechat")}, {"朋友圈", nullptr}, {"微博", nullptr}},
        [&heard](int index) {
          heard.push_back(index);
          EXPECT_FALSE(MenuSheetView::shared()->isShowing());  // gone before the handler runs
        });
  }
  std::shared_ptr<Window> window;
};

TEST_F(GridMenuTest, TappingAnItemGivesItsPositionFromOneAndCancellingGivesZero) {
  struct Case {
    const char* name;
    std::function<Point(GridMenuTest&)> where;
    int expected;
  };
  const Case cases[] = {
      {"first item", [](GridMenuTest& t) { return t.frameOf("好友").center(); }, 1},
      {"third item", [](GridMenuTest& t) { return t.frameOf("微博").center(); }, 3},
      {"cancel button", [](GridMenuTest& t) { return t.frameOf("取消").center(); }, 0},
      {"backdrop", [](GridMenuTest&) { return Point{180, 100}; }, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case, compared whole, so a handler that ran twice would fail as well.
    std::vector<int> heard;
    ASSERT_TRUE(show(heard));
    EXPECT_TRUE(MenuSheetView::shared()->isShowing());
    tapAt(c.where(*this));
    EXPECT_EQ(heard, (std::vector<int>{c.expected}));
    EXPECT_FALSE(MenuSheetView::shared()->isShowing());
  }
}

TEST_F(GridMenuTest, ItemsSitInRowsOfFourAtTheBottomWithTheirIcons) {
  std::vector<int> heard;
  Image::registerNamed("icon", {57, 57});
  std::vector<GridMenuItem> items;
  for (int i = 0; i < 5; ++i) items.push_back({"项" + std::to_string(i), Image::named("icon")});
  ASSERT_TRUE(MenuSheetView::shared()->showGridMenu("分享到", items, [&](int i) { heard.push_back(i); }));
  Rect panel = MenuSheetView::shared()->panel()->frame();
  EXPECT_DOUBLE_EQ(panel.maxY(), 667);
  // 44 for the title, two rows of 90, a gap of 10 and 44 for the cancel button make 278, so the
  // panel's top lies at 389.
  EXPECT_DOUBLE_EQ(panel.height(), 44 + 2 * MenuSheetView::kItemHeight + 10 + MenuSheetView::kCancelHeight);
  EXPECT_GT(frameOf("分享到").width(), 0);
  EXPECT_DOUBLE_EQ(frameOf("项4").x(), 0);  // the fifth starts the second row
  EXPECT_DOUBLE_EQ(frameOf("项4").y(), frameOf("项0").y() + MenuSheetView::kItemHeight);

  // Showing again cancels the menu that was showing.
  std::vector<int> second;
  // The first menu's handler hears its 0 during this call, before any tap, while the second has
  // heard nothing yet.
  ASSERT_TRUE(show(second));
  EXPECT_EQ(heard, (std::vector<int>{0}));
  EXPECT_TRUE(second.empty());
}

TEST(GridMenuNoWindowTest, WithoutAWindowNothingShowsAndNothingIsHeard) {
  Application::reset();
  int heard = 0;
  EXPECT_FALSE(MenuSheetView::shared()->showGridMenu("", {{"好友", nullptr}}, [&](int) { ++heard; }));
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace ui
