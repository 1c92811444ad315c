/*
 * Exercises the goods detail's pull header and footer on a real scroll view: first their sizes,
 * colours and line positions after layout, then text and block through a finger pull. The fixture
 * gives a 320-point-wide root with a scroll view in it. A test attaches its views, forces a
 * layout, and only then reads frames, since the positions come from the layout pass.
 */
#include "core/ui/lists/drag_up_detail_header.h"
#include "core/ui/lists/load_good_web_food_view.h"

#include "platform/base/main_loop.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

class GoodsPullViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main loop outlives a single test, so it gets a fresh manual clock here; time then moves
    // only when a test advances it.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 600});
    root->addSubview(scroll);
  }
  // Declared before the root because members are built in order and destroyed in reverse, so the
  // device profile is in force for the root's whole life.
  platform::ScopedDeviceProfile profile{platform::DeviceProfile::phone320x480()};
  std::shared_ptr<ui::testing::TestRoot> root = std::make_shared<ui::testing::TestRoot>(ui::Rect{0, 0, 320, 480});
  std::shared_ptr<ui::ScrollView> scroll;
};

// A text 100 points wide (ten Latin letters at 20 points) on a 320-point screen.
void useHundredPointText(ui::Label& label) {
  label.setFont(ui::Font::system(20));
  label.setText("abcdefghij");
}

TEST_F(GoodsPullViewsTest, LinesRunBesideTheCentredText) {
  auto header = DragUpDetailHeader::headerWithRefreshingBlock({});
  auto footer = LoadGoodWebFoodView::footerWithRefreshingBlock({});
  ui::setRefreshHeader(*scroll, header);
  ui::setRefreshFooter(*scroll, footer);
  root->layoutIfNeeded();
  EXPECT_EQ(header->frame().height(), 50);
  EXPECT_EQ(footer->frame().height(), 60);
  EXPECT_EQ(header->label.lock()->text(), "向上拖动，查看商品内容");
  EXPECT_EQ(footer->label.lock()->text(), "继续拖动，查看图文详情");
  EXPECT_EQ(header->label.lock()->textColor(), ui::Color::fractions(1, 0.5, 0));
  EXPECT_EQ(footer->line1.lock()->backgroundColor(), ui::Color::rgb(225, 225, 225));
  EXPECT_EQ(header->line2.lock()->backgroundColor(), ui::Color::red());

  // The lines are placed from the text's width, so after the text changes both views are marked
  // for layout again.
  useHundredPointText(*header->label.lock());
  useHundredPointText(*footer->label.lock());
  header->setNeedsLayout();
  footer->setNeedsLayout();
  root->layoutIfNeeded();
  auto span = [](const std::weak_ptr<ui::View>& line) {
    auto f = line.lock()->frame();
    return std::pair{f.minX(), f.maxX()};
  };
  EXPECT_EQ(span(footer->line1), (std::pair{5.0, 105.0}));
  EXPECT_EQ(span(footer->line2), (std::pair{215.0, 315.0}));
  // A centred 100-point text on 320 points runs from 110 to 210. The first line ends 5 points
  // before it, at 105, and the header's second line begins 10 points after it, at 220.
  EXPECT_EQ(span(header->line1), (std::pair{5.0, 105.0}));
  EXPECT_EQ(span(header->line2), (std::pair{220.0, 320.0}));
  EXPECT_EQ(header->line1.lock()->frame().y(), 25);
  EXPECT_EQ(footer->line1.lock()->frame().height(), 1);
}

TEST_F(GoodsPullViewsTest, TextStaysThroughThePullAndTheBlockRuns) {
  int pulls = 0;
  auto header = DragUpDetailHeader::headerWithRefreshingBlock([&] { ++pulls; });
  ui::setRefreshHeader(*scroll, header);
  root->layoutIfNeeded();
  ui::testing::FingerDrag finger(root, ui::testing::visibleCenter(*scroll));
  // A pull of 90 points goes well past the header's height of 50, so the state is Pulling while
  // the finger is still down.
  finger.moveBy(0, 90);
  EXPECT_EQ(header->state(), ui::RefreshState::Pulling);
  EXPECT_EQ(header->label.lock()->text(), "向上拖动，查看商品内容");
  finger.release();
  platform::MainLoop::main().advance(1);
  EXPECT_EQ(pulls, 1);
  EXPECT_EQ(header->label.lock()->text(), "向上拖动，查看商品内容");
}

}  // namespace
}  // namespace nuvrel
