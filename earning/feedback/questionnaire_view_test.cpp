/*
 * Drives the feedback pages on a hosted screen against simulated replies and checks layout,
 * requests, rows and notifications. Each test shows the host through open, which signs a member
 * in, builds the pages and gives their first loads time to finish. A reply meant for the first
 * load is therefore overridden before open, and one for a later load after it. Time moves only by
 * advance or the harness's own gestures, and the recorded page numbers of a type tell a first
 * load, a reload and a next page apart.
 */
#include "earning/feedback/questionnaire_view.h"

#include "core/session/global_utils.h"
#include "core/ui/controllers/base_view_controller.h"
#include "earning/feedback/no_questionnaire_cell.h"
#include "earning/feedback/questionnaire_cell.h"
#include "platform/ui/views/touch_driver.h"
#include "sim/demo_picture.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nuvrel {
namespace feedback_screens {
// Nothing in the client hosts the feedback pages yet; a plain screen does here.
class FeedbackHost : public BaseViewController {
 public:
  // Must be filled before the screen is shown, because viewDidLoad hands the types to the pages
  // once.
  std::vector<QuestionnaireType> types;
  std::shared_ptr<QuestionnaireView> pages;
  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    setTitle("问卷调查");
    pages = std::make_shared<QuestionnaireView>(view()->bounds());
    // Set ahead of commInit, which reads the types to build the menu items and the pages; types
    // added later would get neither.
    pages->typeArray = types;
    view()->addSubview(pages);
    pages->commInit();
  }
};
}  // namespace feedback_screens

namespace {

using platform::Json;

// One questionnaire as the server lists it. The id is derived from the name, so "问卷" becomes
// "Q-问卷", and an empty icon stands for a row without a picture.
Json feedEntry(const std::string& name, const std::string& icon = "") {
  return {{"dataName", name},
          {"dataScore", "20云币"},
          {"questionnaireId", "Q-" + name},
          {"questionnaireUrl", "/questionnaire/1.html"},
          {"prizeIconUrl", icon}};
}

class QuestionnaireViewTest : public sim::ScreenTest {
 protected:
  // The types go into the host before showStack, and the second that passes afterwards lets each
  // page's first request be answered, so tests start with loaded rows.
  void open(std::vector<QuestionnaireType> types = {{"生活调查", "1"}, {"服务评价", "2"}, {"活动反馈", "3"}}) {
    f.loginDemoMember();
    host = std::make_shared<feedback_screens::FeedbackHost>();
    host->types = std::move(types);
    f.showStack(host);
    h().advance(1);
  }
  // These shortcuts work only after open, since the host and its child views do not exist earlier.
  // A page index out of range throws from at() instead of reading past the pages.
  QuestionnaireView& view() { return *host->pages; }
  QuestionnaireScrollPageView& pages() { return *view().mScrollPageView; }
  QuestionnaireTableView& page(int i) { return *pages().contentItems.at(static_cast<size_t>(i)); }
  ui::TableView& table(int i) { return *page(i).homeTableView(); }
  template <class Cell>
  std::shared_ptr<Cell> row(int pageIndex, int index) {
    return laidOutRow<Cell>(table(pageIndex), index);
  }
  // The "pageNumber" of each 909 call for a type, in order.
  std::vector<std::string> askedPages(const std::string& typeId) {
    // Calls for other types are skipped, so the pages' interleaved first loads do not disturb the
    // order. A result of "1", "1" means a first load and one reload; "1", "2" means a first load
    // and a pull up.
    std::vector<std::string> pages;
    for (auto& call : f.calls(operation::feedbackList))
      if (call.param("typeId") == typeId) pages.push_back(call.param("pageNumber"));
    return pages;
  }

  std::shared_ptr<feedback_screens::FeedbackHost> host;
};

TEST_F(QuestionnaireViewTest, ThreeTypesShareTheWidthAndEachPageAsksItsOwnType) {
  open();
  ASSERT_EQ(view().mMenuHriZontal->mButtonArray.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Three buttons share 375 points: 375 / 3 = 125, so they start at 0, 125 and 250. The pages
    // keep the full width and start at 0, 375 and 750.
    EXPECT_EQ(view().mMenuHriZontal->mButtonArray[static_cast<size_t>(i)]->frame(), (ui::Rect{125.0 * i, 0, 125, 40}));
    EXPECT_EQ(page(i).frame(), (ui::Rect{375.0 * i, 0, 375, pages().bounds().height()}));
  }
  EXPECT_EQ(view().mMenuHriZontal->frame(), (ui::Rect{0, 0, view().bounds().width(), 40}));
  EXPECT_EQ(pages().frame(), (ui::Rect{0, 40, view().bounds().width(), view().bounds().height() - 40}));
  // Three pages of 375 points make 1125, which lets the scroll view reach the last page.
  EXPECT_EQ(pages().scrollView->contentSize().width, 1125);
  EXPECT_EQ(page(2).shopTypeId, "3");
  EXPECT_TRUE(view().mMenuHriZontal->mButtonArray[0]->isSelected());

  // Every page loads its first page once it is made.
  auto calls = f.calls(operation::feedbackList);
  // Three calls and not four: choosing the first type in commInit asks nothing more for a page
  // whose first refresh has already been started.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "POST");
  // The feedback area is plain HTTP.
  int feedbackRequests = 0;
  // The scheme is checked on the transport's requests, as they carry the full address. They are
  // counted too, because a filter that matched nothing would let the loop pass without checking
  // anything.
  for (const auto& request : h().transport().requests()) {
    if (request.url.find("/manage/feedback?apiVersion=5") == std::string::npos) continue;
    ++feedbackRequests;
    // rfind with start position 0 can match only at the beginning, so the result 0 means that the
    // address starts with the scheme.
    EXPECT_EQ(request.url.rfind("http://", 0), 0u) << request.url;
  }
  EXPECT_EQ(feedbackRequests, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[static_cast<size_t>(i)].param("typeId"), std::to_string(i + 1));
    EXPECT_EQ(calls[static_cast<size_t>(i)].param("pageSize"), "10");
    EXPECT_EQ(calls[static_cast<size_t>(i)].param("pageNumber"), "1");
    EXPECT_EQ(calls[static_cast<size_t>(i)].param("memberId"), "7");
  }
  EXPECT_EQ(page(0).tableInfoArray.size(), 10u);
  EXPECT_EQ(page(1).tableInfoArray.size(), 4u);
  EXPECT_EQ(page(0).hasActAlertStr, "去摇一摇，赢取更多好礼");
  EXPECT_TRUE(f.shows("快递柜使用体验调查（第1期）"));
  // Pictures arrive only when the test delivers them, so the three prize pictures are handed over
  // before the screenshot is taken.
  for (int n = 1; n <= 3; ++n) {
    const std::string path = "/upload/feedback/prize" + std::to_string(n) + ".png";
    EXPECT_TRUE(h().imageFetcher().deliver(GlobalUtils::addBaseUrl(path), sim::demoPicturePng(path)));
  }
  h().advance(0.1);
  EXPECT_TRUE(f.shot("feedback-pages.png"));
}

TEST_F(QuestionnaireViewTest, ChoosingATypeMovesThePagesAndReloadsItsPageAndADragMarksTheMenu) {
  open();
  ASSERT_TRUE(h().tap("服务评价"));
  h().advance(1);
  EXPECT_EQ(view().pageIndex, 1);
  EXPECT_EQ(pages().scrollView->contentOffset().x, 375);
  EXPECT_EQ(pages().mCurrentPage, 1);
  EXPECT_TRUE(view().mMenuHriZontal->mButtonArray[1]->isSelected());
  // The first "1" is the load on building, the second the reload caused by the menu tap. It is a
  // refresh, so page 1 is asked again and not page 2.
  EXPECT_EQ(askedPages("2"), (std::vector<std::string>{"1", "1"}));

  // A drag over to the third page marks it in the menu and reloads it.
  h().drag(pages(), -250, 0);
  h().advance(1);
  EXPECT_EQ(pages().mCurrentPage, 2);
  EXPECT_TRUE(view().mMenuHriZontal->mButtonArray[2]->isSelected());
  EXPECT_FALSE(view().mMenuHriZontal->mButtonArray[1]->isSelected());
  EXPECT_EQ(askedPages("3"), (std::vector<std::string>{"1", "1"}));
  // After the drag the two numbers differ on purpose: the page in sight is 2, while the menu's
  // last choice is still 1.
  EXPECT_EQ(view().pageIndex, 1);  // only the menu sets it

  // Goes by pageIndex and not by the page in sight, so the pages move back from offset 750 to 1 x
  // 375 = 375 and the menu mark follows.
  view().loadNewTableData();
  h().advance(1);
  EXPECT_EQ(pages().scrollView->contentOffset().x, 375);
  EXPECT_TRUE(view().mMenuHriZontal->mButtonArray[1]->isSelected());
}

TEST_F(QuestionnaireViewTest, RowsShowTheRewardInRedAndTheTitleAndPictureAtTheirWidths) {
  const std::string longName(40, 'W');  // 40 x 8.5 points: far wider than 375 - 130
  // Set before open, because the page sends its first request as soon as it is made. The two
  // entries differ in both picture and title length, so one load covers both row layouts.
  f.override(operation::feedbackList, [&](const sim::Call&, sim::State&) {
    return sim::Answer::ok(Json{{"dateList", Json::array({feedEntry("问卷", "/upload/feedback/prize1.png"),
                                                          feedEntry(longName)})},
                                {"goToShakeMsg", ""},
                                {"alertMsg", ""}});
  });
  open({{"生活调查", "1"}});
  auto pictured = row<QuestionnaireCell>(0, 0);
  auto plain = row<QuestionnaireCell>(0, 1);
  ASSERT_TRUE(pictured && plain);
  EXPECT_EQ(pictured->scoreLabel.lock()->text(), "20云币");
  EXPECT_EQ(pictured->scoreLabel.lock()->textColor(), ui::Color::red());
  // Two characters at 17 points and 5 more give 39, well below the limit of 245, so the title
  // keeps its own width.
  EXPECT_EQ(pictured->titleWidthConstraint->constant(), 2 * 17 + 5);
  EXPECT_EQ(pictured->imgWidthConstraint->constant(), 40);
  // The left margin of 15, the picture's 40 and the gap of 5 put the title at 60.
  EXPECT_EQ(pictured->infoTitle.lock()->frame().x(), 15 + 40 + 5);
  const auto& requested = h().imageFetcher().requested();
  EXPECT_NE(std::find(requested.begin(), requested.end(), GlobalUtils::addBaseUrl("/upload/feedback/prize1.png")),
            requested.end());
  EXPECT_EQ(plain->infoTitle.lock()->text(), longName);
  // The name would need 340 points, so its width is held at 375 - 130 = 245.
  EXPECT_EQ(plain->titleWidthConstraint->constant(), 375 - 130);
  EXPECT_EQ(plain->imgWidthConstraint->constant(), 0);
  // Without a picture its gap must collapse as well as its width; otherwise the title would start
  // at 20 and not at the margin of 15.
  EXPECT_EQ(plain->imgGapConstraint->constant(), 0);
  EXPECT_EQ(plain->infoTitle.lock()->frame().x(), 15);
  EXPECT_EQ(table(0).rectForRowAtIndexPath({0, 0}).height(), QuestionnaireCell::kRowHeight);
}

TEST_F(QuestionnaireViewTest, AnEmptyPageShowsTheNoQuestionnaireRowFillingItsHiddenButtonPostsGoPrizePage) {
  open();
  ASSERT_TRUE(h().tap("活动反馈"));
  h().advance(1);
  EXPECT_TRUE(page(2).tableInfoArray.empty());
  auto empty = row<NoQuestionnaireCell>(2, 0);
  ASSERT_TRUE(empty);
  // The list counts max(1, 0) = 1 row for an empty page, so the owner is still asked for a cell
  // although tableInfoArray has no entry 0.
  EXPECT_EQ(table(2).numberOfRowsInSection(0), 1);
  EXPECT_EQ(table(2).rectForRowAtIndexPath({0, 0}).height(), page(2).bounds().height());
  EXPECT_EQ(empty->notHasActAlertStr, "暂时没有可参与的问卷，请稍后再来");
  EXPECT_EQ(empty->hasActAlertStr, "去摇一摇，赢取更多好礼");
  EXPECT_EQ(empty->alertMsgLabel.lock()->text(), NoQuestionnaireCell::kMessage);  // the texts are kept, not shown
  auto button = empty->goPrizePageBtn.lock();
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(button->titleForState(ui::kControlStateNormal), "立即去领");
  EXPECT_EQ(button->currentAttributedTitle()->attributesAt(0).underlineStyle, ui::kLineStyleSingle);
  // A hidden button cannot be reached by a tap on the screen, so the action is sent to it
  // directly.
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(h().posted("goPrizePage").size(), 1u);
  EXPECT_TRUE(f.shot("feedback-empty-page.png"));

  // Tapping the empty row posts nothing.
  ASSERT_TRUE(h().tap(empty));
  // Row 0 exists here without a questionnaire behind it, so the tap handler must not take an entry
  // from the empty array.
  EXPECT_TRUE(h().posted("goQuestionPage").empty());
}

TEST_F(QuestionnaireViewTest, PullUpAppendsTheNextPageAndAFailedOneAsksTheSamePageAgain) {
  open({{"生活调查", "1"}});
  pullUp(table(0));
  EXPECT_EQ(askedPages("1"), (std::vector<std::string>{"1", "2"}));
  // The first page brought 10 rows and the second brings 2 more, appended after them.
  EXPECT_EQ(page(0).tableInfoArray.size(), 12u);
  EXPECT_EQ(page(0).pageIndex, 2);

  // No reply: the page number goes back, the rows stay.
  f.override(operation::feedbackList, sim::Answer::none());
  pullUp(table(0));
  // Waits long enough for the unanswered request to be given up; only then is the page number back
  // from 3 to 2.
  h().advance(11);
  EXPECT_EQ(page(0).pageIndex, 2);
  EXPECT_EQ(page(0).tableInfoArray.size(), 12u);
  // A refusal: the page number goes back too.
  f.override(operation::feedbackList, sim::Answer::refuse("稍后再试"));
  pullUp(table(0));
  EXPECT_EQ(page(0).pageIndex, 2);
  EXPECT_EQ(page(0).tableInfoArray.size(), 12u);
  // Both failed pulls ask for page 3. Had the first failure left the number at 3, the second pull
  // would have asked for page 4 and skipped a page.
  EXPECT_EQ(askedPages("1"), (std::vector<std::string>{"1", "2", "3", "3"}));
}

TEST_F(QuestionnaireViewTest, RefreshRepliesEmptyOrKeepTheListByTheirKind) {
  // A reply to a refresh, with the row count and page number expected after it. Each case starts
  // from 10 rows on page 1, so 10 means the list was kept and 0 that it was emptied.
  struct Case {
    const char* what;
    sim::Answer answer;
    size_t rows;
    int64_t pageIndex;
  };
  const Case cases[] = {
      {"no reply changes nothing", sim::Answer::none(), 10, 1},
      {"a refusal empties and steps back", sim::Answer::refuse("稍后再试"), 0, 0},
      {"null data empties", sim::Answer::json(Json{{"status", "1"}, {"errorMsg", ""}, {"data", nullptr}}), 0, 1},
      {"no list empties", sim::Answer::ok(Json{{"goToShakeMsg", "a"}, {"alertMsg", "b"}}), 0, 1},
  };
  Json tenRows = Json::array();
  for (int i = 0; i < 10; ++i) tenRows.push_back(feedEntry("问卷" + std::to_string(i)));
  const sim::Answer full = sim::Answer::ok(Json{{"dateList", tenRows}, {"goToShakeMsg", ""}, {"alertMsg", ""}});
  open({{"生活调查", "1"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round first reloads the full page, because the case before may have left the list
    // empty or the page number at 0.
    f.override(operation::feedbackList, full);
    page(0).forceToFreshData();
    h().advance(1);
    ASSERT_EQ(page(0).tableInfoArray.size(), 10u);
    f.override(operation::feedbackList, c.answer);
    page(0).forceToFreshData();
    // The same wait serves all cases; the one without a reply needs it to run into its end.
    h().advance(11);
    EXPECT_EQ(page(0).tableInfoArray.size(), c.rows);
    EXPECT_EQ(page(0).pageIndex, c.pageIndex);
    // The header has to stop after every kind of reply, failures included, or the page would stay
    // in its refreshing state.
    EXPECT_FALSE(page(0).header()->isRefreshing());
  }
}

TEST_F(QuestionnaireViewTest, ATapOnAQuestionnairePostsItAndLeavesTheRowUnselected) {
  open({{"生活调查", "1"}});
  auto second = row<QuestionnaireCell>(0, 1);
  ASSERT_TRUE(second);
  ASSERT_TRUE(h().tap(second));
  auto posted = h().posted("goQuestionPage");
  ASSERT_EQ(posted.size(), 1u);
  // any_cast needs the exact type that was posted, a shared_ptr to FeedInfo, and throws on any
  // other. The next check compares pointers, so the posted object must be the row's own and not an
  // equal copy.
  auto info = std::any_cast<std::shared_ptr<FeedInfo>>(posted[0].object);
  EXPECT_EQ(info, page(0).tableInfoArray[1]);
  EXPECT_EQ(info->questionnaireId.text(), "F1-2");
  EXPECT_FALSE(table(0).indexPathForSelectedRow());
}

TEST_F(QuestionnaireViewTest, NoTypesBuildAnEmptyMenuAndNoPagesAndAskNothing) {
  open({});
  EXPECT_TRUE(view().mMenuHriZontal->mButtonArray.empty());
  EXPECT_TRUE(pages().contentItems.empty());
  EXPECT_EQ(pages().scrollView->contentSize().width, 0);
  // With no types, index 0 is already out of range for the menu and the pages, so each of these
  // calls has to do nothing and send no request.
  view().clickButtonAtIndex(0);
  view().loadNewTableData();
  pages().freshContentTableAtIndex(0);
  h().advance(1);
  EXPECT_TRUE(f.calls(operation::feedbackList).empty());
}

TEST_F(QuestionnaireViewTest, APageTakesThePictureHeaderAndItsLoopingItems) {
  open({{"生活调查", "1"}});
  f.useAssetImages();
  pages().addLoopScrollowView(page(0));
  auto carousel = std::dynamic_pointer_cast<ui::CarouselView>(table(0).tableHeaderView());
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->items().size(), 1u);
  EXPECT_EQ(carousel->items()[0].image, "girl2");
  // The pages class has several bases, so the comparison uses its CarouselViewDelegate part, the
  // pointer type that the carousel holds.
  EXPECT_EQ(carousel->delegate.lock().get(), static_cast<ui::CarouselViewDelegate*>(&pages()));
  pages().changeHeaderContentWithCustomTable(page(0));
  // The same carousel is filled again, from 1 item to 6; the header view is not replaced.
  EXPECT_EQ(carousel->items().size(), 6u);
  EXPECT_EQ(carousel->items()[1].title, "title0");
  h().advance(1);
  EXPECT_TRUE(f.shot("feedback-picture-header.png"));
}

}  // namespace
}  // namespace nuvrel
