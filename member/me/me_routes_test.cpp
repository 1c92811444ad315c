// The Me tab opens the screens of the folders above member only through
// memberRoutes(); here the routes make stand-in screens, so the test sees
// which route each row and head area takes and what the tab sets on the
// contact editor, without the shell or the coin mall.
#include "member/me/me_view_controller.h"

#include "core/store/settings_keys.h"
#include "member/me/personal_head_view.h"
#include "member/routes.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

// A screen a route made, named after the route.
class RoutedScreen : public ui::ViewController {
 public:
  explicit RoutedScreen(std::string route) : route(std::move(route)) {}
  std::string route;
};

class RoutedEditor : public RoutedScreen, public ContactEditorScreen {
 public:
  RoutedEditor() : RoutedScreen("contactEditor") {}
  void setSourceViewController(int value) override { source = value; }
  void setSaveCompleteBlock(SaveCompleteBlock block) override { onSaved = std::move(block); }
  void setContactInfo(std::shared_ptr<MemberContactInfo> value) override { contact = std::move(value); }

  // Starts at a value outside the Source enum, so a tab that forgot to set the source would fail
  // the test.
  int source = -1;
  SaveCompleteBlock onSaved;
  std::shared_ptr<MemberContactInfo> contact;
};

class MeRoutesTest : public sim::ScreenTest {
 protected:
  void SetUp() override { f.loginDemoMember(); }

  void fillRoutes() {
    auto& routes = memberRoutes();
    // Turns a name into a route that makes a new screen on each call. The name is captured as a
    // pointer, which is fine for the string literals passed below.
    auto route = [](const char* name) -> ScreenMaker { return [name] { return std::make_shared<RoutedScreen>(name); }; };
    routes.makeMyPrize = route("myPrize");
    routes.makeMyWallet = route("myWallet");
    routes.makeYunCoin = route("yunCoin");
    routes.makeExchangeHistory = route("exchangeHistory");
    // Keeps the editor in the fixture so a test can inspect what the tab set on it. The same
    // object is returned twice, as the screen to push and as the editor interface. The lambda
    // holds the fixture's address, so it must not run after the test has ended.
    routes.makeContactEditor = [this] {
      editor = std::make_shared<RoutedEditor>();
      return MemberRoutes::ContactEditor{editor, editor};
    };
  }
  void openMe() {
    me = std::make_shared<MeViewController>();
    nav = std::make_shared<ui::NavigationController>(me);
    h().show(nav);
    h().advance(1);
  }
  // Tries the identifier first and falls back to the visible text, so the cases can mix both kinds
  // of name. The result is null when neither matches.
  std::shared_ptr<ui::View> target(const std::string& tap) {
    auto view = h().findIdentifier(tap);
    return view ? view : h().findText(tap);
  }

  std::shared_ptr<MeViewController> me;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<RoutedEditor> editor;
};

TEST_F(MeRoutesTest, EachRowAndHeadAreaPushesWhatItsRouteMakes) {
  fillRoutes();
  openMe();
  struct Case {
    std::string tap;
    std::string route;
  } cases[] = {
      {"我的奖品", "myPrize"},
      {"兑换记录", "exchangeHistory"},
      {MeViewController::kAddressRow, "contactEditor"},
      {PersonalHeadView::kWalletTitle, "myWallet"},
      {PersonalHeadView::kCoinTitle, "yunCoin"},
  };
  for (const Case& c : cases) {
    auto view = target(c.tap);
    ASSERT_TRUE(view) << c.tap;
    h().tap(view);
    h().advance(1);
    // Two screens are the Me tab at the root and the one just pushed.
    ASSERT_EQ(nav->viewControllers().size(), 2u) << c.tap;
    auto shown = std::dynamic_pointer_cast<RoutedScreen>(nav->topViewController());
    ASSERT_TRUE(shown) << c.tap;
    EXPECT_EQ(shown->route, c.route);
    EXPECT_TRUE(shown->hidesBottomBarWhenPushed) << c.tap;
    // Back to the root without animation, so that the next case again starts from one screen.
    nav->popViewController(false);
    h().advance(1);
  }
}

// Does without fillRoutes(), so it needs a route table that is empty when the test starts.
TEST_F(MeRoutesTest, EmptyRoutesOpenNothing) {
  openMe();
  for (std::string tap : {"我的奖品", "兑换记录", MeViewController::kAddressRow, PersonalHeadView::kWalletTitle,
                          PersonalHeadView::kCoinTitle}) {
    auto view = target(tap);
    ASSERT_TRUE(view) << tap;
    h().tap(view);
    h().advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << tap;
  }
  // A route that makes nothing opens nothing either.
  memberRoutes().makeMyPrize = [] { return nullptr; };
  // Here the route is filled but both of its pointers are null, which openContactEditor has to
  // catch separately from an unfilled route.
  memberRoutes().makeContactEditor = [] { return MemberRoutes::ContactEditor{}; };
  h().tap("我的奖品");
  h().tap(MeViewController::kAddressRow);
  h().advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(MeRoutesTest, TheContactEditorIsOpenedFromTheMeTabAndItsSaveComesBack) {
  fillRoutes();
  auto& settings = platform::SettingsStore::standard();
  // Switched on beforehand, so the later check proves that the save cleared it.
  settings.setBool(settings_keys::kShowNoAddrInfoDot, true);
  openMe();
  h().tap(MeViewController::kAddressRow);
  h().advance(1);
  ASSERT_TRUE(editor);
  ASSERT_EQ(nav->topViewController(), editor);
  EXPECT_EQ(editor->source, ContactEditorScreen::kFromMeTab);
  EXPECT_FALSE(editor->contact);  // the editor loads the member's own contact
  ASSERT_TRUE(editor->onSaved);

  // Counted before the save, because only the difference matters: the save must add exactly one
  // post.
  auto before = h().posted(MeViewController::kUpdateMeItemRedBot).size();
  // Plays the editor's part after a successful save. The tab should then be back at its root, show
  // the toast and have the dot cleared.
  editor->onSaved(std::make_shared<MemberContactInfo>());
  h().advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(h().findText(MeViewController::kSaved));
  EXPECT_FALSE(settings.boolValue(settings_keys::kShowNoAddrInfoDot));
  EXPECT_EQ(h().posted(MeViewController::kUpdateMeItemRedBot).size(), before + 1);
}

}  // namespace
}  // namespace nuvrel
