#include "core/ui/feedback/yun_card_tip_view.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(YunCardTipViewTest, ReadsPlusTheCountAndCloudCoinsAndFitsIt) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  auto tip = YunCardTipView::yunCardTipView();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->layer().cornerRadius, 5);
  EXPECT_TRUE(tip->clipsToBounds());
  tip->setYunCardNumber("5");
  EXPECT_EQ(tip->yunCardNumber(), "5");
  auto label = tip->cardNumber.lock();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "+5云币");
  const ui::Rect f = tip->frame();
  EXPECT_EQ(f.origin, (ui::Point{0, 0}));
  // The label's whole text fits inside.
  const ui::Size text = label->intrinsicContentSize();
  EXPECT_GE(f.width(), text.width);
  EXPECT_GE(f.height(), text.height);
  EXPECT_LT(f.width(), text.width + 60);
  EXPECT_EQ(label->textLayout().lines, (std::vector<std::string>{"+5云币"}));

  tip->setYunCardNumber("120");
  EXPECT_EQ(label->text(), "+120云币");
  EXPECT_GT(tip->frame().width(), f.width());
}

TEST(YunCardTipViewTest, FadesInAboveTheBottomAndIsGoneAboutOneAndAHalfSecondsLater) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  h.show(std::make_shared<ui::ViewController>());
  auto tip = YunCardTipView::yunCardTipView();
  tip->setYunCardNumber("5");
  const double height = tip->frame().height();
  tip->showYunCardTip();
  EXPECT_EQ(tip->superview(), h.window().get());
  EXPECT_EQ(tip->center().x, 375.0 / 2);
  EXPECT_EQ(tip->frame().maxY(), 667 - 100);
  EXPECT_EQ(tip->frame().height(), height);
  tip.reset();  // the window holds it now

  h.advance(0.25);
  ASSERT_NE(h.findText("+5云币"), nullptr);
  // Shown for a whole second after the fade-in...
  h.advance(0.95);
  EXPECT_NE(h.findText("+5云币"), nullptr);
  // ...then fading out (its alpha is already 0) and removed at 1.5 s.
  h.advance(0.2);
  EXPECT_EQ(h.findText("+5云币"), nullptr);
  EXPECT_NE(h.findText("+5云币", true), nullptr);
  h.advance(0.1);
  EXPECT_EQ(h.findText("+5云币", true), nullptr);
}

TEST(YunCardTipViewTest, WithoutAKeyWindowNothingShows) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto tip = YunCardTipView::yunCardTipView();
  tip->setYunCardNumber("5");
  tip->showYunCardTip();
  EXPECT_EQ(tip->superview(), nullptr);
  h.advance(2);
}

}  // namespace
}  // namespace nuvrel
