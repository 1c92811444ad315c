/*
 * Checks what the result pop-up draws for the draw statuses used here and which callback it runs.
 * show builds a model from JSON, places the pop-up on a dimmed screen and lets both callbacks
 * write into calls, so a test reads there which answer was given and how often. Layout is checked
 * through exact frames, timing by advancing the harness clock, and the grand-prize picture by
 * counting coloured pixels in a rendered screen.
 */
#include "lucky/draw/lucky_result_pop_view.h"

#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

class LuckyPopTest : public sim::ScreenTest {
 protected:
  // A pop-up of `result` as the draw screen places it, over a dimmed screen.
  std::shared_ptr<LuckyResultPopView> show(Json result) {
    f.useAssetImages();
    // The pop-up holds its model through a weak_ptr, so this fixture member keeps the model alive
    // after show returns.
    model = BaseModel::initWithDataDic<LuckyResultModel>(result);
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::rgb(51, 51, 51));  // the dimming over a white page
    auto pop = LuckyResultPopView::create({0, 0, 300, 280});
    // 187.5 and 333.5 are the middle of a 375 by 667 screen; the pop-up sits 10 points higher, at
    // 323.5.
    pop->setCenter({187.5, 333.5 - 10});
    pop->resultModel = model;
    pop->commitClickBlock = [this] { calls.push_back("commit"); };
    pop->exchageClickBlock = [this] { calls.push_back("exchange"); };
    pop->refreshView();
    screen->view()->addSubview(pop);
    f.harness().show(screen);
    f.harness().advance(0.01);
    return pop;
  }
  std::shared_ptr<ui::View> find(const std::string& text) { return f.harness().findText(text); }

  std::shared_ptr<LuckyResultModel> model;
  std::vector<std::string> calls;
};

// safetyTips is filled here, yet the first test expects no note. The note appears in the test that
// sets openPwd, so the text alone does not bring it out.
const Json kWonPrize = {{"status", "4"}, {"prizeName", "有机牛奶一箱"}, {"exchangeScore", "50"},
                        {"openPwd", ""}, {"safetyTips", "取件码请勿告诉他人"}};

TEST_F(LuckyPopTest, AWonPrizeWithoutCodeHasNoNoteAndTheButtonsBelowThePicture) {
  auto pop = show(kWonPrize);
  EXPECT_TRUE(find("恭喜您,抽到有机牛奶一箱!"));
  EXPECT_EQ(pop->bounds().height(), 360);
  EXPECT_EQ(pop->center(), (ui::Point{187.5, 323.5}));
  EXPECT_EQ(pop->frameView()->frame(), (ui::Rect{0, 40, 300, 280}));
  EXPECT_EQ(pop->contentView->frame(), (ui::Rect{5, 5, 290, 270}));
  auto exchange = find("兑换成50云币");
  ASSERT_TRUE(exchange);
  // Title 10 + 30, picture 5 below and 70 high, the empty note, 15 below.
  EXPECT_EQ(exchange->frame().y(), 40 + 5 + 70 + 5 + 15);
  auto countdown = find("查看奖品（20s) ");
  ASSERT_TRUE(countdown);
  EXPECT_EQ(countdown->frame().y(), exchange->frame().maxY() + 15);
  EXPECT_FALSE(find("安全提醒：取件码请勿告诉他人!"));
  EXPECT_TRUE(f.shot("lucky-pop-prize.png"));
}

TEST_F(LuckyPopTest, AWonPrizeWithACodeShowsTheSafetyNoteAndGrows) {
  Json result = kWonPrize;
  result["openPwd"] = "385912";
  auto pop = show(result);
  EXPECT_TRUE(find("安全提醒：取件码请勿告诉他人!"));
  // Both heights are 20 more than in the test above, 380 for 360 and 300 for 280. The centre
  // stays, so the pop-up gains 10 points at the top and 10 at the bottom.
  EXPECT_EQ(pop->bounds().height(), 380);
  EXPECT_EQ(pop->frameView()->frame().height(), 300);
  EXPECT_EQ(pop->center(), (ui::Point{187.5, 323.5}));
  EXPECT_TRUE(f.shot("lucky-pop-prize-code.png"));
}

TEST_F(LuckyPopTest, TheCountdownCommitsOnceAtTwentyOneSecondsUnlessStoppedOrAnswered) {
  auto pop = show(kWonPrize);
  auto countdown = std::dynamic_pointer_cast<ui::CountdownButton>(find("查看奖品（20s) "));
  ASSERT_TRUE(countdown);
  // show has already advanced 0.01 seconds, so these steps land just past 1, 20 and 21 seconds:
  // the title reaches 0 at 20 and the commit follows one second later.
  f.harness().advance(1);
  EXPECT_EQ(countdown->currentTitle(), "查看奖品（19）");
  f.harness().advance(19);
  EXPECT_EQ(countdown->currentTitle(), "查看奖品（0）");
  EXPECT_TRUE(calls.empty());
  f.harness().advance(1);
  EXPECT_EQ(calls, std::vector<std::string>{"commit"});
  f.harness().advance(30);
  EXPECT_EQ(calls, std::vector<std::string>{"commit"});

  // Closed by the screen: the countdown's end commits nothing.
  calls.clear();
  pop = show(kWonPrize);
  f.harness().advance(5);
  pop->stopJkButton();
  EXPECT_TRUE(pop->isNotCommit);
  f.harness().advance(30);
  EXPECT_TRUE(calls.empty());

  // One answer per pop-up: a double tap, then the countdown, run one callback.
  calls.clear();
  pop = show(kWonPrize);
  f.harness().tap("兑换成50云币");
  f.harness().tap("兑换成50云币");
  f.harness().tap(pop->contentView->subviews().back());
  // Waiting past 21 seconds also covers a countdown that would end by itself after the answer.
  f.harness().advance(30);
  EXPECT_EQ(calls, std::vector<std::string>{"exchange"});
}

TEST_F(LuckyPopTest, EachKindShowsItsLayoutAndCommits) {
  struct Case {
    Json result;
    std::vector<std::string> texts;
    std::string button;
    const char* shot;
  };
  const Case cases[] = {
      {{{"status", "1"}}, {"您的云币不足，无法抽奖哦"}, "查看如何获得云币", "lucky-pop-no-coins.png"},
      {{{"status", "2"}}, {"很遗憾，没有中奖"}, "换个姿势，再来一次", "lucky-pop-no-prize.png"},
      {{{"status", "3"}, {"changeScore", "20"}}, {"恭喜您，获得20个云币"}, "好的", "lucky-pop-coins.png"},
      {{{"status", "5"}, {"prizeName", "平衡车"}}, {"恭喜您,抽到平衡车!", "本期的幸运大奖需到指定地点领取"}, "马上领取",
       "lucky-pop-grand-collect.png"},
      {{{"status", "6"}, {"prizeName", "平衡车"}},
       {"恭喜您,抽到平衡车!", "本期的幸运大奖将以快递的方式为您发放，请仔细填写资料"}, "去填写资料",
       "lucky-pop-grand-courier.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    calls.clear();
    auto pop = show(c.result);
    for (const auto& text : c.texts) EXPECT_TRUE(find(text)) << text;
    EXPECT_TRUE(f.shot(c.shot));
    ASSERT_TRUE(f.harness().tap(c.button));
    f.harness().tap(c.button);
    EXPECT_EQ(calls, std::vector<std::string>{"commit"});
    // These kinds keep the height given to create; the won prize of status 4 is the one that
    // grows.
    EXPECT_EQ(pop->bounds().height(), 280);
  }
}

TEST_F(LuckyPopTest, TheGrandPrizeHeadingSitsInsideTheDialogOverTheRays) {
  auto pop = show({{"status", "6"}, {"prizeName", "平衡车"}});
  const auto shown = platform::render::renderScreen(2);
  const ui::Rect popInWindow = ui::Harness::frameInWindow(*pop);
  // The panel starts 5 points inside the frame, which starts 40 below the pop-up's top.
  const double panelTop = popInWindow.y() + 45;
  // The colour parts are fractions, so they are scaled to 255 first. A heading pixel lies near
  // 233, 62, 96, within 8, 12 and 12.
  auto isHeading = [](ui::Color c) {
    return c.a > 0.9 && std::abs(c.r * 255 - 233) < 8 && std::abs(c.g * 255 - 62) < 12 && std::abs(c.b * 255 - 96) < 12;
  };
  // Strong red and green with little blue is yellow, which is counted as a ray.
  auto isRay = [](ui::Color c) { return c.r > 0.8 && c.g > 0.65 && c.b < 0.45; };
  int inside = 0, outside = 0, rays = 0;
  // Pixels are points times the scale. With the pop-up's top at 183.5 and a scale of 2, the band
  // covers rows 367 to 516 and the panel starts at row 457.
  const double scale = shown->scale();
  // The top picture's band: 10 to 290 across, 0 to 75 down (the prize title starts at 75).
  for (int y = int(popInWindow.y() * scale); y < int((popInWindow.y() + 75) * scale); ++y)
    for (int x = int((popInWindow.x() + 10) * scale); x < int((popInWindow.x() + 290) * scale); ++x) {
      const ui::Color c = shown->pixel(x, y);
      // The row goes back to points before the comparison. A heading pixel above the panel's top
      // edge counts as outside, and none may be there.
      if (isHeading(c)) (y / scale >= panelTop ? inside : outside) += 1;
      if (isRay(c) && y / scale < popInWindow.y() + 40) ++rays;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(rays, 1000);  // the rays still fan out above the dialog
  EXPECT_TRUE(f.shot("lucky-pop-grand-heading.png"));
}

TEST_F(LuckyPopTest, AnUnknownKindShowsTheEmptyFrameThatATapCloses) {
  // Status 9 has no layout, so the content stays empty. The tap at the screen's middle still hits
  // the pop-up, which was created from 183.5 to 463.5 down the screen.
  auto pop = show({{"status", "9"}});
  EXPECT_TRUE(pop->contentView->subviews().empty());
  f.harness().tapAt({187.5, 333.5});
  EXPECT_EQ(calls, std::vector<std::string>{"commit"});
}

}  // namespace
}  // namespace nuvrel
