/*
 * These tests run the merchant directory screen in a simulated app and check what a member would
 * see, what is sent to the server and what is logged. A typical case builds a Directory, adjusts
 * the session or overrides an answer, calls show(), then taps rows or buttons and reads the
 * results through the screen's public fields. The order matters: the session's categories and
 * communities and the overridden answers have to be in place before the screen appears, because it
 * loads its first page then. After an action the simulated time is advanced so that replies and
 * animations finish before the checks run.
 */
#include "shopping/merchant/shop_view_controller.h"

#include "core/model/shop_type.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "testing/core/table_rows_for_tests.h"
#include "shopping/merchant/home_view_cell.h"
#include "shopping/merchant/shop_info_view_controller.h"
#include "shopping/merchant/type_cell.h"
#include "testing/screen/screen_fixture.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"
#include "platform/ui/feedback/alert_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// The id is stored as a JSON number, yet requests carry it as text: type 2 is later expected as
// typeId "2".
std::shared_ptr<ShopType> shopType(int id, const std::string& name) {
  auto type = std::make_shared<ShopType>();
  type->id = platform::Value(Json(id));
  type->name = platform::Value(name);
  return type;
}

// `count` merchants of one page, numbered from `first`.
Json merchantPage(int count, int first = 1) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) {
    // Ids follow the running number, so merchantPage(4, 11) gives 711 to 714 and does not repeat
    // the ids 701 to 710 of a first page of ten.
    list.push_back({{"id", std::to_string(700 + i)}, {"name", "商家" + std::to_string(i)}, {"typeId", "1"},
                    {"image", ""}, {"address", "地址"}, {"cellPhone", ""}, {"telephone", "021-1000000"},
                    {"openTime", "9:00-18:00"}});
  }
  return list;
}

// Holds the logged-in session and the screen under test. The constructor only prepares the
// session; root stays null until show(), or until a test creates the controller itself, so
// pages(), page() and rowsOf() may be used only after that.
struct Directory {
  explicit Directory(bool twoCommunities = true) {
    f.useAssetImages();
    f.loginDemoMember();
    auto& session = GlobalUtils::getInstance();
    // Keeping just the front community leaves nothing for the drop-down, which lists the
    // communities other than the current one.
    if (!twoCommunities) session.saveAreaGroupArray({session.getAreaGroupArray().front()});
  }
  // Puts the screen on a navigation stack and advances far enough for the first page of merchants
  // to be answered, so callers can check rows and calls directly afterwards.
  void show() {
    root = std::make_shared<ShopViewController>();
    f.showStack(root);
    f.harness().advance(1);
  }
  ScrollPageView& pages() { return *root->mHomeView->mScrollPageView; }
  CustomTableView& page(size_t i) { return *pages().contentItems.at(i); }
  // Counts table rows, which can be one more than the merchants when a load-more row is present;
  // shopsOf() counts the merchants alone.
  int rowsOf(size_t i) { return page(i).homeTableView()->numberOfRowsInSection(0); }

  // Declared before root, so root is released first and the screen is torn down while the fixture
  // still exists.
  sim::ScreenFixture f;
  std::shared_ptr<ShopViewController> root;
};

// With no categories in the session the menu holds a single entry, and its page asks the
// shopsChosen operation with type 0 instead of asking by category.
TEST(ShopDirectoryTest, WithoutShopTypesOnePageChosenLoadsWith106) {
  Directory d;
  d.show();
  ASSERT_EQ(d.pages().contentItems.size(), 1u);
  ASSERT_EQ(d.root->mHomeView->mMenuHriZontal->mButtonArray.size(), 1u);
  EXPECT_EQ(d.root->mHomeView->mMenuHriZontal->mButtonArray[0]->currentTitle(), "精选");
  ASSERT_EQ(d.f.calls(operation::shopsChosen).size(), 1u);
  const sim::Call call = d.f.calls(operation::shopsChosen)[0];
  EXPECT_EQ(call.param("typeId"), "0");
  EXPECT_EQ(call.param("areaId"), "101");
  EXPECT_EQ(call.param("pageSize"), "10");
  EXPECT_EQ(call.param("pageNumber"), "1");
  EXPECT_TRUE(d.f.calls(operation::shopsOfType).empty());
  // The first community has twelve merchants: a full page and a load-more row.
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 10u);
  EXPECT_EQ(d.rowsOf(0), 11);
  auto row = laidOutRow<HomeViewCell>(*d.page(0).homeTableView(), 0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->titleLabel.lock()->text(), "邻里鲜果铺");
  // The telephone text is shown as the server gives it.
  EXPECT_EQ(row->phoneLabel.lock()->text(), "电话：021-1234567, 021-7654321");
  EXPECT_EQ(row->businessTimeLabel.lock()->text(), "营业时间：08:00-21:00");
  // The logged name joins the community, the class and the category. A single open entry shows
  // that the view was begun once and is still running.
  EXPECT_EQ(d.f.kits().analytics->openPages(), std::vector<std::string>{"锦绣花园ShopViewController :精选"});
  EXPECT_TRUE(d.f.shot("merchant-directory.png"));
}

TEST(ShopDirectoryTest, ShopTypesGiveButtonsByNameLengthAndLoadWith105) {
  Directory d;
  // Saved after login but before show(), since the menu and its pages are built from these types
  // when the screen loads.
  GlobalUtils::getInstance().saveShopTypeArray(
      {shopType(1, "水果店"), shopType(2, "餐饮美食"), shopType(3, "洗衣"), shopType(4, "社区便利店")});
  d.show();
  std::vector<double> widths;
  for (const auto& button : d.root->mHomeView->mMenuHriZontal->mButtonArray) widths.push_back(button->frame().width());
  // The width follows the number of characters in the name: two give 40, three give 50, four give
  // 65, and the five-character name at the end gets 40 again.
  EXPECT_EQ(widths, (std::vector<double>{40, 50, 65, 40, 40}));
  // Four categories plus the fixed first page make five. A category's page index is therefore its
  // position in the saved list counted from one, which is why the second type opens page 2 below.
  ASSERT_EQ(d.pages().contentItems.size(), 5u);

  ASSERT_TRUE(d.f.harness().tap("餐饮美食"));
  d.f.harness().advance(1);
  // A single call means that only the tapped category was loaded; the other category pages wait
  // until they are shown.
  ASSERT_EQ(d.f.calls(operation::shopsOfType).size(), 1u);
  EXPECT_EQ(d.f.calls(operation::shopsOfType)[0].param("typeId"), "2");
  EXPECT_EQ(d.pages().mCurrentPage, 2);
  // The list holds just the new category, so the view of the first page was ended before this one
  // began.
  EXPECT_EQ(d.f.kits().analytics->openPages(), std::vector<std::string>{"锦绣花园ShopViewController :餐饮美食"});
  EXPECT_TRUE(d.f.shot("merchant-directory-types.png"));
}

// Page 1 is the last of two here, so a drag to the left has no page to go to.
TEST(ShopDirectoryTest, DraggingPastTheLastPageChangesNothing) {
  Directory d;
  GlobalUtils::getInstance().saveShopTypeArray({shopType(1, "水果店")});
  d.show();
  ASSERT_TRUE(d.f.harness().tap("水果店"));
  d.f.harness().advance(1);
  ASSERT_EQ(d.pages().mCurrentPage, 1);
  // Compared after the drag: an unchanged log length proves that the current page view was neither
  // ended nor begun a second time.
  const size_t logged = d.f.kits().analytics->pageLog().size();
  d.f.harness().drag(*d.pages().scrollView, -300, 0);
  d.f.harness().advance(1);
  EXPECT_EQ(d.pages().mCurrentPage, 1);
  EXPECT_EQ(d.f.kits().analytics->pageLog().size(), logged);
  EXPECT_TRUE(d.root->mHomeView->mMenuHriZontal->mButtonArray[1]->isSelected());
}

TEST(ShopDirectoryTest, APageLeftEmptyIsNotRefreshedWhenShownAgain) {
  Directory d;
  GlobalUtils::getInstance().saveShopTypeArray({shopType(1, "水果店")});
  // An empty array is a successful answer without merchants, unlike a failed request, and the page
  // shows a different text for each.
  d.f.override(operation::shopsOfType, sim::Answer::ok(Json::array()));
  d.show();
  ASSERT_TRUE(d.f.harness().tap("水果店"));
  d.f.harness().advance(1);
  ASSERT_EQ(d.f.calls(operation::shopsOfType).size(), 1u);
  EXPECT_EQ(noDataRowText(*d.page(1).homeTableView()), "没有商家数据");
  ASSERT_TRUE(d.f.harness().tap("精选"));
  d.f.harness().advance(1);
  ASSERT_TRUE(d.f.harness().tap("水果店"));
  d.f.harness().advance(1);
  // Still one call after leaving and returning, so an empty page counts as loaded. The first page
  // was also revisited and keeps its single call.
  EXPECT_EQ(d.f.calls(operation::shopsOfType).size(), 1u);
  EXPECT_EQ(d.f.calls(operation::shopsChosen).size(), 1u);
}

TEST(ShopDirectoryTest, ACommunityWithoutOthersHasNoArrowAndNoList) {
  Directory d(false);
  d.show();
  EXPECT_FALSE(d.root->arrowsButton);
  EXPECT_FALSE(d.root->sortTableView);
  ASSERT_TRUE(d.root->communityNameBtn);
  EXPECT_EQ(d.root->communityNameBtn->currentTitle(), "锦绣花园");
  d.f.harness().tap(d.root->communityNameBtn);
  d.f.harness().advance(1);
  // The shade belongs to the drop-down, so a tap on the name must not create it when there is no
  // list to open.
  EXPECT_EQ(d.root->backCtr, nullptr);
}

// Follows a switch from community 101 to 102 through the session, the title bar, the request and
// the list itself.
TEST(ShopDirectoryTest, ChoosingAnotherCommunityMakesItCurrentAndLoadsItsMerchants) {
  Directory d;
  d.show();
  ASSERT_TRUE(d.root->arrowsButton);
  ASSERT_TRUE(d.root->sortTableView);
  // A closed list rests above the top edge, at a negative y, and opening it slides it down to 0.
  EXPECT_LT(d.root->sortTableView->frame().minY(), 0);
  d.f.harness().tap(d.root->arrowsButton);
  d.f.harness().advance(1);
  EXPECT_EQ(d.root->sortTableView->frame().minY(), 0);
  EXPECT_TRUE(d.root->arrowsButton->isSelected());
  EXPECT_DOUBLE_EQ(d.root->backCtr->alpha(), 0.4);
  EXPECT_TRUE(d.f.shot("merchant-directory-communities.png"));

  auto other = laidOutRow<TypeCell>(*d.root->sortTableView, 0);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->titleLable->text(), "翠湖苑");
  ASSERT_TRUE(d.f.harness().tap(other));
  d.f.harness().advance(1);
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaId.text(), "102");
  EXPECT_EQ(d.root->communtiyId, 102);
  EXPECT_EQ(d.root->communityNameBtn->currentTitle(), "翠湖苑");
  // The first call came from show() and the second from the switch, so the new community is asked
  // for exactly once.
  ASSERT_EQ(d.f.calls(operation::shopsChosen).size(), 2u);
  EXPECT_EQ(d.f.calls(operation::shopsChosen)[1].param("areaId"), "102");
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 3u);
  // The list of the other communities now holds the first one, closed.
  ASSERT_TRUE(d.root->sortTableView);
  EXPECT_LT(d.root->sortTableView->frame().minY(), 0);
  EXPECT_FALSE(d.root->arrowsButton->isSelected());
  EXPECT_DOUBLE_EQ(d.root->backCtr->alpha(), 0);
}

TEST(ShopDirectoryTest, ATapOnTheShadeClosesTheOpenList) {
  Directory d;
  d.show();
  d.f.harness().tap(d.root->communityNameBtn);
  d.f.harness().advance(1);
  ASSERT_EQ(d.root->sortTableView->frame().minY(), 0);
  ASSERT_TRUE(d.root->arrowsButton->isSelected());
  ASSERT_TRUE(d.f.harness().tap(d.root->backCtr));
  d.f.harness().advance(1);
  // There is one other community, so the list is one row of 44 points high and rests at -44 when
  // closed.
  EXPECT_EQ(d.root->sortTableView->frame().minY(), -ShopViewController::kCommunityRowHeight);
  EXPECT_DOUBLE_EQ(d.root->backCtr->alpha(), 0);
  EXPECT_FALSE(d.root->arrowsButton->isSelected());
  // Nothing changed but the list: the same community, no new load.
  EXPECT_EQ(d.root->communtiyId, 101);
  EXPECT_EQ(d.f.calls(operation::shopsChosen).size(), 1u);
  // The hidden shade takes no taps: a merchant row under it opens.
  ASSERT_TRUE(d.f.harness().tap(laidOutRow<HomeViewCell>(*d.page(0).homeTableView(), 0)));
  d.f.harness().advance(1);
  EXPECT_EQ(d.f.stackNames().back(), "ShopInfoViewController");
}

TEST(ShopDirectoryTest, ALongCommunityNameIsCutToAThirdAndRefresNavToEightyPoints) {
  Directory d;
  const std::string longName = "锦绣花园二期东区南苑物业服务中心";
  // The array holds shared objects, so changing the name here changes what the screen reads later;
  // it must happen before show() lays out the title.
  GlobalUtils::getInstance().getAreaGroupArray().front()->areaName = platform::Value(longName);
  d.show();
  const double third = platform::DeviceProfile::current().width / 3;
  EXPECT_EQ(d.root->communityNameBtn->currentTitle(), longName);
  // The first layout allows a third of the screen: on a device 375 points wide the button would
  // get 125 and the arrow would start at 130, five points further on.
  EXPECT_DOUBLE_EQ(d.root->communityNameBtn->frame().width(), third);
  EXPECT_DOUBLE_EQ(d.root->arrowsButton->frame().minX(), third + 5);
  // refresNav() applies its own limit of 80 to the same name, and the arrow moves along to 80 + 5
  // = 85.
  d.root->refresNav();
  EXPECT_DOUBLE_EQ(d.root->communityNameBtn->frame().width(), 80);
  EXPECT_DOUBLE_EQ(d.root->arrowsButton->frame().minX(), 85);
}

TEST(ShopDirectoryTest, AFullPageLeavesALoadMoreRowAndAShortOneNone) {
  struct Case {
    int merchants;
    int rows;
  };
  for (const Case& c : {Case{10, 11}, Case{9, 9}}) {
    SCOPED_TRACE(c.merchants);
    // A fresh Directory for each case keeps the overridden answer and the loaded rows of one case
    // out of the next.
    Directory d;
    d.f.override(operation::shopsChosen, sim::Answer::ok(merchantPage(c.merchants)));
    d.show();
    EXPECT_EQ(d.rowsOf(0), c.rows);
    // The flag reads the other way round from its name: it is true when the last page was short
    // and nothing is left to load. Ten merchants leave it false, nine set it.
    EXPECT_EQ(d.page(0).isLoadMore, c.merchants < 10);
  }
}

TEST(ShopDirectoryTest, LoadMoreAppendsTheNextPageAndAFailureGivesThePageBack) {
  Directory d;
  int failures = 1;
  d.f.override(operation::shopsChosen, [&failures](const sim::Call& call, sim::State&) {
    // The page number is tested first, so the first page never uses up the failure: the first
    // request for page 2 gets the 500 and the next one succeeds.
    if (call.param("pageNumber") == "2" && failures-- > 0) return sim::Answer::raw(500, "busy");
    return sim::Answer::ok(merchantPage(call.param("pageNumber") == "1" ? 10 : 4, call.param("pageNumber") == "1" ? 1 : 11));
  });
  d.show();
  auto table = d.page(0).homeTableView();
  auto tapLoadMore = [&] {
    // The ten merchants occupy rows 0 to 9, so the load-more row is row 10. It is scrolled into
    // view without animation so that it is laid out before the tap.
    table->scrollToRowAtIndexPath({0, 10}, ui::TableViewScrollPosition::Bottom, false);
    return d.f.harness().tap(laidOutRow<ui::TableViewCell>(*table, 10));
  };
  ASSERT_TRUE(tapLoadMore());
  d.f.harness().advance(1);
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 10u);
  ASSERT_TRUE(tapLoadMore());
  d.f.harness().advance(1);
  auto calls = d.f.calls(operation::shopsChosen);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].param("pageNumber"), "2");
  // The calls are page 1, the failed page 2 and page 2 again. Had the failure kept its number, the
  // third call would ask for page 3 and four merchants would be skipped.
  EXPECT_EQ(calls[2].param("pageNumber"), "2");
  // 10 + 4 = 14: the second page is appended, and since four is less than a full page, loading
  // ends there.
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 14u);
  EXPECT_TRUE(d.page(0).isLoadMore);
}

TEST(ShopDirectoryTest, AFailedFirstPageShowsTheNetworkTextAndATapLoadsPageOne) {
  Directory d;
  int failures = 1;
  d.f.override(operation::shopsChosen, [&failures](const sim::Call&, sim::State&) {
    // The counter starts at one, so the very first request fails whichever page it asks for, and
    // later ones succeed.
    if (failures-- > 0) return sim::Answer::raw(500, "busy");
    return sim::Answer::ok(merchantPage(3));
  });
  d.show();
  auto table = d.page(0).homeTableView();
  EXPECT_EQ(noDataRowText(*table), "网络好像很忙哦, 试试下拉刷新把~");
  auto empty = laidOutRow<NoDataCell>(*table, 0);
  ASSERT_TRUE(empty);
  ASSERT_TRUE(empty->noDataImg.lock()->image());
  EXPECT_EQ(empty->noDataImg.lock()->image()->name(), "err_net.png");
  EXPECT_TRUE(d.f.shot("merchant-directory-network.png"));
  // The row that shows the failure also serves as the retry button, and it starts again from page
  // 1.
  ASSERT_TRUE(d.f.harness().tap(empty));
  d.f.harness().advance(1);
  auto calls = d.f.calls(operation::shopsChosen);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].param("pageNumber"), "1");
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 3u);
}

TEST(ShopDirectoryTest, AnIndexSelectsItsCategoryOnceOnTheNextAppearance) {
  Directory d;
  GlobalUtils::getInstance().saveShopTypeArray({shopType(1, "水果店"), shopType(2, "餐饮美食")});
  d.root = std::make_shared<ShopViewController>();
  // Set before the screen is shown, because the value is read as it appears.
  d.root->setIndex(2);
  d.f.showStack(d.root);
  d.f.harness().advance(1);
  EXPECT_EQ(d.pages().mCurrentPage, 2);
  // Going back to 0 makes the selection a one-time request; otherwise the return from the detail
  // below would jump to page 2 again.
  EXPECT_EQ(d.root->index, 0);
  ASSERT_TRUE(d.f.harness().tap("水果店"));
  d.f.harness().advance(1);
  // Back from a merchant's detail, the category shown stays.
  ASSERT_TRUE(d.f.harness().tap(laidOutRow<HomeViewCell>(*d.page(1).homeTableView(), 0)));
  d.f.harness().advance(1);
  ASSERT_EQ(d.f.stackNames().back(), "ShopInfoViewController");
  // Popping the detail makes the directory appear a second time, which is the moment a leftover
  // index would take effect.
  d.f.stack()->popViewController(false);
  d.f.harness().advance(1);
  EXPECT_EQ(d.pages().mCurrentPage, 1);
}

TEST(ShopDirectoryTest, ARowShowsItsTypesPlaceholderAndLoadsItsPictureFromTheApiBase) {
  struct Case {
    platform::DeviceProfile device;
    const char* placeholder;
  };
  for (const Case& c : {Case{platform::DeviceProfile::phone375x667(), "shop_3@2x.png"},
                        Case{platform::DeviceProfile::phone414x736(), "shop_3@3x.png"}}) {
    SCOPED_TRACE(c.placeholder);
    // The device profile is passed to the fixture at construction, so this test builds its own
    // instead of using Directory, which takes no device.
    sim::ScreenFixture f(c.device);
    f.useAssetImages();
    f.loginDemoMember();
    f.override(operation::shopsChosen, [](const sim::Call&, sim::State&) {
      Json page = merchantPage(2);
      // Both rows get type 3, which selects the shop_3 placeholder; the device then decides
      // between the @2x and @3x picture. Only the second row gets an image path.
      for (Json& shop : page) shop["typeId"] = "3";
      page[1]["image"] = "/upload/shop/702.png";
      return sim::Answer::ok(page);
    });
    auto root = std::make_shared<ShopViewController>();
    f.showStack(root);
    f.harness().advance(1);
    auto table = root->mHomeView->mScrollPageView->contentItems[0]->homeTableView();
    auto plain = laidOutRow<HomeViewCell>(*table, 0);
    auto pictured = laidOutRow<HomeViewCell>(*table, 1);
    ASSERT_TRUE(plain && pictured);
    ASSERT_TRUE(plain->headerImageView.lock()->image());
    EXPECT_EQ(plain->headerImageView.lock()->image()->name(), c.placeholder);
    // The picture comes from the API base; its type's placeholder shows meanwhile.
    const auto& asked = f.harness().imageFetcher().requested();
    EXPECT_NE(std::find(asked.begin(), asked.end(), platform::Config::current().apiBase + "/upload/shop/702.png"),
              asked.end());
    ASSERT_TRUE(pictured->headerImageView.lock()->image());
    EXPECT_EQ(pictured->headerImageView.lock()->image()->name(), c.placeholder);
  }
}

TEST(ShopDirectoryTest, TheCallSheetListsEveryNumberAndDialsTheChosenOne) {
  Directory d;
  d.show();
  auto row = laidOutRow<HomeViewCell>(*d.page(0).homeTableView(), 0);
  ASSERT_TRUE(row);
  ASSERT_TRUE(d.f.harness().tap(row->callButton.lock()));
  d.f.harness().advance(1);
  // The row does not present the sheet itself; the directory screen does, so the sheet is found
  // through root.
  auto sheet = std::dynamic_pointer_cast<ui::AlertController>(d.root->presentedViewController());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title(), "拨打电话");
  std::vector<std::string> titles;
  for (const auto& action : sheet->actions()) titles.push_back(action->title());
  // Three numbers and the cancel entry: the row's telephone text, which holds two numbers
  // separated by a comma, is split into one entry each.
  EXPECT_EQ(titles, (std::vector<std::string>{"021-1234567", "021-7654321", "13800138001", "取消"}));
  EXPECT_TRUE(d.f.shot("merchant-call-sheet.png"));
  ASSERT_TRUE(d.f.harness().pickAlertAction("021-7654321"));
  d.f.harness().advance(1);
  EXPECT_EQ(d.f.kits().urlOpener->opened(), std::vector<std::string>{"tel:021-7654321"});
  // Dialling also reports the call once, with the merchant's id and the member's.
  auto reports = d.f.calls(operation::shopCallReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].param("shopId"), "5001");
  EXPECT_FALSE(reports[0].param("memberId").empty());
}

TEST(ShopDirectoryTest, OnlyDiallingCharactersReachTheDialler) {
  Directory d;
  d.f.override(operation::shopsChosen, [](const sim::Call&, sim::State&) {
    Json page = merchantPage(1);
    page[0]["telephone"] = "021-1234567#*21#";
    return sim::Answer::ok(page);
  });
  d.show();
  auto row = laidOutRow<HomeViewCell>(*d.page(0).homeTableView(), 0);
  ASSERT_TRUE(d.f.harness().tap(row->callButton.lock()));
  d.f.harness().advance(1);
  // The sheet shows the number as the server gave it; the filtering happens only when the number
  // is dialled.
  ASSERT_TRUE(d.f.harness().pickAlertAction("021-1234567#*21#"));
  d.f.harness().advance(1);
  // Digits and the hyphen stay while # and * are dropped, so 021-1234567#*21# becomes
  // 021-123456721.
  EXPECT_EQ(d.f.kits().urlOpener->opened(), std::vector<std::string>{"tel:021-123456721"});
}

TEST(ShopDirectoryTest, BeforeSystemEightTheOlderSheetDialsTheChosenNumber) {
  platform::DeviceProfile older = platform::DeviceProfile::phone375x667();
  // The version has to be in the profile before the fixture is built, since it decides which kind
  // of sheet a tap on the call button opens.
  older.systemVersion = "7.1";
  sim::ScreenFixture f(older);
  f.loginDemoMember();
  auto root = std::make_shared<ShopViewController>();
  f.showStack(root);
  f.harness().advance(1);
  auto row = laidOutRow<HomeViewCell>(*root->mHomeView->mScrollPageView->contentItems[0]->homeTableView(), 0);
  ASSERT_TRUE(row);
  ASSERT_TRUE(f.harness().tap(row->callButton.lock()));
  f.harness().advance(1);
  EXPECT_FALSE(root->presentedViewController());
  // The older sheet is not a presented controller; it is reached through the row's caller.
  auto sheet = row->caller()->olderSheet;
  ASSERT_TRUE(sheet && sheet->isVisible());
  ASSERT_EQ(sheet->numberOfButtons(), 4);
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "021-7654321");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");
  // Buttons count from 0 in the order of the numbers, so 2 is the third number, with cancel after
  // it.
  sheet->clickButton(2);
  f.harness().advance(1);
  EXPECT_EQ(f.kits().urlOpener->opened(), std::vector<std::string>{"tel:13800138001"});
  EXPECT_EQ(f.calls(operation::shopCallReport).size(), 1u);
}

TEST(ShopDirectoryTest, APageCanCarryThePictureCarouselAsItsHeader) {
  Directory d;
  d.show();
  auto table = d.page(0).homeTableView();
  d.pages().addLoopScrollowView(d.page(0));
  auto carousel = std::dynamic_pointer_cast<ui::CarouselView>(table->tableHeaderView());
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->items().size(), 1u);
  // Filling the header replaces its single starting item with six and leaves the ten merchants of
  // the page as they were.
  d.pages().changeHeaderContentWithCustomTable(d.page(0));
  EXPECT_EQ(carousel->items().size(), 6u);
  EXPECT_EQ(d.pages().shopsOf(d.page(0)).size(), 10u);
}

}  // namespace
}  // namespace nuvrel
