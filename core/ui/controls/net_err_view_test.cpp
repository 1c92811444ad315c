#include "core/ui/controls/net_err_view.h"

#include "platform/testing/harness.h"
#include "testing/screen/screen_test.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

class NetErrViewTest : public sim::ScreenTest {
 protected:
  NetErrViewTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {
    screen = std::make_shared<ui::ViewController>();
    h().show(screen);
    h().runPending();
    errView = std::make_shared<NetErrView>(ui::Rect{0, 100, 375, 200});
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 80, 375, 20});
    label->setText("网络不给力，点击重试");
    errView->addSubview(label);
    screen->view()->addSubview(errView);
    errView->clickBlock = [this] { ++clicks; };
  }
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<NetErrView> errView;
  int clicks = 0;
};

TEST_F(NetErrViewTest, EveryTouchThatBeginsOnItRunsTheBlockOnce) {
  // On its text: the label passes the touch to the view.
  EXPECT_EQ(h().tapAt({187, 190}), errView);
  EXPECT_EQ(clicks, 1);
  h().tapAt({20, 120});
  EXPECT_EQ(clicks, 2);
  // A drag counts once, at its start, wherever it ends.
  h().drag(ui::Point{100, 150}, ui::Point{100, 500});
  EXPECT_EQ(clicks, 3);
  // A touch that begins elsewhere and moves onto it is not its touch.
  h().drag(ui::Point{100, 500}, ui::Point{100, 150});
  h().tapAt({20, 40});
  EXPECT_EQ(clicks, 3);
}

TEST_F(NetErrViewTest, WithoutABlockATouchDoesNothing) {
  errView->setClickBlock({});
  h().tapAt({20, 120});
  EXPECT_EQ(clicks, 0);
  // A block that replaces itself while running is safe.
  errView->setClickBlock([this] {
    ++clicks;
    errView->setClickBlock([this] { clicks += 10; });
  });
  h().tapAt({20, 120});
  h().tapAt({20, 120});
  EXPECT_EQ(clicks, 11);
}

}  // namespace
}  // namespace nuvrel
