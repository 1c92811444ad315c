/*
 * Drives the present list, its detail screen and its rows on a simulated 375 by 667 screen, with
 * replies built from presentJson. PresentListTest logs a member in, shows the list on a navigation
 * stack and lets time advance until the reply is in; its tests then pull, tap and look at the
 * calls made, the stack and the posted shares. The detail and row tests build their object
 * directly from a reply. Replies must be overridden, and flags set, before the step that sends the
 * request.
 */
#include "lucky/older/present_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "lucky/older/present_detail_view_controller.h"
#include "lucky/routes.h"
#include "platform/base/notification_center.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/grid_menu.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// A present of the given state; `items` names its addresses: s(hare), b(uy), q(uestionnaire).
Json presentJson(int id, const char* isGet, const std::string& items = "") {
  // An address that is not named in items is sent as empty text, which is how a present goes
  // without that item. "sb" gives share and buy but leaves questionnaireUrl and activityId empty.
  auto has = [&](char c) { return items.find(c) != std::string::npos; };
  return {{"id", id},
          {"prizeIconUrl", "/upload/present/" + std::to_string(id) + ".png"},
          {"cabinetAddress", "3号楼东侧快递柜"},
          {"openPwd", "385912"},
          {"ownTime", "2026-12-10 10:00"},
          {"isGet", isGet},
          {"prizeName", "有机牛奶一箱"},
          {"prizeUrl", "/web/goods/1.html?id=" + std::to_string(id)},
          {"shareTitle", "分享标题"},
          {"shareIconUrl", "/upload/share-icon.png"},
          {"sharePicUrl", "/upload/share-pic.png"},
          {"shareUrl", has('s') ? "/web/share.html" : ""},
          {"buyUrl", has('b') ? "/web/buy.html?id=3" : ""},
          {"questionnaireUrl", has('q') ? "/questionnaire/12.html" : ""},
          {"activityId", has('q') ? "520" : ""},
          {"clickType", "1"}};
}

// The list's "data" is a bare array of presents, with no object around it.
Json presentPage(std::vector<Json> presents) {
  Json data = Json::array();
  for (auto& present : presents) data.push_back(std::move(present));
  return data;
}

// What a shop page was set to.
struct ShopPageSeen : WeixinShopScreen {
  // The starting values differ from those the shop test expects, so a setter that was not called
  // shows up as a failure.
  int clickType = -1;
  std::string searchUrl;
  bool notPopAll = false;
  void setClickType(int type) override { clickType = type; }
  void setSearchUrl(std::string url) override { searchUrl = std::move(url); }
  void setNotPopAll(bool one) override { notPopAll = one; }
  void setIsHomeShop(bool) override {}
  void setOrderId(std::string) override {}
};

class PresentListTest : public sim::ScreenTest {
 protected:
  // The routes are global, so factories set by one test, with references to its local variables,
  // must be gone before the next one runs.
  ~PresentListTest() override { luckyRoutes() = LuckyRoutes{}; }

  // The member is logged in first because the screen reads the member id as soon as it loads and
  // sends its request.
  void open(bool answer = true) {
    f.loginDemoMember();
    screen = std::make_shared<PresentViewController>();
    f.showStack(screen);
    if (answer) h().advance(1);
  }
  BaseTableView& list() { return *screen->tableView; }
  ui::TableView& table() { return *list().myTableView(); }
  std::shared_ptr<PresentTableViewCell> row(int index) { return laidOutRow<PresentTableViewCell>(table(), index); }
  std::vector<std::string> askedPages() {
    std::vector<std::string> pages;
    // Pages are collected in the order they were asked for, as text, so repeats stay visible.
    for (auto& call : f.calls(operation::presentList)) pages.push_back(call.param("pageNumber"));
    return pages;
  }
  // Taps the item titled `title` (its title label takes no touches itself).
  bool tapItem(const std::string& title) {
    // The tap goes to the view that holds the label. A missing title gives false, which the
    // callers' ASSERT_TRUE reports.
    auto label = h().findText(title);
    return label && label->superview() &&
           h().tap(std::dynamic_pointer_cast<ui::View>(label->superview()->shared_from_this()));
  }
  // The same presents come back whatever page is asked for, until the test overrides the operation
  // again.
  void answerWith(std::vector<Json> presents) {
    f.override(operation::presentList, sim::Answer::ok(presentPage(std::move(presents))));
  }

  std::shared_ptr<PresentViewController> screen;
};

// The page index may move on only after a reply: page 2 goes unanswered, so the next pull asks for
// page 2 once more instead of page 3.
TEST_F(PresentListTest, AFirstPageShowsItsRowsAndALoadMoreAsksTheSamePageAgainAfterNoReply) {
  int answered = 0;
  f.override(operation::presentList, [&](const sim::Call& call, sim::State&) {
    // Counts requests, including the one left without a reply. Only the second request is silent,
    // so the third, again for page 2, succeeds and brings the rows from 3 to 6.
    ++answered;
    if (call.param("pageNumber") != "1" && answered == 2) return sim::Answer::none();
    return sim::Answer::ok(presentPage({presentJson(1, "0"), presentJson(2, "1"), presentJson(3, "2")}));
  });
  open();
  auto calls = f.calls(operation::presentList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(screen->title(), "奖品");
  EXPECT_EQ(table().numberOfRowsInSection(0), 3);

  // The wait of 11, against 1 for an answered request, leaves the unanswered one time to end
  // before the next pull.
  pullUp(table(), 11);  // no reply
  EXPECT_EQ(table().numberOfRowsInSection(0), 3);
  pullUp(table(), 11);
  EXPECT_EQ(askedPages(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(table().numberOfRowsInSection(0), 6);
}

// A refusal is still an answer: it clears the rows, shows the plain empty text and sets the paging
// back to its start.
TEST_F(PresentListTest, ARefusedRefreshEmptiesTheListAndTheNextLoadMoreAsksPageOne) {
  answerWith({presentJson(1, "0"), presentJson(2, "1")});
  open();
  ASSERT_EQ(table().numberOfRowsInSection(0), 2);

  // Set after open(), so the first page fills the list and the refresh has two rows to lose.
  f.override(operation::presentList, sim::Answer::refuse("系统繁忙"));
  list().forceToFreshData();
  h().advance(1);
  EXPECT_TRUE(screen->pages.rows().empty());
  EXPECT_EQ(noDataRowText(table()), "没有奖品信息");
  EXPECT_TRUE(screen->hudArrs().empty());  // the refusal is not shown

  // With the list emptied, a pull for more has to begin at page 1, since page 2 would leave a gap.
  pullUp(table(), 11);
  EXPECT_EQ(askedPages().back(), "1");
}

// Only a missing reply counts as a network problem, with its own text and picture. Absent data,
// null data and an empty array all read as having no presents.
TEST_F(PresentListTest, EmptyRepliesAndNoReplyShowTheirTextsInTheNoDataRow) {
  struct Case {
    const char* name;
    sim::Answer answer;
    const char* text;
    bool picture;
  };
  const Case cases[] = {
      {"no reply", sim::Answer::none(), "网络好像很忙哦，试试下拉刷新把~", true},
      {"no data", sim::Answer::ok(), "没有奖品信息", false},
      {"null data", sim::Answer::ok(Json(nullptr)), "没有奖品信息", false},
      {"empty list", sim::Answer::ok(Json::array()), "没有奖品信息", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own fixture, so neither the override nor the no-data row of one case
    // carries over to the next.
    sim::ScreenFixture local;
    local.loginDemoMember();
    local.override(operation::presentList, c.answer);
    auto present = std::make_shared<PresentViewController>();
    local.showStack(present);
    // One wait serves all the cases and is sized for the slowest, the one without a reply.
    local.harness().advance(11);
    ui::TableView& t = *present->tableView->myTableView();
    EXPECT_EQ(noDataRowText(t), c.text);
    auto cell = present->tableView->noDataCell();
    ASSERT_TRUE(cell);
    auto icon = cell->noDataImg.lock();
    EXPECT_EQ(icon && icon->image() && icon->image()->name() == "err_net.png", c.picture);
  }
}

TEST_F(PresentListTest, AnAppearanceWithTheFlagRebuildsTheListClearsTheFlagAndPostsTheCount) {
  auto& settings = platform::SettingsStore::standard();
  // The flag has to be set before open(), because the first appearance reads and clears it.
  settings.setBool(settings_keys::kShowPreRedDot, true);
  answerWith({presentJson(1, "0")});
  open();
  // Taken after the rebuild, so this is the second list made, the one that must survive the later
  // appearance.
  auto firstList = screen->tableView;
  // One request comes from viewDidLoad and one from the rebuild in viewWillAppear, both refreshes
  // and so both for page 1.
  EXPECT_EQ(askedPages(), (std::vector<std::string>{"1", "1"}));
  EXPECT_FALSE(settings.boolValue(settings_keys::kShowPreRedDot));
  // Loading the settings anew checks that the cleared flag was written out, not only changed in
  // memory.
  platform::SettingsStore::reloadStandard();
  EXPECT_FALSE(platform::SettingsStore::standard().boolValue(settings_keys::kShowPreRedDot));
  auto& center = platform::NotificationCenter::defaultCenter();
  EXPECT_EQ(center.postedNamed("update_present_count").size(), 1u);

  // Without the flag another appearance keeps the list and still posts.
  auto other = std::make_shared<BaseViewController>();
  // Covering the screen and uncovering it again triggers viewWillAppear a second time without
  // loading the view again.
  f.stack()->pushViewController(other, false);
  f.stack()->popViewController(false);
  h().advance(1);
  // The same pointer shows that no new list was made, and the unchanged count of two below that
  // nothing was asked for again.
  EXPECT_EQ(screen->tableView, firstList);
  EXPECT_EQ(askedPages().size(), 2u);
  EXPECT_EQ(center.postedNamed("update_present_count").size(), 2u);
}

TEST_F(PresentListTest, OnlyACollectedPresentOpensItsDetail) {
  answerWith({presentJson(1, "0"), presentJson(2, "2"), presentJson(3, "1", "sbq")});
  open();
  // Rows 0 and 1 hold the states "0" and "2". The stack stays at one screen after each tap, so
  // neither opens a detail.
  for (int index : {0, 1}) {
    ASSERT_TRUE(h().tap(row(index)));
    h().advance(1);
    EXPECT_EQ(f.stackNames().size(), 1u);
  }
  ASSERT_TRUE(h().tap(row(2)));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "PresentDetailViewController");
  auto detail = std::dynamic_pointer_cast<PresentDetailViewController>(f.stack()->topViewController());
  // Compares pointers: the detail works on the very present the list holds, not on a copy.
  EXPECT_EQ(detail->myPresent, screen->pages.rows()[2]);
  EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
}

// Follows each item of a row to its end. The present is not collected, which shows that the items
// work even where a tap on the row itself opens nothing.
TEST_F(PresentListTest, RowItemsOpenTheShopPageTheQuestionnaireAndTheShareGrid) {
  std::vector<std::shared_ptr<ShopPageSeen>> shops;
  std::vector<std::pair<std::string, std::string>> questions;
  luckyRoutes().makeWeixinShopWeb = [&] {
    shops.push_back(std::make_shared<ShopPageSeen>());
    // The pushed screen and the object that takes the settings are separate here, so the test can
    // read the settings without a real shop page.
    return LuckyRoutes::Typed<WeixinShopScreen>{std::make_shared<BaseViewController>(), shops.back()};
  };
  luckyRoutes().makeActivityQuestionPage = [&](const std::string& activityId, const std::string& url) {
    questions.emplace_back(activityId, url);
    return std::make_shared<BaseViewController>();
  };
  answerWith({presentJson(1, "0", "sbq")});
  open();

  ASSERT_TRUE(tapItem("我要买"));
  h().advance(1);
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0]->clickType, 1);
  EXPECT_EQ(shops[0]->searchUrl, GlobalUtils::addBaseUrl("/web/buy.html?id=3"));
  // rfind with position 0 can match only at the start, so this asks whether the address begins
  // with "http". It proves that the relative address was joined to a base.
  EXPECT_EQ(shops[0]->searchUrl.rfind("http", 0), 0u);
  EXPECT_TRUE(shops[0]->notPopAll);
  EXPECT_EQ(f.stackNames().size(), 2u);
  // The list has to be back on top before the next item can be tapped. The pop is not animated.
  f.stack()->popViewController(false);
  h().advance(1);

  ASSERT_TRUE(tapItem("问卷有礼"));
  h().advance(1);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].first, "520");
  EXPECT_EQ(questions[0].second, GlobalUtils::addBaseUrl("/questionnaire/12.html"));
  f.stack()->popViewController(false);
  h().advance(1);

  ASSERT_TRUE(tapItem("分享有礼"));
  // The share grid is up once pending work has run; the post itself is looked at only after a
  // target is chosen and time has advanced.
  h().runPending();
  ASSERT_TRUE(ui::MenuSheetView::shared()->isShowing());
  ASSERT_TRUE(h().tap("好友"));
  h().advance(1);
  auto& posts = f.kits().share->posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].post.url, GlobalUtils::addBaseUrl("/web/share.html"));
  EXPECT_EQ(posts[0].post.title, "分享标题");
  // A share from a row carries sharePicUrl, while the detail's share carries shareIconUrl. The two
  // addresses differ in presentJson so that a mix-up is caught.
  EXPECT_EQ(posts[0].post.resourceUrl, GlobalUtils::addBaseUrl("/upload/share-pic.png"));
}

// The detail has no way of its own to the share or the shop: it hands both to its delegate, the
// list, which must still be alive beneath it.
TEST_F(PresentListTest, TheDetailSharesWithTheIconAndHandsBuyAndQuestionnaireToTheList) {
  std::vector<std::shared_ptr<ShopPageSeen>> shops;
  luckyRoutes().makeWeixinShopWeb = [&] {
    shops.push_back(std::make_shared<ShopPageSeen>());
    return LuckyRoutes::Typed<WeixinShopScreen>{std::make_shared<BaseViewController>(), shops.back()};
  };
  answerWith({presentJson(3, "1", "sbq")});
  open();
  ASSERT_TRUE(h().tap(row(0)));
  h().advance(1);
  auto detail = std::dynamic_pointer_cast<PresentDetailViewController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_TRUE(f.shows("奖品详情"));
  EXPECT_TRUE(f.shows("奖品介绍"));
  ASSERT_TRUE(detail->funcView);
  // 124 is the 64 at the top plus the item row's 60. The row therefore starts at 543, and the
  // table above it ends at that same height.
  EXPECT_EQ(detail->funcView->frame(), (ui::Rect{0, 667 - 124, 375, 60}));
  EXPECT_EQ(detail->tableView->frame(), (ui::Rect{0, 0, 375, 667 - 124}));
  ASSERT_TRUE(detail->webView);
  // The page may still be loading or already be shown at this point, so the address is taken from
  // whichever of the two is filled.
  const std::string page = detail->webView->loadingURL().empty() ? detail->webView->currentURL()
                                                                 : detail->webView->loadingURL();
  EXPECT_EQ(page, GlobalUtils::addBaseUrl("/web/goods/1.html?id=3"));

  ASSERT_TRUE(tapItem("分享有礼"));
  h().runPending();
  ASSERT_TRUE(h().tap("朋友圈"));
  h().advance(1);
  auto& posts = f.kits().share->posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].post.url, GlobalUtils::addBaseUrl("/web/share.html"));
  EXPECT_EQ(posts[0].post.resourceUrl, GlobalUtils::addBaseUrl("/upload/share-icon.png"));
  EXPECT_EQ(posts[0].presenter, screen.get());  // the list presents the detail's share

  ASSERT_TRUE(tapItem("我要买"));
  h().advance(1);
  // Buying from the detail arrives at the same shop route as buying from a row.
  EXPECT_EQ(shops.size(), 1u);
}

// The list measures with one shared sizing row. Presents with three, no and one item follow each
// other here, so anything left over from the previous present would give a wrong height.
TEST_F(PresentListTest, EachPresentKeepsTheHeightItsOwnRowMeasured) {
  answerWith({presentJson(1, "0", "sbq"), presentJson(2, "2"), presentJson(3, "1", "q")});
  open();
  // Layout makes the table ask for the heights, which is when cellHeight gets filled.
  h().window()->layoutIfNeeded();
  const auto& presents = screen->pages.rows();
  ASSERT_EQ(presents.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // A new row per present has nothing left in it from another one, so its height is the
    // reference for the shared row's result.
    auto alone = PresentTableViewCell::loadFromNib();
    alone->setInfo(presents[i]);
    EXPECT_EQ(presents[i]->cellHeight, alone->fittingHeight() + 1);
    EXPECT_EQ(table().rectForRowAtIndexPath({0, i}).height(), presents[i]->cellHeight);
  }
  // A kept height is used as it is, not measured again.
  presents[1]->cellHeight = 150;
  // The reload makes the table ask for heights again. 150 can only appear if the non-zero value is
  // taken as it stands.
  table().reloadData();
  h().window()->layoutIfNeeded();
  EXPECT_EQ(table().rectForRowAtIndexPath({0, 1}).height(), 150);
}

TEST_F(PresentListTest, Shots) {
  f.useAssetImages();
  f.useWebPages();
  // No reply is overridden here, so the pictures show the fixture's own presents. They fill one
  // whole page of 10.
  open();
  h().advance(2);
  ASSERT_EQ(table().numberOfRowsInSection(0), 10);
  EXPECT_TRUE(f.shows("奖品"));
  EXPECT_TRUE(f.shows("问卷有礼"));
  // This point lies 2 below the 64 taken by the top bar, so it checks the colour where the list
  // begins.
  EXPECT_EQ(f.colourAt({2, 64 + 2}), ui::Color::rgb(255, 255, 255));
  EXPECT_TRUE(f.shot("older-present-list.png"));
  // Scrolls to the furthest offset so that the second picture shows the last rows.
  table().setContentOffset({0, table().maximumContentOffset().y});
  h().advance(1);
  EXPECT_TRUE(f.shot("older-present-list-end.png"));

  table().setContentOffset({0, 0});
  h().advance(1);
  ASSERT_TRUE(h().tap(row(1)));  // collected, with all three items
  h().advance(2);
  ASSERT_EQ(f.stackNames().back(), "PresentDetailViewController");
  EXPECT_TRUE(f.shows("奖品介绍"));
  EXPECT_TRUE(f.shot("older-present-detail.png"));
}

// The detail with and without items: the item row, the table above it and the square picture.
TEST(PresentDetailTest, TheItemRowShowsOnlyForAPresentWithAnAddressAndTheTableTakesTheRest) {
  struct Case {
    const char* name;
    const char* items;
    size_t itemCount;
  };
  // The number of items decides only whether the row exists, not how high it is: one item takes
  // the same 60 as three.
  const Case cases[] = {{"all items", "sbq", 3}, {"questionnaire only", "q", 1}, {"no items", "", 0}};
  // Raised before each use, giving 41, 42 and 43, so each case looks for a picture address of its
  // own.
  int id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::ScreenFixture f;
    auto detail = std::make_shared<PresentDetailViewController>();
    detail->myPresent = BaseModel::initWithDataDic<Present>(presentJson(++id, "1", c.items));
    f.showStack(detail);
    f.harness().advance(1);
    EXPECT_EQ(detail->title(), "奖品详情");
    // The table gets 667 - 64 - 60 = 543 with items and 603 without, so a missing item row leaves
    // no gap at the bottom.
    const double itemRow = c.itemCount == 0 ? 0 : 60;
    EXPECT_EQ(detail->tableView->frame(), (ui::Rect{0, 0, 375, 667 - 64 - itemRow}));
    ASSERT_EQ(static_cast<bool>(detail->funcView), c.itemCount > 0);
    if (detail->funcView) {
      EXPECT_EQ(detail->funcView->frame(), (ui::Rect{0, 667 - 124, 375, 60}));
      EXPECT_EQ(detail->funcView->subviews().size(), c.itemCount);
    }
    auto picture = detail->tableView->tableHeaderView();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), (ui::Rect{0, 0, 375, 375}));
    // The search runs over all the fetches, because the screen may load other pictures besides the
    // large one.
    const auto& fetched = f.harness().imageFetcher().requested();
    const std::string address = GlobalUtils::addBaseUrl("/upload/present/" + std::to_string(id) + ".png");
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), address), fetched.end());
  }
}

// A row's picture: the base joined to a relative address only; no address, no fetch.
TEST(PresentRowTest, RowPicturesJoinTheBaseOnlyToRelativeAddresses) {
  sim::ScreenFixture f;
  struct Case {
    const char* imgUrl;
    std::string fetched;  // empty: nothing fetched
  };
  const Case cases[] = {
      {"/upload/present/row-71.png", GlobalUtils::addBaseUrl("/upload/present/row-71.png")},
      {"https://img.demo.invalid/row-72.png", "https://img.demo.invalid/row-72.png"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imgUrl);
    Json reply = presentJson(7, "0");
    // Only the icon address changes between cases. The reply's prizeIconUrl is what the model
    // keeps as imgUrl.
    reply["prizeIconUrl"] = c.imgUrl;
    auto present = BaseModel::initWithDataDic<Present>(reply);
    EXPECT_EQ(present->imgUrl, c.imgUrl);
    // The fixture is shared by the cases and its fetch list keeps growing, so each case compares
    // against the count before its own row was filled.
    const size_t before = f.harness().imageFetcher().requested().size();
    PresentTableViewCell::loadFromNib()->setInfo(present);
    const auto& fetched = f.harness().imageFetcher().requested();
    // An empty address must not be joined to the base, which would fetch the base itself; the
    // count has to stay where it was.
    if (c.fetched.empty()) {
      EXPECT_EQ(fetched.size(), before);
    } else {
      ASSERT_EQ(fetched.size(), before + 1);
      EXPECT_EQ(fetched.back(), c.fetched);
    }
  }
}

// The row's look for each state and each set of items, on a row filled as the list fills it.
TEST(PresentRowTest, StatesAndItemsSetTheCodeLinePicturesAndItemRow) {
  sim::ScreenFixture f;
  // The state pictures need a known size, since the height of 70 enters the icon position checked
  // below. The names must match the code's exactly, including the space in "present_ overdue".
  for (const char* name : {"present_unget", "present_get", "present_ overdue"}) ui::Image::registerNamed(name, {55, 70});
  const double w = 375;
  struct Case {
    const char* name;
    const char* isGet;
    const char* items;
    const char* code;
    std::optional<ui::Color> codeColour;  // nothing: the name line of a collected present
    const char* statePicture;
    std::vector<std::string> titles;
  };
  // Between them the cases cover the three states and rows with none, one, two and three items. A
  // collected present shows its name where the others show the code.
  const Case cases[] = {
      {"to collect, all items", "0", "sbq", "开柜码 : 385912", ui::Color::rgb(246, 122, 105), "present_unget",
       {"分享有礼", "我要买", "问卷有礼"}},
      {"expired, no items", "2", "", "开柜码 : 385912", ui::Color::rgb(239, 154, 154), "present_ overdue", {}},
      {"collected, questionnaire", "1", "q", "有机牛奶一箱", std::nullopt, "present_get", {"问卷有礼"}},
      {"collected, share and buy", "1", "sb", "有机牛奶一箱", std::nullopt, "present_get", {"分享有礼", "我要买"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = PresentTableViewCell::loadFromNib();
    ASSERT_TRUE(cell);
    auto present = BaseModel::initWithDataDic<Present>(presentJson(9, c.isGet, c.items));
    cell->setInfo(present);
    // The height depends on the items, so the row is filled first and then sized, with the same
    // extra 1 that the list adds.
    cell->setFrame({0, 0, w, cell->fittingHeight() + 1});
    cell->layoutIfNeeded();

    auto code = cell->codeStr.lock();
    EXPECT_EQ(code->text(), c.code);
    // The code line is two runs, a grey label and a number coloured by state. A collected present
    // has one plain colour and an empty address line instead.
    if (c.codeColour) {
      auto runs = code->attributedText().runs();
      ASSERT_EQ(runs.size(), 2u);
      EXPECT_EQ(runs[0].text, "开柜码 : ");
      EXPECT_EQ(runs[0].attributes.foregroundColor, ui::Color::rgb(95, 95, 95));
      EXPECT_EQ(runs[1].attributes.foregroundColor, *c.codeColour);
      EXPECT_EQ(cell->addrStr.lock()->text(), "3号楼东侧快递柜");
    } else {
      EXPECT_EQ(code->textColor(), ui::Color::rgb(88, 89, 91));
      EXPECT_EQ(cell->addrStr.lock()->text(), "");
    }
    auto statePicture = cell->status.lock()->image();
    ASSERT_TRUE(statePicture);
    EXPECT_EQ(statePicture->name(), c.statePicture);
    EXPECT_EQ(cell->dateStr.lock()->text(), "2026-12-10 10:00");
    EXPECT_EQ(cell->dateStr.lock()->textColor(), ui::Color::rgb(193, 193, 193));
    // The address gets the row's width less 155, which is 220 at 375.
    EXPECT_EQ(cell->findConstraint(PresentTableViewCell::kAddressConstraints)->constant(), w - 155);

    auto items = cell->buttonView.lock();
    const double rowHeight = c.titles.empty() ? 0 : 60;
    EXPECT_EQ(items->isHidden(), c.titles.empty());
    EXPECT_EQ(cell->sepaLineView.lock()->backgroundColor(),
              c.titles.empty() ? ui::Color::clear() : ui::Color::rgb(242, 242, 242));
    EXPECT_EQ(cell->findConstraint(PresentTableViewCell::kButtonViewHeightConstraints)->constant(), rowHeight);
    // Both icons are centred in the part above the item row. With a fitting height of 200 and
    // items that is (200 - 60 - 70) / 2 = 35; without items a height of 140 gives the same 35.
    const double iconTop = (cell->fittingHeight() - rowHeight - 70) / 2;
    EXPECT_EQ(cell->findConstraint(PresentTableViewCell::kLeftIconTopConstraints)->constant(), iconTop);
    EXPECT_EQ(cell->findConstraint(PresentTableViewCell::kRightIconTopConstraints)->constant(), iconTop);
    EXPECT_EQ(cell->image.lock()->frame().y(), iconTop);
    EXPECT_EQ(cell->status.lock()->frame().y(), iconTop);

    ASSERT_EQ(items->subviews().size(), c.titles.size());
    // The max keeps a row without items from dividing by zero.
    const double share = w / static_cast<double>(std::max<size_t>(c.titles.size(), 1));
    for (size_t i = 0; i < c.titles.size(); ++i) {
      auto item = std::dynamic_pointer_cast<ItemView>(items->subviews()[i]);
      ASSERT_TRUE(item);
      EXPECT_EQ(item->title()->text(), c.titles[i]);
      EXPECT_EQ(item->title()->textColor(), ui::Color::rgb(255, 204, 134));
      // Positions step by the floored share while the width uses the exact one. Two items have a
      // share of 187.5, so the second starts at 187 + 30 = 217 and is 127.5 wide.
      EXPECT_EQ(item->frame(), (ui::Rect{std::floor(share) * double(i) + 30, 5, share - 60, 60}));
    }
  }
}

}  // namespace
}  // namespace nuvrel
