/*
 * Drives the screens' request and list layer against a simulated service: guarded callbacks,
 * requests with their indicator and toasts, and paged lists. Tests with a screen set the answer
 * through f.override, start the call, then move time on with h().advance so that the reply
 * arrives. The paging rule tests leave out the service: they ask pageToLoad for a number, build a
 * reply by hand and give both to take. The number passed to take has to be the one pageToLoad
 * returned for that same ask, because failures are settled against it.
 */
#include "core/ui/kit/paged_list.h"
#include "core/ui/kit/request.h"
#include "core/ui/kit/screen_requests.h"
#include "testing/core/table_rows_for_tests.h"
#include "core/model/weak_self.h"

#include "core/model/response_status.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/lists/custom_table_view.h"
#include "core/ui/lists/no_data_cell.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "platform/base/notification_center.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Records what callbacks did to it, so a test can tell one that ran on this object from one that
// was dropped.
class KitScreen : public BaseViewController {
 public:
  std::vector<std::string> successes;
};

class KitTest : public sim::ScreenTest {
 protected:
  // The screen is shown before it is returned, so the indicator and toasts have a view on display
  // to work with.
  std::shared_ptr<KitScreen> open() {
    auto screen = std::make_shared<KitScreen>();
    h().show(screen);
    return screen;
  }
};

TEST_F(KitTest, AGuardedCallbackRunsWhileItsObjectLivesAndNotAfter) {
  auto screen = std::make_shared<KitScreen>();
  int runs = 0;
  // The callback gets the live object as its first argument and the caller's arguments after it.
  // The counter is captured separately, so it can still be read once the screen is gone.
  auto callback = guarded(screen.get(), [&](KitScreen& self, int n) {
    self.successes.push_back(std::to_string(n));
    ++runs;
  });
  callback(4);
  EXPECT_EQ(screen->successes, std::vector<std::string>{"4"});
  // This was the only owner. If the guard held the screen strongly, the next call would still run
  // and the count would be 2.
  screen.reset();
  callback(5);
  EXPECT_EQ(runs, 1);

  // An object no shared_ptr holds yet gives a guard that never runs.
  KitScreen loose;
  guarded(&loose, [&](KitScreen&) { ++runs; })();
  EXPECT_EQ(runs, 1);
}

// Offers one method that takes the notification and one that takes nothing, the two shapes
// memberAction has to fit.
class KitObserver : public KitScreen {
 public:
  void heard(const platform::Notification& notification) { successes.push_back(notification.name); }
  void tapped() { successes.push_back("tapped"); }
};

TEST_F(KitTest, MemberActionsHandOnTheirArgumentsAndStopWithTheirObject) {
  auto screen = std::make_shared<KitObserver>();
  // The token is held until the test ends, longer than the screen lives, so the second post comes
  // while the observation is still held.
  auto token = platform::NotificationCenter::defaultCenter().observe("kitHeard",
                                                                     memberAction(screen.get(), &KitObserver::heard));
  auto tap = memberAction(screen.get(), &KitObserver::tapped);
  platform::NotificationCenter::defaultCenter().post("kitHeard");
  tap(42);  // a control's arguments go nowhere for a method without any
  EXPECT_EQ(screen->successes, (std::vector<std::string>{"kitHeard", "tapped"}));
  // The screen as its own type and as a delegate base, without a cast.
  std::shared_ptr<KitObserver> typed = sharedFrom(screen.get());
  std::shared_ptr<ui::ViewController> base = sharedFrom(screen.get());
  EXPECT_EQ(typed, screen);
  EXPECT_EQ(base.get(), screen.get());
  // Both copies own the screen as well, so they have to go before it can expire.
  typed.reset();
  base.reset();

  std::weak_ptr<KitObserver> gone = screen;
  screen.reset();
  // An assertion that stops the test: with the screen still alive, the calls below would prove
  // nothing.
  ASSERT_TRUE(gone.expired());
  platform::NotificationCenter::defaultCenter().post("kitHeard");
  tap();  // nothing to run on

  // A guard over another object than `this`.
  auto view = std::make_shared<ui::View>();
  int runs = 0;
  // Given a shared_ptr, the guard still must not keep the view alive: after the reset the second
  // call leaves the count at 1.
  auto fade = guarded(view, [&](ui::View& v) {
    v.setAlpha(0.5);
    ++runs;
  });
  fade();
  EXPECT_EQ(view->alpha(), 0.5);
  view.reset();
  fade();
  EXPECT_EQ(runs, 1);
}

// One outcome of a request: the service's answer, the text the caller passes for a missing reply,
// and the toast expected on the screen.
struct KitRequestCase {
  const char* name;
  sim::Answer answer;
  std::optional<std::string> networkText;
  const char* toast;  // empty: none
};

class KitRequestTest : public KitTest, public ::testing::WithParamInterface<KitRequestCase> {};

TEST_P(KitRequestTest, TheIndicatorRunsDuringTheCallAndAFailureToastsInsteadOfTheSuccessPath) {
  // The answer is installed before the request starts, since the call looks for it while it is
  // under way.
  f.override(operation::customerHelp, GetParam().answer);
  auto screen = open();
  request(
      screen.get(), operation::customerHelp, Json::object(),
      [](KitScreen& self, const Reply<>& reply) { self.successes.push_back(reply.data.dump()); },
      GetParam().networkText);
  // Checked before time moves, while the reply is still outstanding: the indicator runs and the
  // view takes no touches.
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
  // Far enough ahead for each of the cases to be settled, including those in which no reply comes.
  h().advance(11);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
  const Json& sent = GetParam().answer.reply;
  // The expectation is derived from the answer itself. The object check comes first, so an answer
  // without a reply is not searched for a status.
  const bool succeeded = sent.is_object() && sent.value("status", "") == "1";
  EXPECT_EQ(screen->successes, succeeded ? std::vector<std::string>{"{\"a\":1}"} : std::vector<std::string>{});
  EXPECT_EQ(lastToast(*screen), GetParam().toast);
}

// A refusal toasts the service's own message even though the caller gave a text; that text is used
// only when no reply comes, and without one nothing is toasted. The last argument names each test
// after its case, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, KitRequestTest,
    ::testing::Values(KitRequestCase{"Success", sim::Answer::ok(Json{{"a", 1}}), "网络忙", ""},
                      KitRequestCase{"Refused", sim::Answer::refuse("服务异常"), "网络忙", "服务异常"},
                      KitRequestCase{"NoReplyWithTheCallersText", sim::Answer::none(), "网络忙", "网络忙"},
                      KitRequestCase{"NoReplyWithoutOne", sim::Answer::none(), std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, AReplyAfterTheScreenIsGoneDoesNothing) {
  // The reply is held back for 2, so the screen can be released while the call is under way;
  // advancing by 3 then passes the moment of the reply.
  f.override(operation::customerHelp, sim::Answer::ok(Json{{"a", 1}}).after(2));
  auto screen = std::make_shared<KitScreen>();
  bool ran = false;
  request(screen.get(), operation::customerHelp, Json::object(), [&](KitScreen&, const Reply<>&) { ran = true; });
  std::weak_ptr<KitScreen> weak = screen;
  screen.reset();
  // Proves that the pending request does not own the screen; if it did, the callback would find it
  // alive and run.
  ASSERT_TRUE(weak.expired());
  h().advance(3);
  EXPECT_FALSE(ran);
  NuvrelIndicator::getInstance()->stopAnimation();  // it was the gone screen's to hide
}

// A plain toolkit screen keeps the kit's request behaviour as a member.
class PlainKitScreen : public ui::ViewController {
 public:
  ScreenRequests& requests() { return requests_; }
  std::vector<std::string> seen;

 private:
  // Bound to the screen that contains it, so the two share one lifetime.
  ScreenRequests requests_{*this};
};

// Runs a refused call twice on a screen without the base class: first through request, which
// toasts the refusal and skips the success path, then through a handler wrapped by indicated,
// which receives the refusal itself.
TEST_F(KitTest, AScreenThatIsNotABaseScreenHoldsTheSameRequestBehaviour) {
  auto screen = std::make_shared<PlainKitScreen>();
  h().show(screen);
  f.override(operation::customerHelp, sim::Answer::refuse("服务异常"));
  request(screen.get(), operation::customerHelp, Json::object(),
          [](PlainKitScreen& self, const Reply<>&) { self.seen.push_back("success"); });
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
  h().advance(1);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
  EXPECT_TRUE(screen->seen.empty());
  // Asserted before back() is called, which must not be used on an empty list.
  ASSERT_EQ(screen->requests().huds().size(), 1u);
  EXPECT_EQ(screen->requests().huds().back()->labelText, "服务异常");
  EXPECT_TRUE(f.shows("服务异常"));

  // A screen that judges every reply itself still loses the indicator.
  DataService::call(operation::customerHelp, Json::object(),
                    screen->requests().indicated<Json>(screen.get(), [](PlainKitScreen& self, const Reply<>& reply) {
                      self.seen.push_back(reply.isSuccessful() ? "success" : "refused " + reply.status.errorMsg);
                    }));
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  h().advance(1);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_EQ(screen->seen, std::vector<std::string>{"refused 服务异常"});
  // Still the one HUD from the first request: a refusal handed to the wrapped handler is not
  // toasted as well.
  EXPECT_EQ(screen->requests().huds().size(), 1u);
}

TEST_F(KitTest, ABaseScreensToastsAndHudsAreItsRequestsHuds) {
  auto screen = open();
  screen->makeToast("一");
  screen->showHUD("二", false);
  ASSERT_EQ(screen->hudArrs().size(), 2u);
  // Addresses are compared, not contents: both accessors must return the same list, so an entry
  // added through one is seen through the other.
  EXPECT_EQ(&screen->hudArrs(), &screen->requests().huds());
  EXPECT_EQ(lastToast(*screen), "二");
}

// The paging over the older list view, with plain rows.
struct KitRow {
  std::string name;
};

// Serves the rows to the older list view. It keeps a reference to the list's own vector, so later
// pages show without being copied, and that vector has to stay the same object for as long as this
// source is used.
class KitRowSource : public CustomTableViewDataSource, public CustomTableViewDelegate {
 public:
  explicit KitRowSource(const std::vector<KitRow>& rows) : rows_(rows) {}
  int numberOfRowsInTableView(ui::TableView&, int, CustomTableView&) override { return static_cast<int>(rows_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView&, ui::IndexPath, CustomTableView&) override {
    return std::make_shared<ui::TableViewCell>();
  }
  float heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, CustomTableView&) override { return 100; }

 private:
  const std::vector<KitRow>& rows_;
};

class KitPagedListTest : public KitTest {
 protected:
  // The source can be built before anything is loaded because it refers to the rows instead of
  // copying them. The list is attached without a cell maker, so the view keeps asking this source
  // for its cells.
  void SetUp() override {
    screen = open();
    view = std::make_shared<CustomTableView>(ui::Rect{0, 0, 375, 600});
    source = std::make_shared<KitRowSource>(pages.rows());
    view->dataSource = source;
    view->delegate = source;
    screen->view()->addSubview(view);
    pages.attach(view);
  }
  // Starts one load and moves time on until it is settled, so callers can check the page number
  // and rows straight away.
  void load(bool isRefresh) {
    pages.load(
        screen.get(), operation::messageList, [](int page) { return Json{{"pageNumber", std::to_string(page)}}; },
        isRefresh, [](const Json& row) { return KitRow{row.value("name", "")}; }, nullptr);
    h().advance(11);
  }
  // Builds rows numbered from first: rows(4, 2) gives r4 and r5.
  static Json rows(int first, int count) {
    Json data = Json::array();
    for (int i = 0; i < count; ++i) data.push_back({{"name", "r" + std::to_string(first + i)}});
    return data;
  }
  // Taken from the calls the simulated service received, so it shows what was really sent and not
  // what the list believes.
  std::vector<std::string> askedPages() {
    std::vector<std::string> asked;
    for (auto& call : f.calls(operation::messageList)) asked.push_back(call.param("pageNumber"));
    return asked;
  }

  std::shared_ptr<KitScreen> screen;
  std::shared_ptr<CustomTableView> view;
  // A page of 3 rows is a full one. The first text is shown for an empty list, the second when no
  // reply came.
  PagedList<KitRow, CustomTableView> pages{3, {"空空如也", "网络忙", ""}};
  std::shared_ptr<KitRowSource> source;
};

TEST_F(KitPagedListTest, AFailedNextPageGivesItsNumberBackAndIsAskedAgain) {
  bool fail = false;
  // The flag is captured by reference, so this one answer can fail and recover between loads
  // without being replaced.
  f.override(operation::messageList, [&](const sim::Call& call, sim::State&) {
    if (fail) return sim::Answer::none();
    int page = std::stoi(call.param("pageNumber"));
    return sim::Answer::ok(page == 1 ? rows(1, 3) : rows(4, 2));
  });
  load(true);
  EXPECT_EQ(pages.pageIndex(), 1);
  EXPECT_EQ(pages.rows().size(), 3u);
  EXPECT_FALSE(view->isLoadMore);  // a full page: there may be more

  fail = true;
  // Page 2 is asked and lost, so the number goes back from 2 to 1. Were it kept, the next load
  // would ask for page 3 and the rows of page 2 would never arrive.
  load(false);
  EXPECT_EQ(pages.pageIndex(), 1);
  EXPECT_EQ(pages.rows().size(), 3u);

  fail = false;
  load(false);
  EXPECT_EQ(askedPages(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(pages.pageIndex(), 2);
  ASSERT_EQ(pages.rows().size(), 5u);
  EXPECT_EQ(pages.rowAt(4)->name, "r5");
  // An index past the last row gives a null pointer, so callers have to check before using the
  // row.
  EXPECT_EQ(pages.rowAt(5), nullptr);
  EXPECT_TRUE(view->isLoadMore);  // a short page ends the paging

  // A refresh starts again from page 1 and replaces the rows.
  load(true);
  EXPECT_EQ(pages.pageIndex(), 1);
  EXPECT_EQ(pages.rows().size(), 3u);
}

TEST_F(KitPagedListTest, AnEmptyListShowsTheScreensTextsInTheNoDataRow) {
  struct Case {
    sim::Answer answer;
    const char* text;
    int pageIndex;
  };
  // An empty answer counts as page 1, while a lost or refused refresh gives its number back and
  // leaves 0. A refusal shows the text for an empty list in the row, not the service's message.
  // Each round is a refresh, so it starts again at page 1 whatever the last round left.
  for (const Case& c : {Case{sim::Answer::none(), "网络忙", 0}, Case{sim::Answer::ok(Json::array()), "空空如也", 1},
                        Case{sim::Answer::refuse("服务异常"), "空空如也", 0}}) {
    f.override(operation::messageList, c.answer);
    load(true);
    h().window()->layoutIfNeeded();
    auto& table = *view->homeTableView();
    // The source reports no rows here, so the single row is the one that carries the text.
    ASSERT_EQ(table.numberOfRowsInSection(0), 1) << c.text;
    auto cell = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell) << c.text;
    EXPECT_EQ(cell->messageLabel.lock()->text(), c.text);
    EXPECT_EQ(pages.pageIndex(), c.pageIndex) << c.text;
  }
}

// Replies made by hand for the paging rules.
Reply<> pageReply(int rows) {
  Reply<> reply;
  reply.answered = true;
  // Status "1" is the value that counts as success, so even a page with 0 rows is a successful
  // answer and not a refusal.
  reply.status.status = "1";
  reply.status.errorMsg.clear();
  reply.data = Json::array();
  for (int i = 0; i < rows; ++i) reply.data.push_back({{"name", "r" + std::to_string(i)}});
  return reply;
}
// Answered, but with the status left at its default, which does not count as success.
Reply<> refusedReply() {
  Reply<> reply;
  reply.answered = true;
  reply.status.errorMsg = "服务异常";
  return reply;
}
// Nothing is set, so answered stays false: no reply came at all.
Reply<> lostReply() { return Reply<>{}; }

KitRow kitRow(const Json& row) { return KitRow{row.value("name", "")}; }

TEST(PagedListRulesTest, ThePageNumberMovesByTheListsRule) {
  using Advance = PagingRules::Advance;
  // Each step: refresh or next page, the answer (rows, -1 refused, -2 lost),
  // then the page asked and the last page loaded after it.
  struct Step {
    bool refresh;
    int answer;
    int asked;
    int loaded;
  };
  struct Case {
    const char* name;
    Advance advance;
    std::vector<Step> steps;
  };
  // The rules differ in what an empty page does. Counted when asked, an empty page 2 still moves
  // the number to 2. With NextPageWithRows an empty first page counts as 1, but an empty page 2
  // leaves 1, so 2 is asked again. With WithRows even an empty first page leaves 0, and the next
  // ask is for page 1. A refused refresh falls back to 0 under the first and last rules and stays
  // at 1 under the middle one.
  const Case cases[] = {
      {"counted when asked, given back on failure",
       Advance::WhenAsked,
       {{true, 3, 1, 1}, {false, -2, 2, 1}, {false, -1, 2, 1}, {false, 0, 2, 2}, {false, 3, 3, 3}, {true, -1, 1, 0}}},
      {"a next page counts only with rows",
       Advance::NextPageWithRows,
       {{true, 0, 1, 1}, {false, 0, 2, 1}, {false, 3, 2, 2}, {false, -2, 3, 2}, {true, -1, 1, 1}}},
      {"every page counts only with rows",
       Advance::WithRows,
       {{true, 0, 1, 0}, {false, 0, 1, 0}, {false, 3, 1, 1}, {false, -1, 2, 1}, {true, 3, 1, 1}, {true, -1, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagingRules rules;
    rules.advance = c.advance;
    // One list serves all the steps of a case, because each step starts from the page the last one
    // left; the next case gets a new list.
    PagedList<KitRow, CustomTableView> pages{3, {"空", "网络忙", ""}, rules};
    int n = 0;
    for (const Step& step : c.steps) {
      // Puts the step's number into the failure message, since the steps have no names of their
      // own.
      SCOPED_TRACE(++n);
      // Called exactly once for each step: asking can itself move the page number, so a second
      // call would count a page twice.
      const int page = pages.pageToLoad(step.refresh);
      EXPECT_EQ(page, step.asked);
      const Reply<> reply = step.answer == -2   ? lostReply()
                            : step.answer == -1 ? refusedReply()
                                                : pageReply(step.answer);
      pages.take(reply, page, step.refresh, kitRow);
      EXPECT_EQ(pages.pageIndex(), step.loaded);
    }
  }
}

TEST(PagedListRulesTest, ALatePageFailureGivesBackOnlyItsOwnNumber) {
  PagedList<KitRow, CustomTableView> pages{3, {"空", "网络忙", ""}};
  // pageToLoad is evaluated as an argument, so the page is asked for before take runs, as with a
  // real load.
  pages.take(pageReply(3), pages.pageToLoad(true), true, kitRow);
  const int next = pages.pageToLoad(false);  // 2, still on its way
  pages.take(pageReply(3), pages.pageToLoad(true), true, kitRow);
  // The refresh has already put the list back at page 1 when the failure of page 2 comes in.
  // Taking one off regardless would leave 0, and the next ask would load page 1 again.
  pages.take(lostReply(), next, false, kitRow);
  EXPECT_EQ(pages.pageIndex(), 1);
}

TEST(PagedListRulesTest, ARefusedRefreshKeepsTheRowsAndTheirPageWhenTheListSaysSo) {
  PagingRules rules;
  rules.refusedRefreshKeepsRows = true;
  PagedList<KitRow, CustomTableView> pages{3, {"空", "网络忙", ""}, rules};
  // Two full pages give 3 + 3 = 6 rows at page 2. The refused refresh asks for page 1, yet has to
  // leave both as they were, so that the next ask is for page 3.
  pages.take(pageReply(3), pages.pageToLoad(true), true, kitRow);
  pages.take(pageReply(3), pages.pageToLoad(false), false, kitRow);
  PageOutcome outcome = pages.take(refusedReply(), pages.pageToLoad(true), true, kitRow);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(pages.rows().size(), 6u);
  EXPECT_EQ(pages.pageIndex(), 2);
}

TEST(PagedListRulesTest, ALostPageCanCountAsARefusal) {
  PagingRules rules;
  // Set together with the rule below, so a lost refresh is treated like a refused one and the 3
  // rows stay.
  rules.noReplyIsRefusal = true;
  rules.refusedRefreshKeepsRows = true;
  PagedList<KitRow, CustomTableView> pages{3, {"空", "网络忙", ""}, rules};
  pages.take(pageReply(3), pages.pageToLoad(true), true, kitRow);
  PageOutcome outcome = pages.take(lostReply(), pages.pageToLoad(false), false, kitRow);
  // The outcome keeps the two facts apart: no answer came, and it is still handled as a refusal.
  EXPECT_FALSE(outcome.answered);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(pages.pageIndex(), 1);
  outcome = pages.take(lostReply(), pages.pageToLoad(true), true, kitRow);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(pages.rows().size(), 3u);
  EXPECT_EQ(pages.pageIndex(), 1);
}

// The reply already holds finished rows, so take is called without a row maker.
TEST(PagedListRulesTest, TypedRepliesCarryTheirRows) {
  PagedList<std::shared_ptr<KitRow>, CustomTableView> pages{2, {"空", "网络忙", ""}};
  Reply<std::optional<std::vector<std::shared_ptr<KitRow>>>> reply;
  reply.answered = true;
  reply.status.status = "1";
  reply.status.errorMsg.clear();
  reply.data = std::vector<std::shared_ptr<KitRow>>{std::make_shared<KitRow>(KitRow{"a"})};
  PageOutcome outcome = pages.take(reply, pages.pageToLoad(true), true);
  EXPECT_EQ(outcome.appended, 1);
  ASSERT_EQ(pages.rows().size(), 1u);
  // rowAt returns a pointer to the stored row, which here is itself a shared_ptr, hence the two
  // dereferences.
  EXPECT_EQ((*pages.rowAt(0))->name, "a");
  reply.data.reset();  // a reply without data holds no rows
  outcome = pages.take(reply, pages.pageToLoad(true), true);
  EXPECT_EQ(outcome.appended, 0);
  // The reply still counts as successful, so the refresh replaces the old row with nothing instead
  // of keeping it.
  EXPECT_TRUE(pages.rows().empty());
}

// A list screen that declares no data-source set: the controller answers it.
class KitListScreen : public BaseViewController, public BaseTableViewDelegate {
 public:
  std::shared_ptr<BaseTableView> list;
  PagedList<KitRow> pages{3, {"空空如也", "网络忙", ""}};

  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    list = std::make_shared<BaseTableView>(ui::Rect{0, 0, 375, 600});
    // Given a cell maker, the paged list answers the table's row questions itself, from its own
    // rows.
    pages.attach(list, [](ui::TableView&, ui::IndexPath, const KitRow& row) {
      auto cell = std::make_shared<ui::TableViewCell>();
      cell->textLabel()->setText(row.name);
      return cell;
    });
    // The screen must already be owned by a shared_ptr at this point, which is why the test makes
    // it with make_shared before showing it.
    list->delegate = sharedFrom(this);
    view()->addSubview(list);
  }
  float heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) override { return 44; }
  // Both pulls lead to the one load below and differ only in the flag. The done block is moved on
  // to the paged list and not called here, because the answer is still to come.
  void refreshData(DoneBlock done, BaseTableView&) override { load(true, std::move(done)); }
  void loadData(DoneBlock done, BaseTableView&) override { load(false, std::move(done)); }
  void load(bool isRefresh, DoneBlock done) {
    pages.load(this, operation::messageList, [](int page) { return Json{{"pageNumber", std::to_string(page)}}; },
               isRefresh, kitRow, std::move(done));
  }
};

TEST_F(KitTest, AListWithACellMakerNeedsNoDataSourceOfTheScreen) {
  f.override(operation::messageList, sim::Answer::ok(Json::array({{{"name", "甲"}}, {{"name", "乙"}}})));
  auto screen = std::make_shared<KitListScreen>();
  h().show(screen);
  // Showing the screen loads nothing; this starts the refresh, which comes back to the screen
  // through its delegate methods.
  screen->list->forceToFreshData();
  h().advance(2);
  auto& table = *screen->list->myTableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2);
  EXPECT_TRUE(f.shows("乙"));
  EXPECT_TRUE(screen->list->isLoadMore);  // a short page

  f.override(operation::messageList, sim::Answer::ok(Json::array()));
  // The second refresh replaces the two rows with none, so the row with the text has to take their
  // place.
  screen->list->forceToFreshData();
  h().advance(2);
  EXPECT_EQ(noDataRowText(table), "空空如也");
}

TEST_F(KitTest, APlainTableShowsItsFooterOnlyOverWholePages) {
  auto screen = open();
  auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 600});
  auto footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock({});
  ui::setRefreshFooter(*table, footer);
  screen->view()->addSubview(table);
  PagingRules rules;
  rules.footerOverWholePages = true;
  // With two rows to a page, the footer shows while the row count is a whole number of pages: 2
  // rows show it, and 2 + 1 = 3 hide it.
  PagedList<KitRow, ui::TableView> pages{2, {"没有评论", "网络忙", ""}, rules};
  pages.attach(table, [](ui::TableView&, ui::IndexPath, const KitRow& row) {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText(row.name);
    return cell;
  });

  pages.take(pageReply(2), pages.pageToLoad(true), true, kitRow);
  // This list has no endsPulls rule, so the test reloads the table itself.
  table->reloadData();
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_FALSE(footer->isHidden());
  pages.take(pageReply(1), pages.pageToLoad(false), false, kitRow);
  EXPECT_TRUE(footer->isHidden());

  pages.take(pageReply(0), pages.pageToLoad(true), true, kitRow);
  EXPECT_EQ(noDataRowText(*table), "没有评论");
  // Zero rows would also divide evenly by the page size, but an empty list must not offer a next
  // page.
  EXPECT_TRUE(footer->isHidden());
}

// A list that ends its pulls: the pull that asked stops, a refusal is
// toasted, and the footer shows over whole pages, judged when a next page
// is asked and when a refresh comes; a next page without rows hides it.
TEST_F(KitTest, AListThatEndsItsPullsStopsThePullAndShowsTheFooterOverWholePages) {
  auto screen = open();
  auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 600});
  auto header = ui::RefreshHeader::headerWithRefreshingBlock({});
  auto footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock({});
  ui::setRefreshHeader(*table, header);
  ui::setRefreshFooter(*table, footer);
  screen->view()->addSubview(table);
  // Two rows make a whole page. Refusals are judged by the status rule and leave the rows alone,
  // and the list itself ends the pull and reloads the table.
  PagedList<KitRow, ui::TableView> pages{
      2,
      {"没有评论", "", ""},
      {.refusal = PagingRules::Refusal::StatusRule, .refusedRefreshKeepsRows = true, .endsPulls = true}};
  pages.attach(table, [](ui::TableView&, ui::IndexPath, const KitRow& row) {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText(row.name);
    return cell;
  });
  // The header's own block is empty, so the pull is started by hand and the reply passed in
  // directly; take is then the only thing that can stop it.
  auto refresh = [&](const Reply<>& reply) {
    header->beginRefreshing();
    pages.take(reply, pages.pageToLoad(true), true, kitRow);
    EXPECT_FALSE(header->isRefreshing());
  };
  // The same for the footer. The page is asked for while the footer is already refreshing, as in a
  // real pull, and the ask is also where its visibility is judged.
  auto nextPage = [&](const Reply<>& reply) {
    footer->beginRefreshing();
    pages.take(reply, pages.pageToLoad(false), false, kitRow);
    EXPECT_FALSE(footer->isRefreshing());
  };

  refresh(pageReply(2));
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);  // reloaded
  EXPECT_FALSE(footer->isHidden());
  // At 2 rows the ask leaves the footer showing; the empty reply then hides it although the rows
  // still make a whole page.
  nextPage(pageReply(0));
  EXPECT_TRUE(footer->isHidden());

  refresh(pageReply(2));
  EXPECT_FALSE(footer->isHidden());
  // A short page leaves the footer as its ask found it; the next ask hides it.
  nextPage(pageReply(1));
  // The footer was judged when the list held 2 rows, before this reply brought them to 3, so it is
  // still visible.
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_FALSE(footer->isHidden());
  // Called just for its effect on the footer: 3 rows are not a whole number of pages of 2.
  pages.pageToLoad(false);
  EXPECT_TRUE(footer->isHidden());

  // Shown again by hand, so the last check can tell that a refused refresh leaves the footer
  // alone; judging it by the 3 rows would hide it.
  footer->setHidden(false);
  refresh(refusedReply());
  EXPECT_TRUE(f.shows("服务异常"));
  EXPECT_EQ(pages.rows().size(), 3u);
  EXPECT_FALSE(footer->isHidden());
}

}  // namespace
}  // namespace nuvrel
