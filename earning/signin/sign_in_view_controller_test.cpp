/*
 * Drives the sign-in screen against simulated server answers and checks what it shows, what it
 * sends and when. The fixture opens the controller in a stack, and each test then taps, moves the
 * simulated clock and looks at views, toasts and recorded calls. Answers are set before the action
 * that asks for them, and call counts are taken just before a step so that exactly one further
 * request can be proved. Where a test needs untouched state, it makes a second fixture of its own.
 */
#include "earning/signin/sign_in_view_controller.h"

#include "core/net/operations.h"
#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/dialog.h"
#include "earning/signin/consecutive_sign_cell.h"
#include "earning/signin/sign_in_dialogs.h"
#include "platform/ui/controls/button.h"
#include "services/earning/sign_in_service.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nuvrel {
namespace {

using platform::Json;

// Makes the reply for the screen's main request. Reward types repeat as "3", "2", "1", so the
// default three rows show one of each: row 0 is collected, row 1 can be collected and row 2 cannot
// yet. Their texts name 3, 6 and 9 days, and their codes are R0, R1 and R2.
Json signInData(const char* canSign, const char* existRetroactived = "1", int rows = 3) {
  Json list = Json::array();
  const char* types[] = {"3", "2", "1"};
  for (int i = 0; i < rows; ++i)
    list.push_back({{"consecutiveSignAlert", "连续签到" + std::to_string(3 * (i + 1)) + "天"},
                    {"consecutiveSignType", types[i % 3]},
                    {"consecutiveSignCode", "R" + std::to_string(i)}});
  return {{"consecutiveSignDays", "12"},
          {"existRetroactived", existRetroactived},
          {"canSign", canSign},
          {"score", "8"},
          {"consecutiveSign", list}};
}

class SignInScreenTest : public sim::ScreenTest {
 protected:
  SignInScreenTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }

  // The flag is set before the screen is shown, since showing it loads the view and sends the
  // first request. Pending work is then run so that the reply has arrived when the test goes on.
  void open(bool autoSignIn) {
    screen = std::make_shared<SignInViewController>();
    screen->autoSignIn = autoSignIn;
    f.showStack(screen);
    h().runPending();
  }
  std::shared_ptr<SignView> signView() const { return screen->signView; }
  std::shared_ptr<ui::ImageView> picture() const { return signView()->signInImageView.lock(); }
  std::string pictureName() const { return picture() && picture()->image() ? picture()->image()->name() : ""; }
  // Reads the three reels from left to right as text, so leading zeros count: 8 coins are "008"
  // and 35 are "035".
  std::string digits() const {
    std::string shown;
    for (const auto& reel : {signView()->scrollNumberViewA, signView()->scrollNumberViewB, signView()->scrollNumberViewC})
      shown += std::to_string(reel->getCurrentNumber());
    return shown;
  }
  bool reelsTurning() const {
    return signView()->scrollNumberViewA->isScrolling() || signView()->scrollNumberViewB->isScrolling() ||
           signView()->scrollNumberViewC->isScrolling();
  }
  // Asks the table and not the controller, so the test sees the cell the table holds. The result
  // is null if that is not a reward cell.
  std::shared_ptr<ConsecutiveSignCell> row(int index) const {
    return std::dynamic_pointer_cast<ConsecutiveSignCell>(screen->tableView->cellForRowAtIndexPath({0, index}));
  }
  template <class T>
  std::shared_ptr<T> dialog() {
    // Searches the whole view tree by type and takes the first match. Null means that no such
    // dialog is on screen, which the tests also use to check that one has closed.
    auto found = f.harness().findAll([](const ui::View& view) { return dynamic_cast<const T*>(&view) != nullptr; });
    return found.empty() ? nullptr : std::dynamic_pointer_cast<T>(found.front());
  }
  // A failed assertion here leaves only this helper; the calling test still goes on to its next
  // line.
  void tapButton(const std::weak_ptr<ui::Button>& button) { ASSERT_TRUE(h().tap(button.lock())); }

  std::shared_ptr<SignInViewController> screen;
};

TEST_F(SignInScreenTest, OpeningLoadsTheStateAndShowsItsLook) {
  // The first "0" stands for a day that is already signed, the second for no missed day to make
  // up.
  f.override(operation::signInInfo, sim::Answer::ok(signInData("0", "0")));
  open(false);
  auto calls = f.calls(operation::signInInfo);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_TRUE(f.shows("本月您已连续签到：12天"));
  auto days = signView()->consecutiveSignDaysLabel.lock();
  auto runs = days->attributedText().runs();
  // The placeholder splits the text into three runs, before, value and after, and only the middle
  // one has the accent colour.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "12");
  EXPECT_EQ(runs[1].attributes.foregroundColor, colorWithHex(kSignAccentHex));
  EXPECT_TRUE(signView()->retroactiveButton.lock()->isHidden());
  EXPECT_EQ(pictureName(), SignView::kSignedImage);
  // The score "8" from the reply is spread over three reels.
  EXPECT_EQ(digits(), "008");
  // A tap on the picture of a signed day must not send anything.
  h().tap(picture());
  h().runPending();
  EXPECT_TRUE(f.calls(operation::signIn).empty());
  // Three reward rows: the line under the first two only.
  ASSERT_EQ(screen->tableView->numberOfRowsInSection(0), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row(i)->bottomLineView.lock()->isHidden(), i == 2) << i;
}

TEST_F(SignInScreenTest, RewardRowsLookByType) {
  f.override(operation::signInInfo, sim::Answer::ok(signInData("0")));
  open(false);
  struct Case {
    int row;
    const char* title;
    bool enabled;
    double alpha;
  } cases[] = {{0, "已领取", false, 1}, {1, "领取", true, 1}, {2, "领取", false, 0.4}};
  // Each case is a row of the default data, so the row index also picks the reward type.
  for (const auto& c : cases) {
    auto button = row(c.row)->collectButton.lock();
    EXPECT_EQ(button->currentTitle(), c.title) << c.row;
    EXPECT_EQ(button->isEnabled(), c.enabled) << c.row;
    // The background is compared for the two uncollected looks only; row 0 is checked by its title
    // and disabled state.
    if (c.row > 0) {
      EXPECT_NEAR(button->backgroundColor()->a, c.alpha, 1e-6) << c.row;
    }
  }
}

TEST_F(SignInScreenTest, ALongRewardTextWrapsAndItsRowGrowsToHoldIt) {
  Json data = signInData("0");
  const std::string longAlert = "本月连续签到满七天即可领取二十云币，连续签满全月另赠神秘礼品一份";
  // Only the middle row gets the long text, so row 0 stays as the one-line measure beside it.
  data["consecutiveSign"][1]["consecutiveSignAlert"] = longAlert;
  f.override(operation::signInInfo, sim::Answer::ok(data));
  open(false);
  auto& table = *screen->tableView;
  const double oneLine = ConsecutiveSignCell::rowHeight();
  // The design height of 56 is scaled from a 414 wide screen to 375, about 50.7.
  EXPECT_DOUBLE_EQ(oneLine, 56 * 375.0 / 414);
  EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, {0, 0}), oneLine);
  // The height is asked from the controller first and then compared with the real cell's frame,
  // which proves that the table uses the measured value.
  const double tall = screen->heightForRowAtIndexPath(table, {0, 1});
  EXPECT_GT(tall, oneLine);
  auto cell = row(1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->frame().height(), tall);
  cell->layoutIfNeeded();
  auto label = cell->consecutiveSignAlertLabel.lock();
  EXPECT_EQ(label->text(), longAlert);
  auto shown = label->textLayout();
  // Several lines alone would not be enough: the text must also fit without being cut.
  EXPECT_FALSE(shown.truncated);
  EXPECT_GT(shown.lines.size(), 1u);
  // The collect button stays in the middle of the taller row.
  auto button = cell->collectButton.lock();
  EXPECT_NEAR(button->frame().midY(), tall / 2, 0.5);
  EXPECT_TRUE(f.shot("sign-in-long-reward.png"));
}

TEST_F(SignInScreenTest, AutomaticSignInSendsAtOnceAndWithoutItOnlyATapDoes) {
  f.override(operation::signInInfo, sim::Answer::ok(signInData("1")));
  open(true);
  EXPECT_EQ(f.calls(operation::signIn).size(), 1u);

  // A second fixture starts with no recorded calls, so the automatic sign-in above cannot be
  // counted in the manual half.
  sim::ScreenFixture quiet;
  quiet.loginDemoMember();
  quiet.override(operation::signInInfo, sim::Answer::ok(signInData("1")));
  auto manual = std::make_shared<SignInViewController>();
  quiet.showStack(manual);
  quiet.harness().runPending();
  // Two seconds pass without a tap, giving an unwanted automatic sign-in time to show itself.
  quiet.harness().advance(2);
  EXPECT_TRUE(quiet.calls(operation::signIn).empty());
  EXPECT_EQ(manual->signView->signInImageView.lock()->image()->name(), SignView::kCanSignImage);
  quiet.harness().tap(manual->signView->signInImageView.lock());
  quiet.harness().runPending();
  EXPECT_EQ(quiet.calls(operation::signIn).size(), 1u);
}

TEST_F(SignInScreenTest, SignInRollsToTheCoinsWonAndTheDialogReloadsOnce) {
  f.override(operation::signInInfo, sim::Answer::ok(signInData("1")));
  auto won = sim::Answer::ok(Json{{"feachNum", "35"}});
  // The delayed answer leaves a gap in which the screen can be checked while the request is still
  // running.
  won.delay = 0.5;
  f.override(operation::signIn, won);
  open(false);
  h().tap(picture());
  // Right after the tap the picture and the list are locked and the reels turn, all before a reply
  // has come.
  EXPECT_EQ(pictureName(), SignView::kSigningImage);
  EXPECT_FALSE(picture()->isUserInteractionEnabled());
  EXPECT_FALSE(screen->tableView->isScrollEnabled());
  EXPECT_TRUE(reelsTurning());
  h().advance(0.5);  // the reply
  // The clock is now 1.45 seconds past the tap and the result is known, yet the reels still turn
  // and the list stays locked.
  h().advance(0.95);
  EXPECT_TRUE(signView()->scrollNumberViewA->isScrolling());
  EXPECT_TRUE(signView()->scrollNumberViewC->isScrolling());
  EXPECT_FALSE(screen->tableView->isScrollEnabled());
  std::vector<std::string> stops;
  // Moves in steps of 0.05 seconds and notes each reel once, when it is first seen standing. The
  // limit of 200 steps, 10 seconds, ends the loop if a reel never stops. Reels that stop within
  // one step are noted in the order A, B, C, so the order is proved to the step's precision.
  for (int step = 0; step < 200 && reelsTurning(); ++step) {
    h().advance(0.05);
    const std::pair<const char*, std::shared_ptr<ScrollNumberView>> reels[] = {{"A", signView()->scrollNumberViewA},
                                                                              {"B", signView()->scrollNumberViewB},
                                                                              {"C", signView()->scrollNumberViewC}};
    for (const auto& [name, reel] : reels)
      if (!reel->isScrolling() && std::find(stops.begin(), stops.end(), name) == stops.end()) stops.push_back(name);
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(digits(), "035");
  // The dialog must not appear in the moment the last reel stops; it is expected half a second
  // later.
  EXPECT_FALSE(f.shows("今日签到成功，获得35云币"));
  h().advance(0.5);
  EXPECT_TRUE(f.shows("今日签到成功，获得35云币"));
  EXPECT_TRUE(screen->tableView->isScrollEnabled());
  EXPECT_EQ(pictureName(), SignView::kSignedImage);
  EXPECT_FALSE(picture()->isUserInteractionEnabled());
  EXPECT_TRUE(f.shot("sign-in-success.png"));
  // Counted before OK is tapped, so the check below proves one reload, neither none nor two.
  const size_t loads = f.calls(operation::signInInfo).size();
  auto success = dialog<SignInSuccessDialog>();
  ASSERT_TRUE(success);
  tapButton(success->okButton);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::signInInfo).size(), loads + 1);
  EXPECT_FALSE(dialog<SignInSuccessDialog>());
}

TEST_F(SignInScreenTest, AFailedSignInGivesTheTapBack) {
  struct Case {
    const char* name;
    sim::Answer answer;
    double wait;
    const char* toast;
  } cases[] = {
      {"refusal", sim::Answer::refuse("今天已经签到过了"), 0, "签到失败: 今天已经签到过了"},
      {"no reply", sim::Answer::none(), 10.5, "签到失败: 网络异常，请稍后再试"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps the first failure's toast and screen out of the second.
    sim::ScreenFixture g;
    g.loginDemoMember();
    g.override(operation::signInInfo, sim::Answer::ok(signInData("1")));
    g.override(operation::signIn, c.answer);
    auto page = std::make_shared<SignInViewController>();
    g.showStack(page);
    g.harness().runPending();
    auto view = page->signView;
    g.harness().tap(view->signInImageView.lock());
    g.harness().advance(c.wait);
    g.harness().runPending();
    EXPECT_TRUE(g.shows(c.toast));
    EXPECT_EQ(view->signInImageView.lock()->image()->name(), SignView::kCanSignImage);
    EXPECT_TRUE(view->signInImageView.lock()->isUserInteractionEnabled());
    EXPECT_TRUE(page->tableView->isScrollEnabled());
    EXPECT_FALSE(view->scrollNumberViewA->isScrolling() || view->scrollNumberViewC->isScrolling());
    // Puts the three digits together as one number, so a single comparison with 0 shows that all
    // the reels are back at zero.
    EXPECT_EQ(view->scrollNumberViewA->getCurrentNumber() * 100 + view->scrollNumberViewB->getCurrentNumber() * 10 +
                  view->scrollNumberViewC->getCurrentNumber(),
              0);
  }
}

TEST_F(SignInScreenTest, ASignInWithoutCoinsRollsToZeroAndSaysSo) {
  f.override(operation::signInInfo, sim::Answer::ok(signInData("1")));
  // The reply succeeds but has no "feachNum", and the missing amount must be shown as 0.
  f.override(operation::signIn, sim::Answer::ok(Json::object()));
  open(true);
  // Eight seconds cover both the rolling and the pause before the dialog.
  h().advance(8);
  EXPECT_EQ(digits(), "000");
  EXPECT_TRUE(f.shows("今日签到成功，获得0云币"));
}

TEST_F(SignInScreenTest, CollectingMarksTheRowWithoutAReloadAndARefusalGivesTheButtonBack) {
  // Today's sign-in makes five days in a row: the five-day reward opens.
  SignInService::signIn([](const Reply<platform::Value>& reply) { EXPECT_TRUE(reply.isSuccessful()); });
  h().advance(0.5);
  open(false);
  const size_t loads = f.calls(operation::signInInfo).size();
  auto cell = row(1);
  tapButton(cell->collectButton);
  // Checked before pending work runs, so the button is locked by the tap itself and not by the
  // reply.
  EXPECT_FALSE(cell->collectButton.lock()->isEnabled());
  h().runPending();
  auto calls = f.calls(operation::consecutiveSignReward);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("consecutiveSignCode"), "C5");
  EXPECT_TRUE(f.shows("领取奖励成功"));
  EXPECT_EQ(cell->collectButton.lock()->currentTitle(), "已领取");
  EXPECT_FALSE(cell->collectButton.lock()->isEnabled());
  // Row 1 is fetched again to show that the collected mark holds for the table and not just for
  // the cell pointer taken earlier.
  EXPECT_EQ(row(1)->collectButton.lock()->currentTitle(), "已领取");
  EXPECT_EQ(f.calls(operation::signInInfo).size(), loads);

  // In this data row 1 has type "2", so it can be collected again, and the next answer refuses it.
  // The reload below is needed to bring the new rows on screen.
  f.override(operation::signInInfo, sim::Answer::ok(signInData("0")));
  f.override(operation::consecutiveSignReward, sim::Answer::refuse("该奖励暂不能领取"));
  screen->upateSignInInfo();
  h().advance(1);
  auto again = row(1);
  tapButton(again->collectButton);
  h().runPending();
  EXPECT_TRUE(f.shows("该奖励暂不能领取"));
  EXPECT_TRUE(again->collectButton.lock()->isEnabled());
  EXPECT_EQ(again->collectButton.lock()->currentTitle(), "领取");
}

TEST_F(SignInScreenTest, RetroactiveSignInOffersTheMissedDayAndReloadsOnceAfterward) {
  open(false);
  tapButton(signView()->retroactiveButton);
  h().runPending();
  EXPECT_EQ(f.calls(operation::retroactiveInfo).size(), 1u);
  auto offer = dialog<RetroactiveDialog>();
  ASSERT_TRUE(offer);
  // No answer was set for this request, so the texts come from the simulated server's own demo
  // data.
  EXPECT_TRUE(f.shows("您最近的漏签日期是：12月14日"));
  EXPECT_TRUE(f.shows("补签后，本月连续签到：5天"));
  EXPECT_TRUE(f.shows("本月可补签机会：2天"));
  auto chances = offer->retroactiveChanceNumLabel.lock()->attributedText().runs();
  // Here the coloured middle run is the number of chances, "2".
  ASSERT_EQ(chances.size(), 3u);
  EXPECT_EQ(chances[1].text, "2");
  EXPECT_EQ(chances[1].attributes.foregroundColor, colorWithHex(kSignAccentHex));
  EXPECT_EQ(offer->cancelButton.lock()->layer().borderWidth, 1.5);
  h().advance(1);
  EXPECT_TRUE(f.shot("sign-in-retroactive.png"));

  // A refusal keeps the offer with its button.
  f.override(operation::consecutiveSign, sim::Answer::refuse("本月补签机会已用完"));
  tapButton(offer->recroactiveButton);
  h().runPending();
  EXPECT_TRUE(f.shows("本月补签机会已用完"));
  EXPECT_TRUE(offer->recroactiveButton.lock()->isEnabled());
  // After the refusal the cover is still there, so the offer is still open and can be tapped
  // again.
  EXPECT_TRUE(dialogBackdropOf(*offer));
  h().advance(1);  // the notice goes

  f.override(operation::consecutiveSign, sim::Answer::ok(Json{{"consecutiveSignDays", "6"}}));
  tapButton(offer->recroactiveButton);
  h().runPending();
  // One call was refused and one succeeded; the button sent exactly one for each tap.
  EXPECT_EQ(f.calls(operation::consecutiveSign).size(), 2u);
  EXPECT_TRUE(f.shows("连续签到为：6天"));
  // Taken while the success dialog is still open, as the reload must wait until it is closed.
  const size_t loads = f.calls(operation::signInInfo).size();
  auto success = dialog<RetroactiveSuccessDialog>();
  ASSERT_TRUE(success);
  tapButton(success->okButton);
  // Checked without moving the clock: the offer and its cover go in the same moment as the tap.
  // The success dialog itself is given a second before it must be gone.
  EXPECT_FALSE(dialogBackdropOf(*offer));
  EXPECT_FALSE(offer->superview());
  h().advance(1);
  EXPECT_EQ(f.calls(operation::signInInfo).size(), loads + 1);
  EXPECT_FALSE(dialog<RetroactiveSuccessDialog>());
}

TEST_F(SignInScreenTest, WithoutAChanceTheMissedDayOrNoneShowsAndCancelSendsNothing) {
  open(false);
  struct Case {
    Json data;
    const char* text;
  } cases[] = {
      {{{"existRetroactiveChance", "0"}, {"latestSignDay", ""}}, "你最近没有漏签"},
      {{{"existRetroactiveChance", "0"}, {"latestSignDay", "12月3日"}}, "您最近的漏签日期是：12月3日"},
  };
  for (const auto& c : cases) {
    f.override(operation::retroactiveInfo, sim::Answer::ok(c.data));
    tapButton(signView()->retroactiveButton);
    h().runPending();
    EXPECT_TRUE(f.shows(c.text));
    auto shown = dialog<RetroactiveNoChanceDialog>();
    ASSERT_TRUE(shown);
    tapButton(shown->okButton);
    // The dialog must be gone before the next round, or the search by type could find this one
    // instead of the new one.
    h().advance(1);
    EXPECT_FALSE(dialog<RetroactiveNoChanceDialog>());
  }
  // A chance of "1" alone is enough to bring the offer, even with no day or counts in the reply.
  f.override(operation::retroactiveInfo, sim::Answer::ok(Json{{"existRetroactiveChance", "1"}}));
  tapButton(signView()->retroactiveButton);
  h().runPending();
  auto offer = dialog<RetroactiveDialog>();
  ASSERT_TRUE(offer);
  tapButton(offer->cancelButton);
  h().advance(1);
  EXPECT_FALSE(dialog<RetroactiveDialog>());
  // Holds for the whole test: neither the dialogs without a chance nor the cancelled offer sent a
  // retroactive sign-in.
  EXPECT_TRUE(f.calls(operation::consecutiveSign).empty());
}

// Sets no answers, so the screen is drawn from the demo data. The extra second lets it settle
// before the picture is taken.
TEST_F(SignInScreenTest, TheScreenAsTheDemoMemberSeesIt) {
  open(false);
  h().advance(1);
  EXPECT_TRUE(f.shows(SignInViewController::kTitle));
  EXPECT_TRUE(f.shot("sign-in.png"));
}

}  // namespace
}  // namespace nuvrel
