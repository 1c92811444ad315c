/*
 * Puts the panel on a simulated phone screen, with a delegate that writes down what it is told.
 * The tests fill the panel's fields through show(), then compare label texts, frames, stored
 * settings and posted notifications. They also tap the buttons and read the delegate's list of
 * calls. The fixture owns the delegate and the panel holds it weakly, so the fixture's pointer is
 * what keeps it answering.
 */
#include "lucky/older/luck_result_pop_view.h"

#include "core/store/settings_keys.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/settings_store.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

// Records the calls as text in the order they arrive. updatewindow also notes how many share
// sheets existed at that moment, which lets a test prove what came first. It reads kits, so the
// fixture sets that pointer before any panel is shown.
struct PanelOwner : LuckResultViewDelegate {
  void confirmClick(bool isBackHome) override { calls.push_back(isBackHome ? "confirm yes" : "confirm no"); }
  void goWeixinShop() override { calls.push_back("shop"); }
  void updatewindow() override {
    calls.push_back("updatewindow");
    sheetsWhenTold = kits->share->sheets().size();
  }
  std::vector<std::string> calls;
  platform::kits::RecordingKits* kits = nullptr;
  size_t sheetsWhenTold = 0;
};

class LuckResultPanelTest : public sim::ScreenTest {
 protected:
  LuckResultPanelTest() : ScreenTest(platform::DeviceProfile::phone320x568()) { owner->kits = &f.kits(); }

  // A panel set up by `fill`, shown in the middle of an empty screen.
  std::shared_ptr<LuckResultPopView> show(const std::function<void(LuckResultPopView&)>& fill) {
    f.useAssetImages();
    // On the 320-point screen, 30 points remain at either side of the 260-point panel.
    auto panel = std::make_shared<LuckResultPopView>(ui::Rect{30, 120, 260, 300});
    panel->delegate = owner;
    // The fields are filled before updateView, which reads them once while it builds the views.
    fill(*panel);
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white(0.2, 1));
    screen->view()->addSubview(panel);
    f.harness().show(screen);
    panel->updateView();
    f.harness().advance(0.1);
    return panel;
  }

  std::shared_ptr<PanelOwner> owner = std::make_shared<PanelOwner>();
};

TEST_F(LuckResultPanelTest, AWonPrizeShowsTheCodeAndThePlaceAndTellsTheApp) {
  auto& settings = platform::SettingsStore::standard();
  // The flag starts as true, so the false found later has to come from updateView.
  settings.setBool(settings_keys::kShowMyGiftRedDot, true);
  auto panel = show([](LuckResultPopView& p) {
    p.isOwn = 1;
    p.msg = "恭喜您抽中有机牛奶一箱";
    p.openPwd = "385912";
    p.luckAddress = "3号楼快递柜";
  });
  EXPECT_EQ(panel->titelLabel->text(), "恭喜您抽中有机牛奶一箱");
  EXPECT_EQ(panel->openPwdLabel->text(), "开柜码：: 385912");
  EXPECT_EQ(panel->addressLabel->text(), "凭此码到3号楼快递柜领取奖品");
  EXPECT_EQ(panel->playAgainBtn->currentTitle(), "返回");
  EXPECT_EQ(panel->goShopBtn->currentTitle(), "去商城");
  // The inner view is 260 - 10 = 250 points wide, and 20-point margins leave 210. The top of 218
  // is the sum of the labels, gaps and first button above it.
  EXPECT_EQ(panel->goShopBtn->frame(), (ui::Rect{20, 218, 210, 40}));
  EXPECT_FALSE(settings.boolValue(settings_keys::kShowMyGiftRedDot));
  // Written out: a store read from the file agrees.
  platform::SettingsStore reread(platform::SettingsStore::standardFile());
  // Checking that the key exists tells a stored false from a value that was not written at all.
  EXPECT_TRUE(reread.contains(settings_keys::kShowMyGiftRedDot));
  EXPECT_FALSE(reread.boolValue(settings_keys::kShowMyGiftRedDot));
  EXPECT_EQ(f.harness().posted(LuckResultPopView::kUpdatePresentCount).size(), 1u);
  EXPECT_TRUE(f.shot("luck-result-won.png"));

  ASSERT_TRUE(f.harness().tap("返回"));
  ASSERT_TRUE(f.harness().tap("去商城"));
  // The first button reads 返回 here, yet the delegate gets false, because a won prize does not set
  // isBackHome.
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"confirm no", "shop"}));
}

TEST_F(LuckResultPanelTest, WithoutAPrizeTheFirstButtonFollowsTheStatus) {
  struct Case {
    long status;
    std::string title;
    std::string confirm;
  };
  // Status 0 stands for the values outside 1 to 3: the title is empty and a tap still reports
  // false.
  const Case cases[] = {{1, "返回", "confirm yes"}, {3, "返回", "confirm yes"}, {2, "再玩一次", "confirm no"},
                        {0, "", "confirm no"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The four passes share one owner, so its list is emptied before each.
    owner->calls.clear();
    auto panel = show([&](LuckResultPopView& p) {
      p.status = c.status;
      p.msg = "很遗憾，没有抽中";
    });
    EXPECT_EQ(panel->openPwdLabel->text(), "很遗憾，没有抽中");
    EXPECT_EQ(panel->titelLabel->text(), "");
    EXPECT_EQ(panel->playAgainBtn->currentTitle(), c.title);
    // The tap goes to the button itself, not to a title, since the last case has no title to
    // search for.
    ASSERT_TRUE(f.harness().tap(panel->playAgainBtn));
    EXPECT_EQ(owner->calls, std::vector<std::string>{c.confirm});
    if (c.status == 2) {
      EXPECT_TRUE(f.shot("luck-result-lost.png"));
    }
  }
  // Checked after all four passes: a draw without a prize posts no count change.
  EXPECT_TRUE(f.harness().posted(LuckResultPopView::kUpdatePresentCount).empty());
}

TEST_F(LuckResultPanelTest, RulesScrollOnePointEvenWhenShortAndShowLongTextWhole) {
  auto shortRules = show([](LuckResultPopView& p) {
    p.isRule = true;
    p.ruleStr = "每人每天可抽奖一次。";
  });
  const ui::Size view = shortRules->ruleScrollView->bounds().size;
  // From the 250 x 290 inner view, the scroll view takes 40 points off the width and 60 off the
  // height.
  EXPECT_EQ(view, (ui::Size{210, 230}));
  EXPECT_DOUBLE_EQ(shortRules->ruleScrollView->contentSize().height, view.height + 1);
  EXPECT_EQ(shortRules->ruleLabel->font(), ui::Font::system(15));
  EXPECT_TRUE(f.shows("活动规则"));
  EXPECT_TRUE(f.shot("luck-result-rules.png"));
  // The close button has no title, so it is found by its frame: 250 - 35 = 215 from the left.
  ASSERT_TRUE(f.harness().tap(f.harness().findAll([](const ui::View& v) {
    return v.frame() == ui::Rect{215, 5, 30, 30};
  }).front()));
  EXPECT_EQ(owner->calls, std::vector<std::string>{"confirm no"});

  std::string rules;
  // Twenty lines at 15 points need at least 300 points, which is more than the 230 visible.
  for (int i = 1; i <= 20; ++i) rules += std::to_string(i) + "、活动期间每位会员每天可抽奖一次，奖品以实物为准。\n";
  auto longRules = show([&](LuckResultPopView& p) {
    p.isRule = true;
    p.ruleStr = rules;
  });
  const double textHeight =
      LuckResultPopView::boundingRectWithSize({210, 99999}, ui::Font::system(15), rules).height;
  // Makes sure the text really is longer than the view. Otherwise the next check would be testing
  // the short-text rule.
  EXPECT_GT(textHeight, 230);
  EXPECT_DOUBLE_EQ(longRules->ruleScrollView->contentSize().height, textHeight);
  EXPECT_FALSE(longRules->ruleLabel->textLayout().truncated);
}

TEST_F(LuckResultPanelTest, SharingTellsTheDelegateThenShowsTheKitsIconSheet) {
  auto panel = show([](LuckResultPopView& p) { p.isOwn = 1; });
  panel->shareViewShow();
  EXPECT_EQ(owner->calls, std::vector<std::string>{"updatewindow"});
  // No sheet existed when the delegate was told, so the telling came before the showing.
  EXPECT_EQ(owner->sheetsWhenTold, 0u);
  ASSERT_EQ(f.kits().share->sheets().size(), 1u);
  const auto& shown = f.kits().share->sheets()[0];
  EXPECT_EQ(shown.sheet.appKey, "");
  EXPECT_EQ(shown.sheet.text, "你要分享的文字");
  EXPECT_EQ(shown.sheet.imageName, "icon.png");
  EXPECT_EQ(shown.sheet.platforms, (std::vector<std::string>{"sina", "tencent", "qq", "wxtimeline"}));
  // The kit received a pointer to the delegate's base class, so the owner is compared through that
  // same base.
  EXPECT_EQ(shown.presenter, static_cast<const LuckResultViewDelegate*>(owner.get()));
}

}  // namespace
}  // namespace nuvrel
