/*
 * Runs the prize wheel panel on a simulated clock and checks where a spin stops, how button and
 * owner take turns, and how the wheel lays out its sectors and names. The panel tests call show()
 * first, which builds the panel, hands it sample entries and puts it on screen; they then move the
 * clock by hand and read the turn the layer presents at that moment. The font test builds bare
 * wheels instead, one for each screen size.
 */
#include "lucky/older/rotary_table_view.h"

#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace nuvrel {
namespace {

using platform::Json;

// Turns radians into degrees: a sector of pi / 4 becomes 45.
constexpr double kDegrees = 180 / ui::kPi;

// `count` must not exceed the nine names. Entry 1 is the one without a prize left and entry 2 the
// one with a remark, so tests that look for those two looks use these indexes.
Json prizes(int count) {
  const char* names[] = {"电饭煲", "谢谢参与", "5元话费", "电影票", "云币10个", "保温杯", "纸巾一包", "蓝牙音箱", "多余"};
  Json entries = Json::array();
  for (int i = 0; i < count; ++i) {
    Json entry = {{"name", names[i]}, {"existPrize", i == 1 ? "0" : "1"}};
    if (i == 2) entry["remark"] = "仅限本月";
    entries.push_back(entry);
  }
  return entries;
}

class LuckyWheelTest : public sim::ScreenTest {
 protected:
  explicit LuckyWheelTest(platform::DeviceProfile profile = platform::DeviceProfile::phone320x568()) : ScreenTest(profile) {}

  // The entries must be in place before loadBtnView() builds the name labels from them. On the
  // default 320-point screen the panel is 320 by 380.
  void show(int entries = 8) {
    f.useAssetImages();
    const double w = ui::Screen::mainScreen().bounds().width();
    panel = std::make_shared<RotaryTableView>(ui::Rect{0, 0, w, w + 60});
    panel->btnInfoArrs = prizes(entries);
    panel->loadBtnView();
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white());
    screen->view()->addSubview(panel);
    f.harness().show(screen);
    f.harness().advance(0.1);
  }
  // The turn the wheel shows now, in degrees; nothing when it stands at rest.
  std::optional<double> shownTurn() {
    // Reads the animated value at the clock's present time, not the view's own transform, which a
    // spin leaves alone.
    auto turn = panel->luckyPanView->layer().presentedValue(RotaryTableView::kTurnKeyPath, f.harness().clock().now());
    if (!turn) return std::nullopt;
    return *turn * kDegrees;
  }

  std::shared_ptr<RotaryTableView> panel;
};

TEST_F(LuckyWheelTest, EverySpinStopsWithItsSectorsMiddleUnderThePointer) {
  show();
  // Sector i's middle lies at 45 * i + 22.5 degrees clockwise from 3 o'clock, and the turn has to
  // bring it to 270. Sector 0: 22.5 + 4567.5 = 4590, which is twelve turns and 270. Sector 7:
  // 337.5 + 4252.5 = 4590 as well.
  EXPECT_NEAR(RotaryTableView::targetAngle(0) * kDegrees, 4567.5, 1e-3);
  EXPECT_NEAR(RotaryTableView::targetAngle(7) * kDegrees, 4252.5, 1e-3);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    panel->startAnimation(i);
    f.harness().advance(RotaryTableView::kSpinSeconds);
    // The turn must still be readable once the seven seconds are over: the wheel holds its end
    // angle and does not jump back to rest.
    ASSERT_TRUE(shownTurn());
    EXPECT_NEAR(*shownTurn(), RotaryTableView::targetAngle(i) * kDegrees, 1e-9);
    // 12 o'clock is 270 degrees from 3 o'clock, clockwise.
    EXPECT_NEAR(std::fmod(45 * i + 22.5 + *shownTurn(), 360), 270, 1e-3);
  }
}

TEST_F(LuckyWheelTest, ASecondSpinToTheSameSectorTurnsAsFarAsTheFirst) {
  show();
  for (int spin = 0; spin < 2; ++spin) {
    SCOPED_TRACE(spin);
    panel->startAnimation(3);
    // Read before the clock moves, so this is the angle the spin starts from.
    const double from = *shownTurn();
    f.harness().advance(RotaryTableView::kSpinSeconds / 2);
    const double halfway = *shownTurn();
    f.harness().advance(RotaryTableView::kSpinSeconds / 2);
    const double to = *shownTurn();
    // If the second spin began at the angle where the first one ended, it would have no way to go,
    // as both have the same target. More than eleven turns shows that it starts afresh.
    EXPECT_GT(to - from, 11 * 360.0);
    EXPECT_NEAR(halfway, (from + to) / 2, 1e-3);  // eased in and out, so halfway at half time
    EXPECT_TRUE(panel->luckyPanView->transform().isIdentity());
  }
}

TEST_F(LuckyWheelTest, StartAsksTheOwnerAndTheEndOfTheSpinTellsIt) {
  show();
  // Without an owner's block a press does nothing.
  EXPECT_TRUE(f.harness().tap(panel->startBtn));
  // With nobody to ask, the button must stay on, since no answer would come to turn it on again.
  EXPECT_TRUE(panel->startBtn->isUserInteractionEnabled());

  int asked = 0, finished = 0;
  panel->getluckyResultBlock = [&] { ++asked; };
  panel->finishBlock = [&] { ++finished; };
  EXPECT_TRUE(f.harness().tap(panel->startBtn));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(panel->startBtn->isUserInteractionEnabled());
  EXPECT_FALSE(f.harness().tap(panel->startBtn));  // no second press while waiting
  EXPECT_EQ(asked, 1);
  panel->startAnimation(5);
  // 6.9 seconds in, the owner has heard nothing; the next 0.2 passes the end at 7.
  f.harness().advance(RotaryTableView::kSpinSeconds - 0.1);
  EXPECT_EQ(finished, 0);
  f.harness().advance(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(panel->startBtn->isUserInteractionEnabled());
  EXPECT_TRUE(f.shot("lucky-wheel-spun.png"));
  // At rest the sector's middle is under the pointer: just below the pointer shows sector 5's fill.
  const ui::Rect wheel = ui::Harness::frameInWindow(*panel->luckyPanView);
  // The wheel's centre is 160 points below its top, so this point is 70 from the centre: outside
  // the button, whose radius is 50, and well inside the sectors.
  EXPECT_EQ(f.colourAt({wheel.midX(), wheel.minY() + 90}), panel->luckyPanView->bgColors[5]);
}

TEST_F(LuckyWheelTest, WheelGeometryOnA320PointScreen) {
  show(3);
  auto& wheel = *panel->luckyPanView;
  EXPECT_EQ(wheel.frame(), (ui::Rect{0, 20, 320, 320}));
  EXPECT_DOUBLE_EQ(wheel.radius(), 145);
  const auto& drawing = wheel.drawing();
  ASSERT_EQ(drawing.size(), 9u);  // the rim, then all eight sectors however few entries there are
  ASSERT_NE(drawing[0].path.firstArc(), nullptr);
  EXPECT_DOUBLE_EQ(drawing[0].path.firstArc()->radius, 148);
  EXPECT_DOUBLE_EQ(drawing[0].state.lineWidth, 8);
  EXPECT_EQ(drawing[8].state.fillColor, wheel.bgColors[7]);
  EXPECT_NEAR(drawing[8].path.firstArc()->startAngle, 7 * ui::kPi / 4, 1e-12);
  ASSERT_EQ(wheel.nameHolders.size(), 3u);
  EXPECT_NEAR(wheel.nameHolders[0]->bounds().width(), 102.5, 0.05);
  EXPECT_DOUBLE_EQ(wheel.nameHolders[0]->bounds().height(), 145);
  // Holder 2 is turned by 2 * 45 + 22.5 + 90 = 202.5 degrees. The angle read back from a transform
  // lies within half a turn either way, hence -157.5.
  EXPECT_NEAR(wheel.nameHolders[2]->transform().rotationAngle() * kDegrees, 202.5 - 360, 1e-9);
  // The button's centre is (160, 180), the same as that of the wheel, which starts 20 points down.
  EXPECT_EQ(panel->startBtn->frame(), (ui::Rect{110, 130, 100, 100}));
}

TEST_F(LuckyWheelTest, NamesTakeTheirFontsByScreenAndTheirColoursByPrize) {
  struct Case {
    platform::DeviceProfile profile;
    double name, remark;
  };
  const Case cases[] = {
      {platform::DeviceProfile::phone320x568(), 15, 13},
      {platform::DeviceProfile::phone375x667(), 18, 16},
      {platform::DeviceProfile::phone414x736(), 18, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.width);
    // The profile has to be current before the wheel is built, because the name fonts depend on
    // the screen.
    platform::ScopedDeviceProfile scoped(c.profile);
    LuckyPanView wheel(ui::Rect{0, 0, c.profile.width, c.profile.width});
    wheel.btnInfoArrs = prizes(9);
    wheel.loadBtnView();
    ASSERT_EQ(wheel.nameHolders.size(), 8u);  // a ninth entry has no sector
    // A holder's first subview is the name; the remark, where there is one, comes second.
    auto label = [&](size_t holder, size_t n) {
      return std::dynamic_pointer_cast<ui::Label>(wheel.nameHolders[holder]->subviews()[n]);
    };
    ASSERT_EQ(wheel.nameHolders[2]->subviews().size(), 2u);
    EXPECT_EQ(label(2, 0)->font(), ui::Font::boldSystem(c.name));
    EXPECT_EQ(label(2, 1)->font(), ui::Font::boldSystem(c.remark));
    EXPECT_EQ(label(2, 1)->text(), "仅限本月");
    EXPECT_EQ(label(2, 0)->textColor(), ui::Color::rgb(115, 47, 47));
    // Without a remark the name is 18 points on all three screens; the sizes in the table are for
    // a name that shares its holder with a remark.
    EXPECT_EQ(label(0, 0)->font(), ui::Font::boldSystem(18));
    EXPECT_EQ(label(0, 0)->frame().y(), 25);
    EXPECT_EQ(label(0, 0)->textColor(), ui::Color::rgb(247, 253, 103));
    EXPECT_EQ(label(1, 0)->textColor(), ui::Color::rgb(237, 131, 28));  // no prize left
  }
}

}  // namespace
}  // namespace nuvrel
