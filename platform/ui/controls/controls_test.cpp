/*
 * Tests buttons, small controls, image animation and the view builder through their public
 * behaviour. The fixture gives each test a root view and a main loop on a manual clock, so touches
 * go through a real view tree and time moves only by advance(). Controls that are touched must
 * first be added under the root, whereas layout and state tests use views on their own.
 */
#include "platform/ui/views/builder.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/views/test_root.h"

#include "platform/base/main_loop.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::TestRoot;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new clock for each test keeps time and pending work of one test from reaching the next.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    root = std::make_shared<TestRoot>();
  }
  void TearDown() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  void tap(View& v, Point local = {-1, -1}) {
    // A negative x, the default, stands for the centre of the view. The point is then converted
    // out of the view's own coordinates, because the touch is delivered through the root.
    Point p = local.x < 0 ? v.bounds().center() : local;
    TouchSequence(root, v.convertPoint(p, nullptr)).end();
  }
  platform::MainLoop& loop() { return platform::MainLoop::main(); }
  std::shared_ptr<TestRoot> root;
};

TEST_F(ControlsTest, ButtonStatesFallBackToNormal) {
  auto b = std::make_shared<Button>(Rect{0, 0, 100, 40});
  // The two images are separate objects, so comparing pointers later shows which state's image was
  // chosen.
  auto normal = Image::sized({20, 20}, 2, "btn_n"), selected = Image::sized({20, 20}, 2, "btn_s");
  b->setTitle("获取验证码");
  b->setTitle("已选", kControlStateSelected);
  b->setTitleColor(Color::rgb(255, 102, 0));
  b->setTitleColor(Color::gray(), kControlStateDisabled);
  b->setImage(normal);
  b->setImage(selected, kControlStateSelected);
  EXPECT_EQ(b->currentTitle(), "获取验证码");
  EXPECT_EQ(b->currentTitleColor(), Color::rgb(255, 102, 0));
  b->setHighlighted(true);  // nothing for highlighted: the normal values show
  EXPECT_EQ(b->currentTitle(), "获取验证码");
  b->setHighlighted(false);
  b->setSelected(true);
  EXPECT_EQ(b->currentTitle(), "已选");
  EXPECT_EQ(b->currentImage(), selected);
  b->setHighlighted(true);  // selected + highlighted falls back to selected
  EXPECT_EQ(b->currentTitle(), "已选");
  // The label is checked as well as the getter, to show that the state change reached the view on
  // screen.
  EXPECT_EQ(b->titleLabel()->text(), "已选");
  b->setSelected(false);
  b->setHighlighted(false);
  // The button is neither selected nor highlighted by now, so the state is exactly disabled and
  // finds the grey set for it. The title has no disabled entry and comes from normal.
  b->setEnabled(false);
  EXPECT_EQ(b->currentTitleColor(), Color::gray());
  EXPECT_EQ(b->titleLabel()->textColor(), Color::gray());
  EXPECT_EQ(b->textContent(), "获取验证码");
}

// A disabled button still takes the hit, so its own actions stay quiet, but
// it no longer holds back a tap recognizer of its parent.
TEST_F(ControlsTest, DisabledButtonSendsNothingAndLetsTheParentTapThrough) {
  auto parent = std::make_shared<View>(Rect{0, 0, 320, 200});
  root->addSubview(parent);
  int parentTaps = 0, taps = 0;
  parent->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++parentTaps; }));
  auto b = std::make_shared<Button>(Rect{10, 10, 100, 40});
  b->addTarget(nullptr, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
  parent->addSubview(b);
  b->setEnabled(false);
  tap(*b);
  // The touch lands on the disabled button, which ignores it, and the parent's recognizer is
  // allowed to begin.
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(parentTaps, 1);
  b->setEnabled(true);
  tap(*b);
  EXPECT_EQ(taps, 1);
  // Still 1: the enabled button refused the parent's single tap and handled the touch itself.
  EXPECT_EQ(parentTaps, 1);
  // A null target matches the entry by its events alone, whatever target it was added with.
  b->removeTarget(nullptr, kControlEventTouchUpInside);
  tap(*b);
  EXPECT_EQ(taps, 1);
}

TEST_F(ControlsTest, TouchUpOutsideAfterDraggingAway) {
  auto b = std::make_shared<Button>(Rect{100, 100, 60, 30});
  root->addSubview(b);
  std::vector<std::string> log;
  b->addTarget(nullptr, [&](Control&) { log.push_back("inside"); }, kControlEventTouchUpInside);
  b->addTarget(nullptr, [&](Control&) { log.push_back("outside"); }, kControlEventTouchUpOutside);
  b->addTarget(nullptr, [&](Control&) { log.push_back("exit"); }, kControlEventTouchDragExit);
  // The touch starts at the button's centre; its frame covers x 100 to 160 and y 100 to 130.
  TouchSequence t(root, {130, 115});
  EXPECT_TRUE(b->isHighlighted());
  // Local x is 200 - 100 = 100, below the limit of 60 + 70 = 130, so no exit is sent.
  t.moveTo({200, 115});  // within the 70-point slop: still inside
  // Local (200, 200) is past both limits, which sends the exit and drops the highlight.
  t.moveTo({300, 300});
  EXPECT_FALSE(b->isHighlighted());
  t.end();
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "outside"}));
}

TEST_F(ControlsTest, ButtonLaysOutImageAndTitleByAlignmentAndInsets) {
  struct Case {
    const char* name;
    ContentHorizontalAlignment align;
    EdgeInsets titleInsets, imageInsets;
    Rect image, title;
  };
  // Content 100 x 40; image 20 x 20; title "确定" in 15 = 30 x 19 (18.75 rounded up).
  const Case cases[] = {
      {"centre", ContentHorizontalAlignment::Center, {}, {}, {25, 10, 20, 20}, {45, 10.5, 30, 19}},
      {"left", ContentHorizontalAlignment::Left, {}, {}, {0, 10, 20, 20}, {20, 10.5, 30, 19}},
      {"right", ContentHorizontalAlignment::Right, {}, {}, {50, 10, 20, 20}, {70, 10.5, 30, 19}},
      // Title before image, as screens swap them with insets.
      {"swapped", ContentHorizontalAlignment::Center, {0, -20, 0, 20}, {0, 30, 0, -30}, {55, 10, 20, 20},
       {25, 10.5, 30, 19}},
  };
  // Centre: image and title take 20 + 30 = 50, so they start at (100 - 50) / 2 = 25, and the
  // title's y is 20 - 9.5 = 10.5. Right: they start at 100 - 50 = 50. Swapped: the image moves by
  // (30 + 30) / 2 = 30 to 55, the title by (-20 - 20) / 2 = -20 from 45 to 25.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Button b(Rect{0, 0, 100, 40});
    b.setTitle("确定");
    b.setImage(Image::sized({20, 20}));
    b.setContentHorizontalAlignment(c.align);
    b.setTitleEdgeInsets(c.titleInsets);
    b.setImageEdgeInsets(c.imageInsets);
    b.layoutIfNeeded();
    EXPECT_EQ(b.imageView()->frame(), c.image);
    EXPECT_EQ(b.titleLabel()->frame(), c.title);
  }
  // A subclass moves the title under the image.
  struct Stacked : Button {
    using Button::Button;
    // Both overrides bypass the default placement, so alignment and insets of the parts have no
    // effect here. The image's x is 30 - 10 = 20.
    Rect imageRectForContentRect(Rect r) const override { return {r.midX() - 10, 0, 20, 20}; }
    Rect titleRectForContentRect(Rect r) const override { return {0, 22, r.width(), 18}; }
  };
  Stacked s(Rect{0, 0, 60, 40});
  s.setTitle("首页");
  s.setImage(Image::sized({20, 20}));
  s.layoutIfNeeded();
  EXPECT_EQ(s.imageView()->frame(), (Rect{20, 0, 20, 20}));
  EXPECT_EQ(s.titleLabel()->frame(), (Rect{0, 22, 60, 18}));
}

TEST_F(ControlsTest, SwitchAndPageControlSendValueChangedOnlyForTouches) {
  auto sw = std::make_shared<Switch>(Rect{10, 10, 0, 0});
  auto pages = std::make_shared<PageControl>(Rect{0, 100, 100, 37});
  root->addSubview(sw);
  root->addSubview(pages);
  int switchChanges = 0, pageChanges = 0;
  sw->addTarget(nullptr, [&](Control&) { ++switchChanges; }, kControlEventValueChanged);
  pages->addTarget(nullptr, [&](Control&) { ++pageChanges; }, kControlEventValueChanged);
  // A change made by code is silent; only the tap below counts as a change by the user.
  sw->setOn(true);
  EXPECT_EQ(switchChanges, 0);
  tap(*sw);
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(switchChanges, 1);

  pages->setNumberOfPages(3);
  // A tap at x 80 of 100 goes one page forward, and one at x 10 goes one page back.
  tap(*pages, {80, 10});
  EXPECT_EQ(pages->currentPage(), 1);
  tap(*pages, {80, 10});
  tap(*pages, {80, 10});  // already on the last page
  EXPECT_EQ(pages->currentPage(), 2);
  tap(*pages, {10, 10});
  EXPECT_EQ(pages->currentPage(), 1);
  // Four taps give three events: 0 to 1, 1 to 2, none on the last page, then 2 to 1.
  EXPECT_EQ(pageChanges, 3);
  // With one page left, the current page 1 no longer exists and is brought back to 0.
  pages->setNumberOfPages(1);
  pages->hidesForSinglePage = true;
  EXPECT_FALSE(pages->showsDots());
  EXPECT_EQ(pages->currentPage(), 0);
}

TEST_F(ControlsTest, ActivityIndicatorHidesWhenStopped) {
  ActivityIndicatorView spinner(ActivityIndicatorStyle::Gray);
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_FALSE(spinner.isHidden());
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  // The setting takes effect at once, so a spinner that is already stopped shows again.
  spinner.setHidesWhenStopped(false);
  EXPECT_FALSE(spinner.isHidden());
}

TEST_F(ControlsTest, ImageViewPlaysFramesOnTheClockAndStopsAfterItsRepeats) {
  auto iv = std::make_shared<ImageView>(Rect{0, 0, 50, 50});
  auto still = Image::sized({50, 50}, 2, "still");
  iv->setImage(still);
  for (int i = 0; i < 4; ++i) iv->animationImages.push_back(Image::sized({50, 50}, 2, "f" + std::to_string(i)));
  // Four frames in 0.4 seconds last 0.1 each, so 0.25 falls in the third frame, f2. At 0.45 the
  // second round is 0.05 old and shows f0. At 0.8 both rounds are over and the still image
  // returns.
  iv->animationDuration = 0.4;
  iv->animationRepeatCount = 2;
  iv->startAnimating();
  EXPECT_EQ(iv->displayedImage()->name(), "f0");
  loop().advance(0.25);
  EXPECT_EQ(iv->displayedImage()->name(), "f2");
  loop().advance(0.2);
  EXPECT_EQ(iv->displayedImage()->name(), "f0");  // second round
  loop().advance(0.35);
  EXPECT_FALSE(iv->isAnimating());
  EXPECT_EQ(iv->displayedImage(), still);
}

// Stands in for a view class with outlets; it counts its wake-up calls so the test can see that
// the hook ran once.
struct PrizeCell : View {
  std::shared_ptr<Label> nameLabel;  // outlet
  std::shared_ptr<LayoutConstraint> nameTop;
  int awakened = 0;
  void awakeFromNib() override {
    ++awakened;
    EXPECT_TRUE(nameLabel);  // outlets are set before the hook runs
  }
};

TEST_F(ControlsTest, BuilderMakesTreesWithOutletsAndWakesThem) {
  // The factory runs on each load, which is why two loads give two different cells.
  Builder::registerView("PrizeCell", [](Responder*) {
    auto cell = std::make_shared<PrizeCell>();
    cell->setFrame({0, 0, 320, 80});
    cell->nameLabel = std::make_shared<Label>(Rect{10, 10, 200, 20});
    cell->nameLabel->setTag(101);
    // The label is held both by the tree and by the outlet, so the lookup by tag must find the
    // same object.
    cell->addSubview(cell->nameLabel);
    cell->nameTop = cell->constraint("nameTop", 10);
    return cell;
  });
  auto cell = Builder::loadFirst<PrizeCell>("PrizeCell");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->awakened, 1);
  EXPECT_EQ(cell->viewWithTag(101), cell->nameLabel);
  EXPECT_EQ(cell->findConstraint("nameTop")->constant(), 10);
  EXPECT_NE(Builder::loadFirst<PrizeCell>("PrizeCell"), cell);  // a fresh tree each time
  EXPECT_TRUE(Builder::loadNibNamed("Missing").empty());
  // The name is known but its view is not a Label, so the typed load gives null rather than a
  // wrong cast.
  EXPECT_EQ(Builder::loadFirst<Label>("PrizeCell"), nullptr);  // another class
  // The registration outlives the fixture, so it is taken back here to leave nothing for other
  // tests.
  Builder::unregister("PrizeCell");
}

}  // namespace
}  // namespace ui
