// The Me tab inside the shell, with the screens the shell wires into its
// routes: what a member sees from the tab bar onwards.
#include "member/me/me_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/controllers/tab_shell.h"
#include "member/personal/personal_info_helper.h"
#include "member/routes.h"
#include "platform/store/config.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/member/me_ctl_server.h"
#include "shell/main_shell.h"
#include "shell/main_view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// The shell presented over a stand-in login screen with the Me tab selected.
class MeTabTest : public sim::ScreenTest {
 protected:
  // Runs before each test. The shell has to be installed before openMe() asks makeTabShell() for a
  // MainViewController.
  void SetUp() override {
    installMainShell();
    f.loginDemoMember();
    // The home tab, shown first, asks for the gender and age band when none
    // is stored; these tests are about the Me tab.
    PersonalInfoHelper::saveGender("1");
    // Both values are stored before the shell is built, so the home tab finds them when it first
    // shows.
    PersonalInfoHelper::saveAgeSegment("2");
  }

  // Presents the shell, selects the Me tab and lets the replies come.
  std::shared_ptr<MeViewController> openMe() {
    // The presenting stack is kept in a field, as are the shell and the Me stack, so the tests can
    // go on driving them after openMe() returns.
    login = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    h().show(login);
    shell = std::dynamic_pointer_cast<MainViewController>(makeTabShell());
    shell->initViewControllers();
    login->presentViewController(shell, false);
    // The home tab gets this second to send its requests; clearing any sooner would let them slip
    // into the counts the tests make.
    h().advance(1);
    // The home tab has asked for its own things: the Me tab's count from here.
    f.server().clearCalls();
    h().transport().clearRequests();
    // EXPECT and not ASSERT, since a fatal gtest assertion needs a function that returns void and
    // this one returns the screen.
    EXPECT_TRUE(h().tap(shell->tabbarButtons[MainViewController::kMeTab]));
    // The tab's root is a navigation stack of its own, and the Me screen is the first controller
    // on it.
    meNav = std::dynamic_pointer_cast<ui::NavigationController>(shell->viewControllers()[MainViewController::kMeTab]);
    me = std::dynamic_pointer_cast<MeViewController>(meNav->viewControllers().front());
    // Replies due within a second are in when this returns. An answer delayed by after(2) is still
    // on its way, which the coin test relies on.
    h().advance(1);
    return me;
  }
  // Pushes a plain screen over the Me tab and comes back: one more appearance.
  void leaveAndComeBack() {
    // Neither move is animated, and each gets its own second, so one call adds exactly one round
    // of requests to the counts.
    meNav->pushViewController(std::make_shared<ui::ViewController>(), false);
    h().advance(1);
    meNav->popViewController(false);
    h().advance(1);
  }
  // Gives null when the cell is not a PersonListCell. Sections and rows count from 0, so the
  // delivery address is row(0, 1).
  std::shared_ptr<PersonListCell> row(int section, int row) {
    return std::dynamic_pointer_cast<PersonListCell>(me->_contentView->cellForRowAtIndexPath({section, row}));
  }
  std::string topClass() { return meNav->topViewController()->className(); }
  // The demo member has a delivery contact; without it the shell sets the flag.
  void forgetContact() {
    // Call this before openMe(): the shell looks for the contact as it starts, and erasing it
    // later would leave the flag as that check set it.
    f.server().withState([](sim::State& state) { sim::findMember(state, sim::kDemoMemberId)->erase("contact"); });
  }

  std::shared_ptr<ui::NavigationController> login;
  std::shared_ptr<MainViewController> shell;
  std::shared_ptr<ui::NavigationController> meNav;
  std::shared_ptr<MeViewController> me;
};

// Builds bare Me screens and does without openMe(), because each case needs a screen that starts
// from its own stored extension.
TEST_F(MeTabTest, HeadShowsTheNicknameOrMeAndTheNumberInGroups) {
  // The session's extension is what the head draws; 201 is refused so it stays.
  f.override(operation::personalInfo, sim::Answer::refuse("忙"));
  struct Case {
    // Three different ways of having no name are tried: no field, a JSON null and an empty text.
    // All of them must read 我.
    std::optional<Json> nickName;  // nothing: the field is absent
    std::string shown;
  } cases[] = {{std::nullopt, "我"}, {Json(), "我"}, {Json(""), "我"}, {Json("阿花"), "阿花"}};
  for (const Case& c : cases) {
    auto ext = std::make_shared<MemberExt>();
    if (c.nickName) ext->nickName = platform::Value(*c.nickName);
    // Stored before the screen is made, so the head already finds this case's name when it first
    // draws.
    GlobalUtils::getInstance().saveMemberExt(ext);
    auto screen = std::make_shared<MeViewController>();
    h().show(std::make_shared<ui::NavigationController>(screen));
    h().advance(1);
    EXPECT_EQ(screen->headView->nameLabel->text(), c.shown) << (c.nickName ? c.nickName->dump() : "absent");
    // The member's eleven digits are split 3-4-4, whatever the nickname is.
    EXPECT_EQ(screen->headView->countPhoneLabel->text(), "138 0013 8000");
  }
  // No extension at all.
  GlobalUtils::getInstance().saveMemberExt(nullptr);
  auto screen = std::make_shared<MeViewController>();
  h().show(std::make_shared<ui::NavigationController>(screen));
  h().advance(1);
  EXPECT_EQ(screen->headView->nameLabel->text(), "我");
}

// Four fields are stored beforehand and the reply may replace just two of them; the gesture
// password and the push switch must come through untouched.
TEST_F(MeTabTest, MemberExtensionMergesOnlyNicknameAndHeadImageOncePerScreen) {
  auto ext = std::make_shared<MemberExt>();
  ext->nickName = "旧名";
  ext->headImage = "/upload/head/old.png";
  ext->gesturePwd = "1397";
  ext->pushSwitch = platform::Value(Json(true));
  GlobalUtils::getInstance().saveMemberExt(ext);
  openMe();
  // openMe() has cleared the home tab's calls, so this one request is the Me tab's own.
  ASSERT_EQ(f.calls(operation::personalInfo).size(), 1u);
  EXPECT_EQ(f.calls(operation::personalInfo)[0].params, (Json{{"memberId", "7"}}));

  // Read back from the session and not from ext, so that the check is on what was really stored.
  auto stored = GlobalUtils::getInstance().getMemberExt();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->nickName.text(), "小林");
  EXPECT_EQ(stored->headImage.text(), "/upload/head/7.png");
  EXPECT_EQ(stored->gesturePwd.text(), "1397");
  // The switch went in as JSON true, and its text form is "1".
  EXPECT_EQ(stored->pushSwitch.text(), "1");
  EXPECT_EQ(me->headView->nameLabel->text(), "小林");
  // The reply holds a path without a host, so the picture must be asked for at the API base
  // followed by /upload/head/7.png. The whole list is searched because other images may have been
  // requested too.
  const std::string base = platform::Config::current().apiBase;
  auto& asked = h().imageFetcher().requested();
  EXPECT_NE(std::find(asked.begin(), asked.end(), base + "/upload/head/7.png"), asked.end());

  // Two more appearances of the same screen leave the count at 1, unlike the wallet, coin and
  // parcel requests, which go out each time.
  leaveAndComeBack();
  leaveAndComeBack();
  EXPECT_EQ(f.calls(operation::personalInfo).size(), 1u);
}

TEST_F(MeTabTest, AnAbsoluteHeadImageAddressIsLoadedAsItIs) {
  // The answer is replaced before openMe(), because the screen asks for it only once.
  f.override(operation::personalInfo,
             sim::Answer::ok(Json{{"nickName", "小林"}, {"headImage", "https://img.example.invalid/h/7.png"}}));
  openMe();
  // This address has its own scheme and host; putting the API base in front, as for a bare path,
  // would break it.
  EXPECT_EQ(me->headView->headImageUrl(), "https://img.example.invalid/h/7.png");
}

// The counts start from zero in openMe(), so the first appearance makes 1 of each and the return
// makes 2.
TEST_F(MeTabTest, EachAppearanceAsksForWalletCoinsAndParcelsAgain) {
  openMe();
  EXPECT_EQ(f.calls(operation::walletBalance).size(), 1u);
  EXPECT_EQ(f.calls(operation::coinTotal).size(), 1u);
  EXPECT_EQ(f.calls(operation::parcelCount).size(), 1u);
  EXPECT_EQ(f.calls(operation::walletBalance)[0].params, (Json{{"memberId", "7"}}));
  // Wallet and coins always go over HTTPS.
  int secure = 0;
  for (const auto& request : h().transport().requests()) {
    if (request.url.find("/manage/money") != std::string::npos ||
        request.url.find("/manage/score") != std::string::npos) {
      EXPECT_EQ(request.url.rfind("https://", 0), 0u) << request.url;
      ++secure;
    }
  }
  // Without this count the loop would also pass if neither request had been sent.
  EXPECT_EQ(secure, 2);
  EXPECT_EQ(me->headView->walletLabel->text(), "128.50");
  EXPECT_EQ(me->headView->yunBiLabel->text(), "260");

  leaveAndComeBack();
  EXPECT_EQ(f.calls(operation::walletBalance).size(), 2u);
  EXPECT_EQ(f.calls(operation::coinTotal).size(), 2u);
  EXPECT_EQ(f.calls(operation::parcelCount).size(), 2u);
}

// Both refusals arrive 2 s after the request, while openMe() waits just 1 s after selecting the
// tab, so the first check falls before any reply.
TEST_F(MeTabTest, CoinsRead15UntilTheFirstReplyAndARefusalEmptiesBothAmounts) {
  f.override(operation::coinTotal, sim::Answer::refuse("忙").after(2));
  f.override(operation::walletBalance, sim::Answer::refuse("忙").after(2));
  openMe();
  EXPECT_EQ(me->headView->yunBiLabel->text(), "15");
  // Now 3 s have passed since the tab was selected, and both refusals are in.
  h().advance(2);
  EXPECT_EQ(me->headView->yunBiLabel->text(), "");
  EXPECT_EQ(me->headView->walletLabel->text(), "");
}

// A count of 3 is posted as "3", a count of "0" is posted without an object, and a refused request
// posts nothing.
TEST_F(MeTabTest, ParcelCountIsPostedWithTheCountOrWithoutObject) {
  struct Case {
    sim::Answer answer;
    int posts;
    std::string object;
  } cases[] = {
      {sim::Answer::ok(Json{{"noGotCount", 3}}), 1, "3"},
      {sim::Answer::ok(Json{{"noGotCount", "0"}}), 1, ""},
      {sim::Answer::refuse("忙"), 0, ""},
  };
  for (const Case& c : cases) {
    f.override(operation::parcelCount, c.answer);
    // The harness keeps the posts of earlier cases, so each case compares against the number there
    // before its screen was made.
    auto before = h().posted(MeViewController::kUpdateMailCount).size();
    auto screen = std::make_shared<MeViewController>();
    h().show(std::make_shared<ui::NavigationController>(screen));
    h().advance(1);
    auto posts = h().posted(MeViewController::kUpdateMailCount);
    ASSERT_EQ(posts.size() - before, static_cast<size_t>(c.posts));
    // After a refusal, the last post would belong to an earlier case, so there is nothing to look
    // at.
    if (c.posts == 0) continue;
    EXPECT_EQ(posts.back().objectText(), c.object);
    // Checked apart from the text, since an absent object and an empty one would both read as "".
    EXPECT_EQ(posts.back().object.has_value(), !c.object.empty());
    EXPECT_EQ(screen->noGetCount.value_or(""), c.object);
  }
}

TEST_F(MeTabTest, RowsAndHeadAreasPushTheirScreensWithTheTabBarHidden) {
  openMe();
  struct Case {
    std::string tap;  // a row title or a head-area identifier
    std::string screen;
    bool lowerDown;  // the list is scrolled to its end first
  } cases[] = {
      {"我的奖品", "KVRMyPrizeViewController", false},
      {"收货地址", "CloudCoinEditAddsViewController", false},
      {"兑换记录", "ExchangeHistoryController", false},
      {"消息中心", "MessageCenterViewController", true},
      {"我的小区", "ChgAddrViewController", true},
      {"联系客服", "CustomerServiceViewController", true},
      {"meHeadPicture", "PersonInfoViewController", false},
      {PersonalHeadView::kWalletTitle, "MyWalletViewController", false},
      {PersonalHeadView::kCoinTitle, "YunCoinViewController", false},
  };
  for (const Case& c : cases) {
    auto& list = *me->_contentView;
    // Set for every case, as the one before may have left the list at its end, with the upper rows
    // out of reach.
    list.setContentOffset(c.lowerDown ? list.maximumContentOffset() : ui::Point{0, 0});
    // Lays out the rows for the new offset before they are looked up.
    list.layoutIfNeeded();
    // Head areas are found by identifier; row titles fall through to the search by text.
    auto target = h().findIdentifier(c.tap);
    if (!target) target = h().findText(c.tap);
    ASSERT_TRUE(target) << c.tap;
    h().tap(target);  // a row's label takes no touch itself; its row does
    h().advance(1);
    // The Me screen plus one pushed screen. It is fatal because the later cases count on starting
    // from the root alone.
    ASSERT_EQ(meNav->viewControllers().size(), 2u) << c.tap;
    EXPECT_EQ(topClass(), c.screen);
    EXPECT_TRUE(meNav->topViewController()->hidesBottomBarWhenPushed);
    // The hidden bar starts at -10 minus the screen width, so a bar as wide as the screen ends at
    // x = -10. The second waited above outlasts the slide.
    EXPECT_LE(shell->tabbarView->frame().maxX(), 0) << c.tap;  // the shell's own bar slid away
    meNav->popViewController(false);
    h().advance(1);
  }
}

TEST_F(MeTabTest, AddressRowShowsTheNoAddressBadgeWhileTheFlagIsSet) {
  forgetContact();
  openMe();
  // No contact on file: the shell's check set the flag.
  ASSERT_TRUE(platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot));
  auto cell = row(0, 1);
  ASSERT_TRUE(cell && cell->badgeButton());
  EXPECT_FALSE(cell->badgeButton()->isHidden());
  EXPECT_EQ(cell->badgeButton()->currentTitle(), "未填写");
  EXPECT_EQ(cell->badgeButton()->frame().width(), 52);
  // The badge ends 15 points to the left of the arrow.
  EXPECT_EQ(cell->badgeButton()->frame().maxX(), cell->arrowImageView->frame().x() - 15);
  // No other row carries it.
  for (auto [s, r] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 1}}) {
    // A row may have no badge button at all or keep a hidden one; both count as showing none.
    auto other = row(s, r);
    EXPECT_TRUE(!other->badgeButton() || other->badgeButton()->isHidden()) << s << "," << r;
  }

  // The server still has no contact here, so this shows that the row goes by the stored flag when
  // the tab appears again.
  platform::SettingsStore::standard().setBool(settings_keys::kShowNoAddrInfoDot, false);
  leaveAndComeBack();
  EXPECT_TRUE(row(0, 1)->badgeButton()->isHidden());
}

// Follows one save through everything it touches: the stack, the toast, the stored flag, the row's
// badge, the tab's dot and the request sent.
TEST_F(MeTabTest, ASavedContactPopsTheEditorToastsAndClearsTheDot) {
  forgetContact();
  openMe();
  ASSERT_TRUE(shell->tabbarButtons[MainViewController::kMeTab]->redBotView() &&
              !shell->tabbarButtons[MainViewController::kMeTab]->redBotView()->isHidden());
  h().tap("收货地址");
  h().advance(1);
  auto* editor = dynamic_cast<ContactEditorScreen*>(meNav->topViewController().get());
  ASSERT_TRUE(editor);
  // Counted just before the save, so that posts made while the tab and the editor opened are left
  // out.
  auto before = h().posted(MeViewController::kUpdateMeItemRedBot).size();

  auto name = h().findTag(100);
  auto phone = h().findTag(200);
  auto address = h().findTag(300);
  ASSERT_TRUE(name && phone && address);
  ASSERT_TRUE(h().tap(name));
  // Name and phone are single TextFields while the address is a TextView, so the casts differ.
  // Each field is tapped before it is typed into.
  h().typeText(*std::dynamic_pointer_cast<ui::TextField>(name), "林小姐");
  ASSERT_TRUE(h().tap(phone));
  h().typeText(*std::dynamic_pointer_cast<ui::TextField>(phone), "13900001111");
  ASSERT_TRUE(h().tap(address));
  h().typeText(*std::dynamic_pointer_cast<ui::TextView>(address), "锦绣路1号");
  ASSERT_TRUE(h().tap("保存"));
  h().advance(1);

  EXPECT_EQ(meNav->viewControllers().size(), 1u);
  EXPECT_TRUE(h().findText("保存成功"));
  EXPECT_FALSE(platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot));
  // At least one more post is asked for, not exactly one, so a repeated update does not fail the
  // test.
  EXPECT_GE(h().posted(MeViewController::kUpdateMeItemRedBot).size(), before + 1);
  EXPECT_TRUE(row(0, 1)->badgeButton()->isHidden());
  EXPECT_TRUE(shell->tabbarButtons[MainViewController::kMeTab]->redBotView()->isHidden());
  ASSERT_EQ(f.calls(operation::saveContactInfo).size(), 1u);
  EXPECT_EQ(f.calls(operation::saveContactInfo)[0].param("contactAddress"), "锦绣路1号");
}

// Tries both sides of the border: an offset of 189 still gives light text, 190 gives the default
// style.
TEST_F(MeTabTest, StatusBarIsLightOverThePictureAndDarkFrom190) {
  openMe();
  auto& app = ui::Application::shared();
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
  me->_contentView->setContentOffset({0, 189});
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
  me->_contentView->setContentOffset({0, 190});
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::Default);
  // Coming back keeps the rule: still scrolled, still dark.
  leaveAndComeBack();
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::Default);
  me->_contentView->setContentOffset({0, 0});
  leaveAndComeBack();
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(MeTabTest, PullingDownShowsMorePictureNeverAnEmptyBand) {
  openMe();
  // A negative offset stands for a list pulled 150 points down past its top.
  me->_contentView->setContentOffset({0, -150});
  h().runPending();
  // The picture reaches above the list's top edge however far it is pulled.
  auto picture = me->headView->subviews().front();
  // The picture moves with the list's content, so both frames are turned into window coordinates
  // before they are compared.
  ui::Rect inWindow = ui::Harness::frameInWindow(*picture);
  ui::Rect list = ui::Harness::frameInWindow(*me->_contentView);
  EXPECT_LE(inWindow.y(), list.y());
  // The picture must also reach down far enough: 150 of pull plus 200, less 1 of tolerance, is 349
  // points below the list's top.
  EXPECT_GE(inWindow.maxY(), list.y() + 150 + 200 - 1);
}

}  // namespace
}  // namespace nuvrel
