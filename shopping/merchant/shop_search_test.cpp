/*
 * Drives the merchant search and the merchant detail through a simulated screen and checks the
 * merchant records directly. The Search and Detail fixtures log a member in, open the controller
 * and let time pass with advance(), so the order of typing, replies and taps is set by the test.
 * Replies come from the simulator's own data unless a test overrides an operation, which it must
 * do before the request goes out. What was sent is read back from the recorded calls, what was
 * shown from the controllers.
 */
#include "shopping/merchant/shop_view_search_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "testing/core/table_rows_for_tests.h"
#include "shopping/merchant/home_view_cell.h"
#include "shopping/merchant/shop_info_view_controller.h"
#include "shopping/merchant/shop_view_controller.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/feedback/alert_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Names and ids count on from `first`, so pages can be told apart: searchPage("店", 3, 11) gives
// 店11 to 店13 with ids 911 to 913.
Json searchPage(const std::string& keyWord, int count, int first = 1) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) {
    list.push_back({{"id", std::to_string(900 + i)}, {"name", keyWord + std::to_string(i)}, {"typeId", "2"},
                    {"image", ""}, {"address", "地址"}, {"cellPhone", "13800000000"}, {"telephone", ""},
                    {"openTime", "9:00-18:00"}});
  }
  return list;
}

// The directory with the search pushed over it, as the search box opens it.
struct Search {
  Search() {
    f.useAssetImages();
    f.loginDemoMember();
  }
  // Has to return void, since a failing ASSERT leaves the function with a plain return.
  void open() {
    directory = std::make_shared<ShopViewController>();
    f.showStack(directory);
    f.harness().advance(1);
    ASSERT_TRUE(directory->searchButton);
    ASSERT_TRUE(f.harness().tap(directory->searchButton));
    f.harness().advance(1);
    screen = std::dynamic_pointer_cast<ShopViewSearchController>(f.stack()->topViewController());
    ASSERT_TRUE(screen);
  }
  // Two merchants named after the keyword, half a second after each search.
  void answerSlowly() {
    f.override(operation::shopSearch, [](const sim::Call& call, sim::State&) {
      return sim::Answer::ok(searchPage(call.param("keyWord"), 2)).after(0.5);
    });
  }
  // Adds to what the field holds: "面" followed by "馆" searches for "面馆".
  void type(const std::string& text) { f.harness().typeText(*screen->searchField, text); }
  // Without a list on screen the count is 0, whatever the pages hold.
  size_t shown() const { return screen->showShopTable ? screen->pages.rows().size() : 0; }
  std::string nameAt(size_t i) const {
    // Two things can be missing: the row itself, or the merchant in it.
    const auto* shop = screen->pages.rowAt(static_cast<int>(i));
    return shop && *shop ? (*shop)->name : "<none>";
  }
  bool tapLoadMore() {
    // The load-more row is the table's last one. It has to be scrolled into view first, because
    // the tap needs a row that is laid out.
    auto table = screen->showShopTable->homeTableView();
    const int last = table->numberOfRowsInSection(0) - 1;
    table->scrollToRowAtIndexPath({0, last}, ui::TableViewScrollPosition::Bottom, false);
    return f.harness().tap(laidOutRow<ui::TableViewCell>(*table, last));
  }

  // Declared before the controllers and so destroyed after them; they are released while the
  // simulated screen still exists.
  sim::ScreenFixture f;
  std::shared_ptr<ShopViewController> directory;
  std::shared_ptr<ShopViewSearchController> screen;
};

TEST(ShopSearchTest, OpensOverTheDirectoryWithTheFieldFocusedAndFindsByName) {
  Search s;
  s.open();
  EXPECT_TRUE(s.f.stack()->isNavigationBarHidden());
  EXPECT_TRUE(s.screen->searchField->isFirstResponder());
  EXPECT_TRUE(s.screen->bgImgView->image());
  // The list does not exist until there is something to show; shown() relies on this too.
  EXPECT_FALSE(s.screen->showShopTable);
  s.type("馆");
  s.f.harness().advance(1);
  // One letter sends one search, for the first page of ten.
  auto calls = s.f.calls(operation::shopSearch);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("keyWord"), "馆");
  EXPECT_EQ(calls[0].param("areaId"), "101");
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  ASSERT_EQ(s.shown(), 2u);
  EXPECT_EQ(s.nameAt(0), "老街面馆");
  EXPECT_EQ(s.nameAt(1), "川味小馆");
  // Two merchants, no load-more row.
  EXPECT_EQ(s.screen->showShopTable->homeTableView()->numberOfRowsInSection(0), 2);
  EXPECT_TRUE(s.f.shot("merchant-search.png"));

  // Row 1 is 川味小馆, and its id 5010 must reach the detail request.
  ASSERT_TRUE(s.f.harness().tap(laidOutRow<HomeViewCell>(*s.screen->showShopTable->homeTableView(), 1)));
  s.f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<ShopInfoViewController>(s.f.stack()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(s.f.calls(operation::shopDetail).back().param("shopId"), "5010");

  // "取消" goes back to the root of the stack.
  s.f.stack()->popViewController(false);
  s.f.harness().advance(1);
  ASSERT_TRUE(s.f.harness().tap("取消"));
  s.f.harness().advance(1);
  EXPECT_EQ(s.f.stackNames(), std::vector<std::string>{"ShopViewController"});
}

// The searches leave at 0 and 0.1 seconds and are answered at 0.5 and 0.6, so both replies are in
// when the list is checked. Had the first one counted, there would be four rows or a first name of
// 面1.
TEST(ShopSearchTest, TwoQuickLettersSendTwoSearchesAndOnlyTheSecondFillsTheList) {
  Search s;
  s.answerSlowly();
  s.open();
  s.type("面");
  s.f.harness().advance(0.1);
  s.type("馆");
  s.f.harness().advance(2);
  auto calls = s.f.calls(operation::shopSearch);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].param("keyWord"), "面");
  EXPECT_EQ(calls[1].param("keyWord"), "面馆");
  ASSERT_EQ(s.shown(), 2u);
  EXPECT_EQ(s.nameAt(0), "面馆1");
  EXPECT_EQ(s.screen->pages.pageIndex(), 1);
}

TEST(ShopSearchTest, EmptyingTheFieldRemovesTheListAndSendsNothing) {
  Search s;
  s.answerSlowly();
  s.open();
  s.type("面");
  s.f.harness().advance(0.1);
  // The text is set directly and the edit handler called by hand. The reply to "面" is still under
  // way, due 0.4 seconds later, and must not bring the list back.
  s.screen->searchField->setText("");
  s.screen->textFiledEditChanged();
  s.f.harness().advance(2);
  EXPECT_EQ(s.f.calls(operation::shopSearch).size(), 1u);
  EXPECT_FALSE(s.screen->showShopTable);
  // Dropping the reply must not leave the screen closed to touches.
  EXPECT_TRUE(s.screen->view()->isUserInteractionEnabled());
}

TEST(ShopSearchTest, LoadMoreKeepsTheKeywordAndAFailureAsksTheSamePageAgain) {
  Search s;
  int failures = 1;
  s.f.override(operation::shopSearch, [&failures](const sim::Call& call, sim::State&) {
    const std::string page = call.param("pageNumber");
    // Only the first request for page 2 fails: failures is 1 at that check and 0 or less at later
    // ones. Page 1 has rows 1 to 10, page 2 has 11 to 13.
    if (page == "2" && failures-- > 0) return sim::Answer::raw(500, "busy");
    return sim::Answer::ok(searchPage(call.param("keyWord"), page == "1" ? 10 : 3, page == "1" ? 1 : 11));
  });
  s.open();
  s.type("店");
  s.f.harness().advance(1);
  ASSERT_EQ(s.shown(), 10u);
  ASSERT_TRUE(s.tapLoadMore());
  s.f.harness().advance(1);
  EXPECT_EQ(s.shown(), 10u);
  // The index moves only when a page arrives, which is why the next attempt asks for page 2 again
  // and not page 3.
  EXPECT_EQ(s.screen->pages.pageIndex(), 1);
  // The failure withdrew the load-more row; a new search brings it back.
  EXPECT_TRUE(s.screen->showShopTable->isLoadMore);
  // Clearing the flag and reloading puts the row back without a new search, which would start over
  // at page 1.
  s.screen->showShopTable->isLoadMore = false;
  s.screen->showShopTable->homeTableView()->reloadData();
  ASSERT_TRUE(s.tapLoadMore());
  s.f.harness().advance(1);
  auto calls = s.f.calls(operation::shopSearch);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].param("pageNumber"), "2");
  EXPECT_EQ(calls[2].param("pageNumber"), "2");
  EXPECT_EQ(calls[2].param("keyWord"), "店");
  // 10 rows from page 1 and 3 from the repeated page 2.
  EXPECT_EQ(s.shown(), 13u);
  EXPECT_EQ(s.screen->pages.pageIndex(), 2);
}

// Page 2 of "店" takes a second, and 0.1 seconds after the tap the keyword becomes "店铺", whose
// first page comes without delay. The late five rows belong to the old keyword: adding them would
// give 15 rows and page index 2.
TEST(ShopSearchTest, ALoadMoreReplyAfterTheKeywordChangedAddsNothing) {
  Search s;
  s.f.override(operation::shopSearch, [](const sim::Call& call, sim::State&) {
    const std::string page = call.param("pageNumber");
    auto answer = sim::Answer::ok(searchPage(call.param("keyWord"), page == "1" ? 10 : 5, page == "1" ? 1 : 11));
    return page == "1" ? answer : std::move(answer).after(1);
  });
  s.open();
  s.type("店");
  s.f.harness().advance(1);
  ASSERT_TRUE(s.tapLoadMore());
  s.f.harness().advance(0.1);
  s.type("铺");
  s.f.harness().advance(3);
  EXPECT_EQ(s.shown(), 10u);
  EXPECT_EQ(s.nameAt(0), "店铺1");
  EXPECT_EQ(s.screen->pages.pageIndex(), 1);
}

TEST(ShopSearchTest, ReturnAndScrollingEndTheEditingAndAPullDownSendsNothing) {
  Search s;
  s.f.override(operation::shopSearch, [](const sim::Call& call, sim::State&) {
    // Page after page would hold the same ten rows, but only one request is expected here.
    return sim::Answer::ok(searchPage(call.param("keyWord"), 10));
  });
  s.open();
  s.type("店");
  s.f.harness().advance(1);
  ASSERT_TRUE(s.screen->searchField->isFirstResponder());
  // The return key only ends the editing: no search of its own.
  EXPECT_TRUE(s.screen->searchField->tapReturnKey());
  s.f.harness().advance(1);
  EXPECT_FALSE(s.screen->searchField->isFirstResponder());
  EXPECT_EQ(s.f.calls(operation::shopSearch).size(), 1u);

  s.screen->searchField->becomeFirstResponder();
  ASSERT_TRUE(s.screen->searchField->isFirstResponder());
  // Dragging the list takes the focus from the field, just as the return key did above.
  s.f.harness().drag(*s.screen->showShopTable->homeTableView(), 0, -200);
  s.f.harness().advance(1);
  EXPECT_FALSE(s.screen->searchField->isFirstResponder());

  // A pull down has to end with the reloading flag cleared although no request goes out; the call
  // count stays at the one search typed.
  s.f.harness().pull(*s.screen->showShopTable->homeTableView(), 120);
  s.f.harness().advance(2);
  EXPECT_EQ(s.f.calls(operation::shopSearch).size(), 1u);
  EXPECT_EQ(s.shown(), 10u);
  EXPECT_FALSE(s.screen->showShopTable->reloading);
}

TEST(ShopSearchTest, ARowsCallSheetShowsOverTheSearch) {
  Search s;
  s.open();
  s.type("鲜果");
  s.f.harness().advance(1);
  auto row = laidOutRow<HomeViewCell>(*s.screen->showShopTable->homeTableView(), 0);
  ASSERT_TRUE(row);
  // The tap goes to the row's own call button, not to the row, so the sheet comes up on the search
  // screen and no detail is pushed.
  ASSERT_TRUE(s.f.harness().tap(row->callButton.lock()));
  s.f.harness().advance(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<ui::AlertController>(s.screen->presentedViewController()));
  ASSERT_TRUE(s.f.harness().pickAlertAction("13800138001"));
  s.f.harness().advance(1);
  // Picking the number must do two things: open the "tel:" address once and report the call once.
  EXPECT_EQ(s.f.kits().urlOpener->opened(), std::vector<std::string>{"tel:13800138001"});
  EXPECT_EQ(s.f.calls(operation::shopCallReport).size(), 1u);
}

// ---- the detail

struct Detail {
  // Only stores the record. Opening is a separate step so that a test can override the detail
  // reply in between.
  explicit Detail(Json shop) : shopJson(std::move(shop)) {
    f.useAssetImages();
    f.loginDemoMember();
  }
  void open() {
    // The fixture holds the merchant itself, because the controller keeps only a weak reference;
    // if it were released, the request would carry shopId "0".
    shop = Shop::initDict(shopJson, shopListKeys());
    screen = std::make_shared<ShopInfoViewController>();
    screen->setShopInfo(shop);
    f.showStack(screen);
    f.harness().advance(1);
  }
  Json shopJson;
  sim::ScreenFixture f;
  std::shared_ptr<Shop> shop;
  std::shared_ptr<ShopInfoViewController> screen;
};

TEST(ShopDetailTest, ShowsTheMerchantAndTheMobileWhenThereIsNoTelephone) {
  // The record handed over has just an id and a name, so the phone, hours and content checked
  // below can only come from the detail reply.
  Detail d({{"id", "5003"}, {"name", "洁净干洗店"}});
  d.open();
  ASSERT_EQ(d.f.calls(operation::shopDetail).size(), 1u);
  EXPECT_EQ(d.f.calls(operation::shopDetail)[0].param("shopId"), "5003");
  EXPECT_FALSE(d.f.calls(operation::shopDetail)[0].param("memberId").empty());
  EXPECT_EQ(d.screen->title(), "商铺详情");
  EXPECT_EQ(d.screen->shopTitleLabel.lock()->text(), "洁净干洗店");
  EXPECT_EQ(d.screen->phoneLabel.lock()->text(), "电话：13900139002");
  EXPECT_EQ(d.screen->openTimeLabel.lock()->text(), "营业时间：09:00-20:00");
  EXPECT_EQ(d.screen->contentLabel.lock()->text(), "衣物干洗、皮具护理，三天取件。");
  EXPECT_TRUE(d.f.shot("merchant-detail.png"));

  d.screen->callClick();
  d.f.harness().advance(1);
  auto sheet = std::dynamic_pointer_cast<ui::AlertController>(d.screen->presentedViewController());
  ASSERT_TRUE(sheet);
  // One number and "取消".
  ASSERT_EQ(sheet->actions().size(), 2u);
  ASSERT_TRUE(d.f.harness().pickAlertAction("13900139002"));
  d.f.harness().advance(1);
  EXPECT_EQ(d.f.kits().urlOpener->opened(), std::vector<std::string>{"tel:13900139002"});
  EXPECT_EQ(d.f.calls(operation::shopCallReport).back().param("shopId"), "5003");
}

TEST(ShopDetailTest, NullDataToastsTheMessageAndARefusalChangesNothing) {
  struct Case {
    const char* name;
    sim::Answer answer;
    // Null where no toast may appear.
    const char* toast;
  };
  const Case cases[] = {
      {"null data", sim::Answer::json({{"status", "1"}, {"errorMsg", "商铺已下线"}, {"data", nullptr}}), "商铺已下线"},
      {"refusal", sim::Answer::json({{"status", "0"}, {"errorMsg", "稍后再试"}}), nullptr},
      {"no reply", sim::Answer::raw(500, "busy"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Detail d({{"id", "5003"}, {"name", "洁净干洗店"}});
    // Set before open(), since loading the view already sends the request.
    d.f.override(operation::shopDetail, c.answer);
    d.open();
    const std::string before = d.screen->phoneLabel.lock()->text();
    // Empty although the record handed over has a name: the title is filled from a successful
    // reply with data, not from shopInfo.
    EXPECT_EQ(d.screen->shopTitleLabel.lock()->text(), "");
    EXPECT_EQ(d.screen->phoneLabel.lock()->text(), before);
    EXPECT_EQ(d.f.shows("商铺已下线"), c.toast != nullptr);
    // A refusal carries a message too, but it must not be shown.
    EXPECT_FALSE(d.f.shows("稍后再试"));
  }
}

// ---- the records

TEST(ShopModelTest, TheKeyListFillsOnlyItsKeysAndNullGivesEmptyOrZero) {
  // Covers the conversions: null becomes 0 or an empty string, the text "3" becomes the number 3,
  // and the number 138 becomes the text "138".
  const Json reply = {{"id", nullptr},     {"name", "邻里鲜果铺"}, {"typeId", "3"},    {"telephone", nullptr},
                      {"cellPhone", 138},  {"boss", "王老板"},     {"openTime", "全天"}};
  auto shop = Shop::initDict(reply, shopListKeys());
  EXPECT_EQ(shop->id, 0);
  EXPECT_EQ(shop->telephone, "");
  EXPECT_EQ(shop->name, "邻里鲜果铺");
  EXPECT_EQ(shop->typeId, 3);
  EXPECT_EQ(shop->cellPhone, "138");
  EXPECT_EQ(shop->boss, "");  // not in the list
  EXPECT_EQ(shop->phoneText(), "电话：138");
  auto detail = Shop::initDict({{"businessContent", "鲜果"}}, shopDetailKeys());
  EXPECT_EQ(detail->businessContent, "鲜果");
  // The same key is dropped under the list's keys and kept under the detail's.
  EXPECT_EQ(Shop::initDict({{"businessContent", "鲜果"}}, shopListKeys())->businessContent, "");
}

TEST(ShopModelTest, PhoneNumbersAreTheTelephonesThenTheMobiles) {
  Shop shop;
  shop.telephone = "021-1234567, 021-7654321";
  shop.cellPhone = "13800138001";
  // The telephone field is split at the comma and the blank after it stays in the second number;
  // the call sheet strips blanks later. The text for the label shows the telephone field unsplit
  // and leaves the mobile out.
  EXPECT_EQ(shop.phoneNumbers(), (std::vector<std::string>{"021-1234567", " 021-7654321", "13800138001"}));
  EXPECT_EQ(shop.phoneText(), "电话：021-1234567, 021-7654321");
}

TEST(ShopModelTest, AnActivityOfOneLineIsOneLineHigh) {
  sim::ScreenFixture f;
  auto info = BaseModel::initWithDataDic<ShopActivityListInfo>(
      {{"id", 1}, {"shopId", 5001}, {"activityContent", "满50元送货上门"}, {"beginTime", "2026-12-01"}});
  // One line is 15 * 1.25 = 18.75 high. Setting the content again measures it again, and the two
  // long words need more than two lines, over 37.5.
  EXPECT_DOUBLE_EQ(info->contentHeight, 15 * 1.25);
  info->setActivityContent(std::string(200, 'a') + " " + std::string(200, 'b'));
  EXPECT_GT(info->contentHeight, 15 * 1.25 * 2);
  EXPECT_EQ(info->beginTime, "2026-12-01");

  auto activity = BaseModel::initWithDataDic<ShopActivity>(
      {{"total", 2}, {"shopId", 5001}, {"shopName", "邻里鲜果铺"}, {"shopActivityList", Json::array({{{"id", 1}}})}});
  EXPECT_EQ(activity->shopName, "邻里鲜果铺");
  EXPECT_EQ(activity->shopActivityList.size(), 1u);
  // A null list stays null and does not turn into an empty array, so readers have to expect both.
  auto none = BaseModel::initWithDataDic<ShopActivity>({{"shopActivityList", nullptr}});
  EXPECT_TRUE(none->shopActivityList.is_null());
}

TEST(ShopModelTest, OnSystemSevenTheActivityHeightIsWholePoints) {
  platform::DeviceProfile seven = platform::DeviceProfile::phone375x667();
  seven.systemVersion = "7";
  // The system 7 profile has to be in place before the content is set, as the height is worked out
  // then: 18.75 becomes 19.
  sim::ScreenFixture f(seven);
  ShopActivityListInfo info;
  info.setActivityContent("满50元送货上门");
  EXPECT_DOUBLE_EQ(info.contentHeight, 19);
}

}  // namespace
}  // namespace nuvrel
