/*
 * Drives the star row in a shown screen with taps, direct scores, names, colours and a second
 * thread, and compares the filled layer with what the delegate was told. The row is 140 wide and
 * starts at x = 20, so each star covers 28 points. Each test gets a fresh row and an empty
 * recorder.
 */
#include "core/ui/controls/rating_stars_view.h"

#include "testing/screen/screen_test.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace nuvrel {
namespace {

struct Scores : StarRatingViewDelegate {
  std::vector<float> got;
  void starRatingView(RatingStarsView&, float score) override { got.push_back(score); }
};

class RatingStarsViewTest : public sim::ScreenTest {
 protected:
  RatingStarsViewTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {}
  void SetUp() override {
    ui::Image::registerNamed("foregroundStar", {28, 21});
    ui::Image::registerNamed("backgroundStar", {28, 21});
    auto screen = std::make_shared<ui::ViewController>();
    h().show(screen);
    stars = std::make_shared<RatingStarsView>(ui::Rect{20, 100, 140, 21});
    // The view holds its delegate weakly, so the fixture's scores member must keep the recorder
    // alive.
    stars->delegate = scores;
    screen->view()->addSubview(stars);
  }
  std::shared_ptr<RatingStarsView> stars;
  std::shared_ptr<Scores> scores = std::make_shared<Scores>();
};

TEST_F(RatingStarsViewTest, ATapRatesWholeStarsAndNeverNone) {
  struct Case {
    double fraction;
    int stars;
  };
  // 0.05 times five is 0.25 and rounds to none, so the minimum of one applies; 0.3 gives 1.5 and
  // becomes two; 0.69 gives 3.45 and stays at three.
  for (Case c : {Case{0, 1}, Case{0.05, 1}, Case{0.3, 2}, Case{0.5, 3}, Case{0.69, 3}, Case{1, 5}}) {
    SCOPED_TRACE(c.fraction);
    scores->got.clear();
    // The very edge of the view still counts as inside it.
    double x = std::min(20 + c.fraction * 140, 20 + 139.5);
    h().tapAt({x, 110});
    h().advance(RatingStarsView::kAnimationDuration);
    EXPECT_EQ(stars->shownStars(), c.stars);
    // Comparing the whole list also proves that a tap reports once.
    EXPECT_EQ(scores->got, (std::vector<float>{static_cast<float>(c.stars)}));
  }
  // A tap outside the row rates nothing.
  scores->got.clear();
  h().tapAt({200, 110});
  EXPECT_TRUE(scores->got.empty());
}

TEST_F(RatingStarsViewTest, SettingAScoreRoundsToStarsAndReports) {
  struct Case {
    float score;
    int stars;
  };
  // Scores outside 0 to 1 are clamped: 7 counts as 1, and -1 as 0, which still shows one star.
  for (Case c : {Case{0, 1}, Case{0.5f, 3}, Case{1, 5}, Case{7, 5}, Case{-1, 1}}) {
    SCOPED_TRACE(c.score);
    scores->got.clear();
    stars->setScore(c.score, false);
    EXPECT_EQ(stars->shownStars(), c.stars);
    EXPECT_EQ(stars->starForegroundView()->frame().width(), 140.0 * c.stars / 5);
    EXPECT_EQ(scores->got, (std::vector<float>{static_cast<float>(c.stars)}));
  }

  // Animated: the completion runs once the 0.2 s are over.
  std::vector<bool> done;
  stars->setScore(0.2f, true, [&](bool finished) { done.push_back(finished); });
  EXPECT_EQ(stars->shownStars(), 1);
  EXPECT_TRUE(done.empty());
  h().advance(0.2);
  EXPECT_EQ(done, (std::vector<bool>{true}));
}

TEST_F(RatingStarsViewTest, ImagesAndTintsReachEveryStarOfTheirLayer) {
  ASSERT_EQ(stars->foregroundImageViewArray().size(), 5u);
  EXPECT_EQ(stars->foregroundImageViewArray()[3]->frame(), (ui::Rect{84, 0, 28, 21}));
  EXPECT_FALSE(stars->foregroundImageViewArray()[0]->image());  // no picture before a name is set

  stars->setForegroundImageName("foregroundStar");
  stars->setBackgroundImageName("backgroundStar");
  // The colour comes after the names here, so it must be applied to pictures already in place; the
  // background keeps its default clear tint.
  stars->setForegroundViewColor(ui::Color::orange());
  for (auto& star : stars->foregroundImageViewArray()) {
    ASSERT_TRUE(star->image());
    EXPECT_EQ(star->image()->name(), "foregroundStar");
    ASSERT_FALSE(star->image()->operations().empty());
    const auto& tint = star->image()->operations().back();
    EXPECT_EQ(tint.kind, ui::ImageOperation::Kind::Tint);
    EXPECT_EQ(tint.color, ui::Color::orange());
    EXPECT_EQ(tint.blend, ui::BlendMode::Overlay);
  }
  for (auto& star : stars->backgroundImageViewArray()) {
    ASSERT_TRUE(star->image());
    EXPECT_EQ(star->image()->name(), "backgroundStar");
    EXPECT_EQ(star->image()->operations().back().color, ui::Color::clear());
  }
  // The filled layer lies over the empty one.
  EXPECT_EQ(stars->subviews().back(), stars->starForegroundView());
  EXPECT_TRUE(stars->starForegroundView()->clipsToBounds());
}

TEST_F(RatingStarsViewTest, AChangeFromAnotherThreadIsAppliedOnTheMainLoop) {
  std::thread other([&] { stars->setForegroundImageName("foregroundStar"); });
  other.join();
  // The join guarantees that the change has been posted, and it must stay without effect until the
  // loop is run.
  EXPECT_FALSE(stars->foregroundImageViewArray()[0]->image());
  h().runPending();
  ASSERT_TRUE(stars->foregroundImageViewArray()[0]->image());
  EXPECT_EQ(stars->foregroundImageViewArray()[0]->image()->name(), "foregroundStar");
}

}  // namespace
}  // namespace nuvrel
