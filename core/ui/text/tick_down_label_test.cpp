/*
 * Drives TickDownLabel on a hand-moved clock and compares the shown text, the colour runs and the
 * delegate calls with exact expected values. The fixture puts the main loop on a manual clock, so
 * a test moves time with advance(), which also runs the label's refresh timer, or with
 * clock->set() followed by updateLabel(), which stands for a sleep without refreshes. Most tests
 * get a countdown from countdown() that writes into the shared label `shown` and reports to the
 * shared listener. An idle countdown shows the exact preset, while a running one shows the time
 * left less one millisecond, so 10.0 turns into 9.9 as soon as it starts.
 */
#include "core/ui/text/tick_down_label.h"

#include "platform/base/main_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nuvrel {
namespace {

// Keeps the two delegate overloads apart: the one without a timer type reports the end, the one
// with it reports each refresh.
struct Listener : TickDownLabelDelegate {
  std::vector<double> finished;
  std::vector<double> counted;
  void timerLabel(TickDownLabel&, double time) override { finished.push_back(time); }
  void timerLabel(TickDownLabel&, double time, int) override { counted.push_back(time); }
};

class TickDownLabelTest : public ::testing::Test {
 protected:
  // Both the label's nowMillis() and its timer read the main loop, so the loop must be on the
  // manual clock before a label is made.
  void SetUp() override { platform::MainLoop::main().reset(clock); }
  void advance(double seconds) { platform::MainLoop::main().advance(seconds); }
  // A countdown driving a screen's own label, as the activity cells make it.
  std::shared_ptr<TickDownLabel> countdown(double seconds) {
    auto label = std::make_shared<TickDownLabel>(shown, TickDownLabel::kCountDown);
    // The label holds its delegate weakly; the fixture's `listener` member is what keeps it alive.
    label->delegate = listener;
    label->reset();
    // The time is set after the delegate, since a preset of zero finishes inside this call and the
    // listener would otherwise miss it.
    label->setCountDownTime(seconds);
    return label;
  }
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<ui::Label> shown = std::make_shared<ui::Label>(ui::Rect{0, 0, 120, 20});
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(TickDownLabelTest, TenSecondsStepDownByTenthsAndEndOnceAtZero) {
  auto label = countdown(10);
  // Not counting yet, so the preset is formatted as it is: 10000 ms gives 10.0.
  EXPECT_EQ(shown->attributedText().string(), "00 : 10 :  0 ");
  EXPECT_EQ(label->text(), "");  // it drives the screen's label, not its own
  label->start();
  // No tick falls within the first 0.05 s. The text comes from the refresh at the end of start():
  // 10000 ms left, formatted as 9999, gives 9.9.
  advance(0.05);
  EXPECT_EQ(shown->attributedText().string(), "00 : 09 :  9 ");
  advance(0.1);
  EXPECT_EQ(shown->attributedText().string(), "00 : 09 :  8 ");
  // The last tick was at 9.9 s with 100 ms left, shown as 99 ms, which truncates to 0.0. The
  // display reads zero, but the count ends only when the time left is zero.
  advance(9.8);  // 9.95 s in
  EXPECT_EQ(shown->attributedText().string(), "00 : 00 :  0 ");
  EXPECT_TRUE(listener->finished.empty());
  EXPECT_TRUE(label->counting());
  // The tick at 10 s finds 0 ms left, so showFinished() pauses the label, which cancels the timer,
  // and then tells the delegate the preset.
  advance(0.05);  // 10 s
  EXPECT_EQ(listener->finished, (std::vector<double>{10}));
  EXPECT_FALSE(label->counting());
  EXPECT_FALSE(label->hasTimer());
  EXPECT_EQ(shown->attributedText().string(), "00 : 00 :  0 ");
  advance(5);
  EXPECT_EQ(listener->finished.size(), 1u);
  // Each refresh told the delegate the time left.
  ASSERT_FALSE(listener->counted.empty());
  // The refresh that start() makes through setup() runs before counting begins and tells the
  // delegate nothing, so the first value is the full 10. The last is 0, because the refresh that
  // ends the count reports the time left before it finishes.
  EXPECT_DOUBLE_EQ(listener->counted.front(), 10);
  EXPECT_DOUBLE_EQ(listener->counted.back(), 0);
}

TEST_F(TickDownLabelTest, AnHourOrMoreShowsAllTheMinutesAndRunsToTheEnd) {
  auto label = countdown(3700);
  // 3700 s is 61 * 60 + 40; the default format has no hour field, so the minutes are not cut at
  // 60.
  EXPECT_EQ(shown->attributedText().string(), "61 : 40 :  0 ");
  label->start();
  // 3600000 ms are left, shown as 3599999, hence 59:59.9.
  advance(100);
  EXPECT_EQ(shown->attributedText().string(), "59 : 59 :  9 ");  // a whole hour left is no end
  EXPECT_TRUE(listener->finished.empty());
  advance(3599.9);
  EXPECT_TRUE(listener->finished.empty());
  EXPECT_EQ(shown->attributedText().string(), "00 : 00 :  0 ");
  advance(0.1);
  EXPECT_EQ(listener->finished, (std::vector<double>{3700}));
}

TEST_F(TickDownLabelTest, PauseAndStartGoOnFromTheTimeLeft) {
  auto label = countdown(10);
  label->start();
  advance(3);
  // The tick at 3 s had 7000 ms left, shown as 6.9. The pause stores its own time, and start()
  // later moves the start date forward by the length of the pause.
  label->pause();
  std::string atPause = shown->attributedText().string();
  EXPECT_EQ(atPause, "00 : 06 :  9 ");
  advance(5);
  EXPECT_EQ(shown->attributedText().string(), atPause);
  // Started at 0 s and paused at 3 s, the count resumes at 8 s with its start moved to 8 - 3 = 5
  // s, so it ends at 15 s.
  label->start();
  advance(0.05);
  EXPECT_EQ(shown->attributedText().string(), "00 : 06 :  9 ");
  // Starting a counting label again changes nothing.
  label->start();
  // The clock stands at 14.95 s, just short of the end; the tick at 15 s finishes the count.
  advance(6.9);
  EXPECT_TRUE(listener->finished.empty());
  advance(0.05);
  EXPECT_EQ(listener->finished.size(), 1u);
  EXPECT_NEAR(clock->now(), 15, 1e-6);
}

TEST_F(TickDownLabelTest, ZeroEndsAtOnceEvenBeforeStart) {
  // setCountDownTime(0) refreshes an idle label, which finds nothing to count and goes straight to
  // showFinished().
  auto label = countdown(0);
  EXPECT_EQ(shown->attributedText().string(), "00 : 00 :  0 ");
  EXPECT_EQ(listener->finished, (std::vector<double>{0}));
}

TEST_F(TickDownLabelTest, AnEndMissedWhileAsleepStopsOrStartsOver) {
  for (bool startOver : {false, true}) {
    SCOPED_TRACE(startOver);
    // Both passes share one listener, so the ends of the first must not be counted in the second.
    listener->finished.clear();
    auto label = countdown(10);
    label->resetTimerAfterFinish = startOver;
    std::vector<double> ended;
    label->startWithEndingBlock([&](double preset) { ended.push_back(preset); });
    clock->set(clock->now() + 30);  // no refresh ran meanwhile
    // 30 s after the start of a 10 s countdown, -20000 ms are left. That is at or below minus one
    // tick (-100 ms), which selects the late-end branch: it runs the ending block, then starts
    // over or stops at zero. An end met on time does not run the block.
    label->updateLabel();
    EXPECT_EQ(ended, (std::vector<double>{10}));
    if (startOver) {
      // The start date moves to the current time and the same timer goes on, so the full 10 s run
      // again and the delegate is told of no finish.
      EXPECT_TRUE(label->counting());
      EXPECT_TRUE(listener->finished.empty());
      EXPECT_EQ(shown->attributedText().string(), "00 : 09 :  9 ");
      clock->set(clock->now() + 1);
      label->updateLabel();
      EXPECT_EQ(shown->attributedText().string(), "00 : 08 :  9 ");
    } else {
      EXPECT_FALSE(label->counting());
      EXPECT_EQ(listener->finished, (std::vector<double>{10}));
      EXPECT_EQ(shown->attributedText().string(), "00 : 00 :  0 ");
    }
    // In the start-over pass the label is still counting, so its timer is cancelled before the
    // label and `ended`, which the block holds by reference, go out of scope.
    label->pause();
  }
}

TEST_F(TickDownLabelTest, DigitsAndSeparatorsAreColouredByPosition) {
  auto label = std::make_shared<TickDownLabel>(TickDownLabel::kCountDown);  // drives its own text
  // The label's own colour is not part of the attributed text, so the spaces below are expected
  // with no colour at all rather than with this red.
  label->setTextColor(ui::Color::rgb(255, 0, 0));
  label->setCountDownTime(75.5);
  auto text = label->attributedText();
  EXPECT_EQ(text.string(), "01 : 15 :  5 ");
  std::vector<std::pair<ui::TextRange, std::optional<ui::Color>>> runs;
  for (const auto& run : text.runs()) runs.emplace_back(run.range, run.attributes.foregroundColor);
  const auto white = ui::Color::white(), black = ui::Color::black();
  // Each range is a start and a length. In "01 : 15 :  5 " the colons stand at 3 and 8 and the
  // tenths digit at 11, after two spaces.
  const std::vector<std::pair<ui::TextRange, std::optional<ui::Color>>> expected = {
      {{0, 2}, white}, {{2, 1}, std::nullopt}, {{3, 1}, black}, {{4, 1}, std::nullopt},
      {{5, 2}, white}, {{7, 1}, std::nullopt}, {{8, 1}, black}, {{9, 2}, std::nullopt},
      {{11, 1}, white}, {{12, 1}, std::nullopt}};
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());

  // A short text colours only what it has.
  label->setLabelText("12 :");
  runs.clear();
  for (const auto& run : label->attributedText().runs()) runs.emplace_back(run.range, run.attributes.foregroundColor);
  EXPECT_EQ(runs, (std::vector<std::pair<ui::TextRange, std::optional<ui::Color>>>{
                      {{0, 2}, white}, {{2, 1}, std::nullopt}, {{3, 1}, black}}));
}

// Long countdowns carry every minute in the minutes field, which pushes the
// later fields right; each field is still coloured as in a short one.
TEST_F(TickDownLabelTest, ColourRunsFollowTheFieldsWhateverTheirWidth) {
  using Runs = std::vector<std::pair<ui::TextRange, std::optional<ui::Color>>>;
  const auto white = ui::Color::white(), black = ui::Color::black();
  // Left empty: a run without a foreground colour, drawn in the label's own.
  const std::optional<ui::Color> own;
  struct Case {
    double seconds;
    std::string text;
    Runs runs;
  };
  // Two, three and four minute digits put the first colon at 3, 4 and 5 and shift every later run
  // by the same amount. 2 * 86400 + 5 seconds are 2880 minutes and 5 seconds.
  const Case cases[] = {
      {10, "00 : 10 :  0 ",
       {{{0, 2}, white}, {{2, 1}, own}, {{3, 1}, black}, {{4, 1}, own}, {{5, 2}, white}, {{7, 1}, own},
        {{8, 1}, black}, {{9, 2}, own}, {{11, 1}, white}, {{12, 1}, own}}},
      {100 * 60, "100 : 00 :  0 ",
       {{{0, 3}, white}, {{3, 1}, own}, {{4, 1}, black}, {{5, 1}, own}, {{6, 2}, white}, {{8, 1}, own},
        {{9, 1}, black}, {{10, 2}, own}, {{12, 1}, white}, {{13, 1}, own}}},
      {2 * 86400 + 5, "2880 : 05 :  0 ",
       {{{0, 4}, white}, {{4, 1}, own}, {{5, 1}, black}, {{6, 1}, own}, {{7, 2}, white}, {{9, 1}, own},
        {{10, 1}, black}, {{11, 2}, own}, {{13, 1}, white}, {{14, 1}, own}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The countdown is dropped at once without being started; its text stays on `shown`, which the
    // fixture owns.
    countdown(c.seconds);
    auto text = shown->attributedText();
    EXPECT_EQ(text.string(), c.text);
    Runs runs;
    for (const auto& run : text.runs()) runs.emplace_back(run.range, run.attributes.foregroundColor);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST_F(TickDownLabelTest, FormatsWithHoursAndHundredths) {
  auto label = countdown(3723.45);
  // With an hour field the minutes wrap at 60: 3723450 ms read 1 h, 2 min, 3 s, not 62 min. "SS"
  // cuts the remaining 450 ms to two digits, 45.
  label->setTimeFormat("HH:mm:ss.SS");
  EXPECT_EQ(shown->attributedText().string(), "01:02:03.45");
  label->setTimeFormat("");
  EXPECT_EQ(label->timeFormat(), "HH:mm:ss.SS");
}

TEST_F(TickDownLabelTest, AStopWatchCountsUpAndStandsWhenPaused) {
  auto watch = std::make_shared<TickDownLabel>(shown, TickDownLabel::kStopWatch);
  // Sets the start date 5 s back, then starts and pauses again, so the label shows 5.0 without
  // counting.
  watch->setStopWatchTime(5);
  EXPECT_EQ(shown->attributedText().string(), "00 : 05 :  0 ");
  EXPECT_FALSE(watch->counting());
  advance(2);
  // While paused, the elapsed time is measured to the moment of the pause, so the 2 s that passed
  // do not show.
  watch->updateLabel();
  EXPECT_EQ(shown->attributedText().string(), "00 : 05 :  0 ");
  // The start date moves from -5 s to -3 s, which leaves out the pause; 1.5 s later, at 3.5 s, 6.5
  // s have been counted. A stopwatch shows its time without taking off a millisecond.
  watch->start();
  advance(1.5);
  EXPECT_EQ(shown->attributedText().string(), "00 : 06 :  5 ");
  watch->pause();
}

}  // namespace
}  // namespace nuvrel
