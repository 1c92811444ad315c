/*
 * Runs the gesture pad with a simulated finger and checks its prompts, dot states, drawings, saved
 * patterns and reports to the owner. The fixture's show builds the tool and must come before pad,
 * dot or draw, which reach into the pad it creates. Tests that draw again after a wrong pattern
 * first advance the clock by the clear delay, so that the next gesture starts on unlit dots.
 */
#include "lucky/older/gesture_password_button.h"
#include "lucky/older/gesture_password_tool.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

// The owner's side: what the tool reported.
struct PadOwner : GesturePasswordToolDelegate {
  // Both outcomes go into one list, so a test can check their order as well as their number.
  void resultSuccess() override { results.push_back("success"); }
  void resultFail() override { results.push_back("fail"); }
  std::vector<std::string> results;
};

class GesturePadTest : public sim::ScreenTest {
 protected:
  explicit GesturePadTest(platform::DeviceProfile profile = platform::DeviceProfile::phone320x568()) : ScreenTest(profile) {}

  // The tool on an otherwise empty screen, in verify mode against `pwd` (set mode when empty).
  void show(const std::string& pwd) {
    tool = std::make_shared<GesturePasswordTool>(ui::Screen::mainScreen().bounds());
    tool->delegate = owner;
    tool->setSavePwdSuccess([this](const std::string& pattern) { saved.push_back(pattern); });
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->addSubview(tool);
    f.harness().show(screen);
    // This call creates the pad; until then gesturePasswordView is null and pad() must not be
    // used.
    tool->resetViewByPwd(pwd);
    f.harness().advance(0.1);
  }
  GesturePasswordView& pad() { return *tool->gesturePasswordView; }
  ui::Point dot(int i) { return ui::Harness::frameInWindow(*pad().buttonArray[static_cast<size_t>(i)]).center(); }
  std::string prompt() { return pad().state->text(); }
  // One finger along `points` (window coordinates), then lifted; one point is a tap.
  void drag(const std::vector<ui::Point>& points) {
    if (points.size() == 1) {
      f.harness().tapAt(points.front());
      return;
    }
    ui::testing::FingerDrag finger(f.harness().window(), points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      // Moves are relative, so each leg is the difference between two neighbouring points.
      finger.moveBy(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y, 0.2, 8);
    }
    finger.release();
  }
  // Straight from dot to dot through the centres of `pattern`'s digits.
  void draw(const std::string& pattern) {
    std::vector<ui::Point> points;
    // Each digit is a dot's index: "0125" runs along the top row and down to dot 5. A dot crossed
    // on the way is joined too, so a pattern such as "02" cannot be drawn with this helper.
    for (char c : pattern) points.push_back(dot(c - '0'));
    drag(points);
  }
  std::string litDots() {
    std::string lit;
    // One character per dot: B for joined, R for joined in a wrong pattern, a point for free.
    // "RRR.R...." means dots 0, 1, 2 and 4 are red.
    for (auto& b : pad().buttonArray) lit += b->selected ? (b->success ? 'B' : 'R') : '.';
    return lit;
  }

  std::shared_ptr<GesturePasswordTool> tool;
  // The fixture keeps the owner alive, because the tool holds its delegate only weakly.
  std::shared_ptr<PadOwner> owner = std::make_shared<PadOwner>();
  std::vector<std::string> saved;
};

TEST_F(GesturePadTest, PadGeometryFollowsTheScreenWidth) {
  struct Case {
    platform::DeviceProfile profile;
    ui::Rect prompt, container;
    double dotSize;
    std::vector<double> at;  // the dots' x (and y) offsets in the container
    double touchHeight, padHeight;
  };
  // At width 375 the container is 375 * 280 / 320 = 328.125 wide. The dot pitch truncates to 109,
  // the dot size to 72 and the left offset is 72 / 4 = 18, giving 18, 127 and 236.
  const Case cases[] = {
      {platform::DeviceProfile::phone320x568(), {20, 40, 280, 40}, {20, 110, 280, 280}, 62, {15, 108, 201}, 240, 360},
      {platform::DeviceProfile::phone375x667(), {23.4375, 46.875, 328.125, 40}, {23.4375, 122.03125, 328.125, 328.125},
       72, {18, 127, 236}, 288.125, 415},
  };
  for (const Case& c : cases) {
    // The profile must be in force before the view is built, since its constructor reads the
    // screen width.
    platform::ScopedDeviceProfile scoped(c.profile);
    // An arbitrary frame, to show that the pad replaces it with its own.
    GesturePasswordView view(ui::Rect{5, 5, 100, 100});
    SCOPED_TRACE(c.profile.width);
    EXPECT_EQ(view.frame(), (ui::Rect{0, 0, c.profile.width, c.padHeight}));
    EXPECT_EQ(view.state->frame(), c.prompt);
    EXPECT_EQ(view.state->font(), ui::Font::system(15));
    EXPECT_EQ(view.padView->frame(), c.container);
    for (int i = 0; i < 9; ++i) {
      // Columns start at the left offset but rows start at 0, so the first offset is taken off for
      // y: 15, 108, 201 become 0, 93, 186.
      EXPECT_EQ(view.buttonArray[i]->frame(), (ui::Rect{c.at[i % 3], c.at[i / 3] - c.at[0], c.dotSize, c.dotSize}));
      EXPECT_EQ(view.buttonArray[i]->tag(), i);
    }
    EXPECT_EQ(view.tentacleView->frame(),
              (ui::Rect{c.container.x(), c.container.y(), c.container.width(), c.touchHeight}));
    // The touch layer has to be the last subview to lie above the dots.
    EXPECT_EQ(view.subviews().back(), view.tentacleView);
  }
}

TEST_F(GesturePadTest, DragsJoinTheDotsTheFingerEnters) {
  show("");
  struct Case {
    const char* name;
    std::vector<ui::Point> path;
    std::string pattern;
  };
  // Row centres are 93 apart and dots 62 high, which leaves a gap of 31. A finger moving sideways
  // at this height meets no dot, so the second case skips dot 1.
  const double gapY = (dot(0).y + dot(3).y) / 2;  // between the top two rows
  const Case cases[] = {
      {"along the top row", {dot(0), dot(2)}, "012"},
      {"around the middle", {dot(0), {dot(0).x, gapY}, {dot(2).x, gapY}, dot(2)}, "02"},
      {"back over a dot", {dot(0), dot(1), dot(0), dot(3)}, "013"},
      {"a tap", {dot(4)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drag(c.path);
    // Set mode takes four dots or more, so each of these asks for more.
    EXPECT_EQ(pad().tentacleView->pattern(), c.pattern);
    EXPECT_EQ(prompt(), GesturePasswordTool::kTooShort);
    // Lets the rejected dots go out before the next case draws on the same pad.
    f.harness().advance(TentacleView::kClearDelay);
    EXPECT_EQ(litDots(), ".........");
  }
  // The lowest 40 points of the pad lie outside the touch layer.
  const ui::Rect bottom = ui::Harness::frameInWindow(*pad().buttonArray[7]);
  // Dot 7 ends 248 points down the container and the touch layer is 240 high: 4 above the dot's
  // edge is 244, outside, and 12 above is 236, inside.
  EXPECT_NE(f.harness().tapAt({bottom.midX(), bottom.maxY() - 4}), pad().tentacleView);
  EXPECT_EQ(f.harness().tapAt({bottom.midX(), bottom.maxY() - 12}), pad().tentacleView);
}

TEST_F(GesturePadTest, SetModeTakesTheSamePatternTwiceThenStops) {
  show("");
  EXPECT_EQ(prompt(), GesturePasswordTool::kSetPrompt);
  draw("0125");
  EXPECT_EQ(prompt(), GesturePasswordTool::kAgain);
  EXPECT_EQ(litDots(), ".........");  // cleared at once for the second entry
  draw("0124");
  EXPECT_EQ(prompt(), GesturePasswordTool::kMismatch);
  EXPECT_EQ(pad().state->textColor(), gesture_colors::kPromptWrong);
  EXPECT_EQ(litDots(), "RRR.R....");
  f.harness().advance(TentacleView::kClearDelay);
  // The mismatch starts over: the next entry is a first one again.
  draw("0124");
  // Had the first "0125" been kept, this entry would be compared with it and rejected again.
  EXPECT_EQ(prompt(), GesturePasswordTool::kAgain);
  EXPECT_TRUE(saved.empty());
  draw("0124");
  EXPECT_EQ(saved, (std::vector<std::string>{"0124"}));
  EXPECT_EQ(prompt(), "");
  EXPECT_EQ(pad().state->textColor(), gesture_colors::kLit);
  EXPECT_EQ(litDots(), "BBB.B....");
  EXPECT_FALSE(tool->isUserInteractionEnabled());
  // The pad no longer takes touches, so this drawing must not add a second saved pattern.
  draw("0125");
  EXPECT_EQ(saved.size(), 1u);
  // Set mode reports through the save block alone, never through the delegate.
  EXPECT_TRUE(owner->results.empty());
}

TEST_F(GesturePadTest, VerifyCountsFiveTriesAndThenOpensNothing) {
  show("0125");
  EXPECT_EQ(prompt(), GesturePasswordTool::kVerifyPrompt);
  std::vector<std::string> prompts;
  for (int i = 0; i < 4; ++i) {
    // Three dots are enough for a try here; the minimum of four applies to set mode only.
    draw("036");
    prompts.push_back(prompt());
    EXPECT_EQ(litDots(), "R..R..R..");
    f.harness().advance(TentacleView::kClearDelay);
  }
  EXPECT_EQ(prompts, (std::vector<std::string>{"密码错误，还可输入4次", "密码错误，还可输入3次", "密码错误，还可输入2次",
                                               "密码错误，还可输入1次"}));
  draw("036");
  EXPECT_EQ(prompt(), "密码错误，还可输入0次");
  EXPECT_EQ(litDots(), ".........");  // cleared at once
  // No clear delay is needed after the fifth try, which unlights the dots itself.
  draw("036");
  draw("0125");  // right, but the tries are used up
  EXPECT_EQ(prompt(), "密码错误，还可输入0次");
  // Five tries plus the two after them: the counter runs on although the text stays at 0.
  EXPECT_EQ(tool->failCount, 7);
  EXPECT_EQ(owner->results, std::vector<std::string>(7, "fail"));
}

TEST_F(GesturePadTest, VerifyOpensWithTheRightPatternAfterWrongOnes) {
  show("0125");
  draw("036");
  f.harness().advance(TentacleView::kClearDelay);
  f.harness().tap(pad().buttonArray[4]);  // a tap joins nothing: a wrong try
  f.harness().advance(TentacleView::kClearDelay);
  draw("0125");
  EXPECT_EQ(prompt(), GesturePasswordTool::kRight);
  EXPECT_EQ(pad().state->textColor(), gesture_colors::kPrompt);
  // One wrong drawing and one tap, whose empty pattern counts as a try. Success does not reset the
  // counter.
  EXPECT_EQ(tool->failCount, 2);
  EXPECT_EQ(owner->results, (std::vector<std::string>{"fail", "fail", "success"}));
  f.harness().advance(1);
  EXPECT_EQ(litDots(), "BBB..B...");  // stays lit
  EXPECT_TRUE(f.shot("gesture-pad-verified.png"));
}

TEST_F(GesturePadTest, DotsAndLineDrawInTheStateOfTheGesture) {
  show("0125");
  ui::testing::FingerDrag finger(f.harness().window(), dot(0));
  finger.moveBy(dot(1).x - dot(0).x, 0, 0.2, 8);
  // The finger stops 40 below the centre of dot 1, in the gap between that dot's edge at 31 and
  // the top of dot 4 at 62, so no third dot is joined.
  finger.moveBy(0, 40, 0.1, 2);
  f.harness().advance(0.05);
  // While sliding: a blue line from dot 0 to dot 1 and on to the finger.
  std::vector<ui::DrawCommand> strokes = pad().tentacleView->drawing();
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].state.strokeColor, gesture_colors::kLit.withAlpha(0.7));
  EXPECT_EQ(strokes[0].state.lineWidth, 5);
  EXPECT_TRUE(f.shot("gesture-pad-drawing.png"));
  finger.release();
  // Wrong: red, and the line no longer follows the finger.
  strokes = pad().tentacleView->drawing();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].state.strokeColor, gesture_colors::kWrong.withAlpha(0.7));
  const auto& wrong = pad().buttonArray[0]->drawing();
  // The three commands are the centre disc, the ring and the halo, in that order; the checks below
  // read the two fills.
  ASSERT_EQ(wrong.size(), 3u);
  EXPECT_EQ(wrong[0].state.fillColor, gesture_colors::kWrong);
  EXPECT_EQ(wrong[2].state.fillColor, gesture_colors::kWrong.withAlpha(0.3));
  EXPECT_TRUE(f.shot("gesture-pad-wrong.png"));
  // Dot 8 was not joined, so it draws its grey ring and nothing else.
  const auto& free = pad().buttonArray[8]->drawing();
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0].kind, ui::DrawCommand::Kind::Stroke);
  EXPECT_EQ(free[0].state.strokeColor, ui::Color::rgb(129, 129, 129));
}

}  // namespace
}  // namespace nuvrel
