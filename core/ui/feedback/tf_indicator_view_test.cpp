#include "core/ui/feedback/tf_indicator_view.h"

#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace nuvrel {
namespace {

TEST(TFIndicatorViewTest, DotsSitOnARingStartingAtAQuarterTurn) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  auto view = std::make_shared<TFIndicatorView>(ui::Rect{0, 0, 40, 30});
  ASSERT_EQ(view->dots().size(), 10u);
  EXPECT_EQ(view->color(), ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(view->backgroundColor(), ui::Color::clear());
  view->setObjectSize({4, 2});
  view->setNumOfObjects(4);
  ASSERT_EQ(view->dots().size(), 4u);
  EXPECT_EQ(view->subviews().size(), 4u);
  double radius = 15 - 2;  // min(40, 30) / 2 - max(4, 2) / 2
  for (int i = 0; i < 4; ++i) {
    auto& dot = view->dots()[i];
    EXPECT_EQ(dot->tag(), i);
    EXPECT_EQ(dot->bounds().size, (ui::Size{4, 2}));
    double angle = i * std::numbers::pi / 2 + std::numbers::pi / 4;
    EXPECT_NEAR(dot->center().x, 20 + radius * std::cos(angle), 1e-9);
    EXPECT_NEAR(dot->center().y, 15 + radius * std::sin(angle), 1e-9);
  }
}

TEST(TFIndicatorViewTest, FourDotsTickEveryQuarterSecondWithOneTimer) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto view = std::make_shared<TFIndicatorView>(ui::Rect{0, 0, 30, 30});
  view->setNumOfObjects(4);
  view->setHidden(true);
  view->startAnimating();
  view->startAnimating();  // still one timer
  EXPECT_FALSE(view->isHidden());
  EXPECT_TRUE(view->isAnimating());
  h.advance(0.25);
  // Tags 0,1,2,3 became 3,0,1,2; alpha = (tag - 1 + 1) / 4.
  std::vector<int> tags;
  std::vector<double> alphas;
  for (auto& dot : view->dots()) {
    tags.push_back(dot->tag());
    alphas.push_back(dot->alpha());
    EXPECT_EQ(dot->backgroundColor(), ui::Color::rgb(87, 130, 243));
  }
  EXPECT_EQ(tags, (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(alphas, (std::vector<double>{0.75, 0, 0.25, 0.5}));
  h.advance(0.25);
  EXPECT_EQ(view->dots()[0]->tag(), 2);  // one step per quarter, not two

  view->stopAnimating();
  EXPECT_FALSE(view->isAnimating());
  EXPECT_TRUE(view->isHidden());
  h.advance(1);
  EXPECT_EQ(view->dots()[0]->tag(), 2);
}

}  // namespace
}  // namespace nuvrel
