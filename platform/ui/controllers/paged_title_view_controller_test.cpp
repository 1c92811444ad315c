/*
 * Drives the paged container inside a real window and checks which page loads, which appearance
 * calls arrive and in what order, and where the strip, underline and pages end up. The pages and
 * the container write to one shared log, and take empties it between steps, so each comparison
 * covers only what happened since the last one. A manual clock and an application reset keep the
 * tests apart.
 */
#include "platform/ui/controllers/paged_title_view_controller.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using PageLog = std::vector<std::string>;

// Writes its load and appearance calls to the log under its own title, so one list shows the order
// across several pages.
class Page : public ViewController {
 public:
  // The title is read from name_ because name has already been moved from.
  Page(std::string name, PageLog& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
  void viewDidLoad() override { log_.push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  PageLog& log_;
};

// A container that adds its pages when its view loads, as screens built on it do.
class Prizes : public PagedTitleViewController {
 public:
  explicit Prizes(PageLog& log) : log_(log) {}
  // The children do not exist until the view loads, so an index set earlier must survive until the
  // first layout. The title buttons are built in that layout too, after the look is set here.
  void viewDidLoad() override {
    for (const char* t : {"待领取", "已领取", "已过期"}) addChildViewController(std::make_shared<Page>(t, log_));
    titleStripColor = Color::rgb(153, 153, 153);
    titleColor = Color::white(0.5, 1);
    selectedTitleColor = Color::rgb(255, 146, 43);
    titleFont = Font::system(17);
    showsUnderline = true;
    underlineColor = Color::rgb(255, 146, 43);
  }
  void didSelectPage(int index) override { log_.push_back("selected " + std::to_string(index)); }

 private:
  PageLog& log_;
};

class PagedTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    Application::reset();
  }
  void TearDown() override { Application::reset(); }
  // The caller must hold the returned window while it uses the screen. Layout runs before the
  // pending work, so frames are set when the test looks at them.
  std::shared_ptr<Window> show(std::shared_ptr<ViewController> root) {
    auto w = std::make_shared<Window>();
    w->setFrame({0, 0, 375, 667});
    w->setRootViewController(std::move(root));
    w->makeKeyAndVisible();
    w->layoutIfNeeded();
    platform::MainLoop::main().runPending();
    return w;
  }
  void tap(const std::shared_ptr<Window>& w, const View& v) {
    // The touch goes to the view's centre in window coordinates, so it passes through the window
    // as a finger's would.
    TouchSequence touch(w, v.convertRect(v.bounds(), nullptr).center());
    touch.end();
    platform::MainLoop::main().runPending();
    w->layoutIfNeeded();
  }
  PageLog take() { return std::exchange(log, {}); }
  PageLog log;
};

TEST_F(PagedTitleTest, OpensOnTheIndexSetBeforeDisplayAndLoadsOnlyThatPage) {
  auto prizes = std::make_shared<Prizes>(log);
  prizes->setSelectedIndex(1);
  auto nav = std::make_shared<NavigationController>(prizes);
  auto w = show(nav);
  // No "selected 1" entry: an index set before the view loads is only stored, and didSelectPage is
  // not called for it.
  EXPECT_EQ(take(), (PageLog{"已领取.load", "已领取.willAppear", "已领取.didAppear"}));
  auto& kids = prizes->childViewControllers();
  EXPECT_FALSE(kids[0]->isViewLoaded());
  EXPECT_FALSE(kids[2]->isViewLoaded());

  auto& titles = prizes->titleButtons();
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[1]->currentTitleColor(), Color::rgb(255, 146, 43));
  EXPECT_EQ(titles[0]->currentTitleColor(), Color::white(0.5, 1));
  EXPECT_DOUBLE_EQ(titles[1]->frame().width(), 125);  // three short titles share the width
  // The strip sits under the bar; the underline under the selected title's text.
  EXPECT_DOUBLE_EQ(prizes->titleScrollView()->convertRect(prizes->titleScrollView()->bounds(), nullptr).y(), 64);
  Rect line = prizes->underline()->frame();
  EXPECT_FALSE(prizes->underline()->isHidden());
  EXPECT_DOUBLE_EQ(line.midX(), titles[1]->frame().midX());
  // The underline starts at 44 - 2 = 42 and is 2 high, so it ends on the strip's lower edge.
  EXPECT_DOUBLE_EQ(line.maxY(), prizes->titleStripHeight);
  EXPECT_DOUBLE_EQ(prizes->contentScrollView()->contentOffset().x, 375);
  EXPECT_EQ(kids[1]->view()->frame().x(), 375);
}

TEST_F(PagedTitleTest, TapAndSwipeSwitchPagesAndEachPageIsMadeOnce) {
  auto prizes = std::make_shared<Prizes>(log);
  auto w = show(prizes);
  // Drops the entries of the opening page, which are not under test here.
  take();

  tap(w, *prizes->titleButtons()[2]);
  // The load comes first because the page is added before the appearance calls start, and the
  // selection callback comes after them all.
  EXPECT_EQ(take(), (PageLog{"已过期.load", "待领取.willDisappear", "已过期.willAppear", "待领取.didDisappear",
                         "已过期.didAppear", "selected 2"}));
  EXPECT_EQ(prizes->selectedIndex(), 2);
  EXPECT_DOUBLE_EQ(prizes->contentScrollView()->contentOffset().x, 750);
  EXPECT_EQ(prizes->titleButtons()[2]->currentTitleColor(), Color::rgb(255, 146, 43));

  // A swipe to the right by more than half a page goes back one page.
  testing::drag(*prizes->contentScrollView(), 250, 0);
  testing::settle(*prizes->contentScrollView());
  EXPECT_EQ(prizes->selectedIndex(), 1);
  EXPECT_EQ(take(), (PageLog{"已领取.load", "已过期.willDisappear", "已领取.willAppear", "已过期.didDisappear",
                         "已领取.didAppear", "selected 1"}));

  // A short swipe stays; going back to the first page loads nothing again.
  testing::drag(*prizes->contentScrollView(), 60, 0);
  // Sixty points is less than half of the 375 wide page, so the pages rest on page 1 again and
  // select finds no change to report.
  testing::settle(*prizes->contentScrollView());
  EXPECT_EQ(prizes->selectedIndex(), 1);
  EXPECT_TRUE(take().empty());
  tap(w, *prizes->titleButtons()[0]);
  // No load entry for the first page: its view stayed in the scroll view after it went out of
  // sight.
  EXPECT_EQ(take(), (PageLog{"已领取.willDisappear", "待领取.willAppear", "已领取.didDisappear", "待领取.didAppear",
                         "selected 0"}));
}

TEST_F(PagedTitleTest, LongTitlesKeepTheirWidthAndTheStripScrollsToTheSelectedOne) {
  class Many : public PagedTitleViewController {
   public:
    explicit Many(PageLog& log) : log_(log) {}
    void viewDidLoad() override {
      // Eight titles, each with the margin of 20 added, are too wide for 375 together, so the even
      // share does not apply.
      for (int i = 0; i < 8; ++i) addChildViewController(std::make_shared<Page>("很长的标题" + std::to_string(i), log_));
    }
    PageLog& log_;
  };
  auto many = std::make_shared<Many>(log);
  many->setSelectedIndex(7);
  auto w = show(many);
  auto strip = many->titleScrollView();
  EXPECT_GT(strip->contentSize().width, 375);
  // Centring the last title would scroll past the end, so the offset is held to the content width
  // less the strip's 375.
  EXPECT_DOUBLE_EQ(strip->contentOffset().x, strip->contentSize().width - 375);
  EXPECT_TRUE(many->underline()->isHidden());  // no underline unless asked
}

}  // namespace
}  // namespace ui
