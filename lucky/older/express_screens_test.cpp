/*
 * Drives the express query with its company chooser, and the courier company list, against
 * simulated answers. FindExTest logs a demo member in, opens the query and reaches the chooser by
 * tapping the company box. ExpCompanyTest puts the list on a navigation stack of chosen depth,
 * since that depth decides where a tap goes back to. Requests, toasts and handed-back companies
 * are read after the harness clock has moved.
 */
#include "lucky/older/exp_company_view_controlller.h"
#include "lucky/older/find_ex_view_controller.h"
#include "lucky/older/select_com_view_controller.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "testing/core/table_rows_for_tests.h"
#include "core/ui/widgets/addr_style_cell.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

class FindExTest : public sim::ScreenTest {
 protected:
  void open() {
    f.loginDemoMember();
    screen = std::make_shared<FindExViewController>();
    f.showStack(screen);
    h().advance(1);
  }
  // Counts the userAction calls with code "652"; the comparison adds 1 or 0. Calls pile up over a
  // test, so callers compare the counts before and after a tap.
  size_t queryReports() {
    size_t n = 0;
    for (auto& call : f.calls(operation::userAction)) n += call.param("code") == "652";
    return n;
  }
  // Opens the chooser from the company box and waits for its list.
  std::shared_ptr<SelectComViewController> openChooser() {
    h().tap(screen->companyButton);
    h().advance(1);
    // The cast gives null when another screen is on top, which is why the callers check the result
    // first.
    return std::dynamic_pointer_cast<SelectComViewController>(f.stack()->topViewController());
  }

  std::shared_ptr<FindExViewController> screen;
};

TEST_F(FindExTest, TheQueryChecksTheNumberThenTheCompanyThenOnlyReportsTheAction) {
  open();
  EXPECT_EQ(screen->title(), "快递查询");
  EXPECT_EQ(screen->numberField->superview()->frame(), (ui::Rect{30, 60, 375 - 60, 40}));
  EXPECT_EQ(screen->companyField->superview()->frame(), (ui::Rect{30, 130, 375 - 60, 40}));
  EXPECT_EQ(screen->companyButton->superview(), screen->companyField->superview());
  EXPECT_EQ(screen->findButton->frame(), (ui::Rect{30, 200, 375 - 60, 40}));
  // The company field never starts editing.
  EXPECT_FALSE(screen->companyField->becomeFirstResponder());

  struct Case {
    const char* number;
    bool company;
    const char* toast;
    size_t reports;
  };
  // When number and company are both absent the toast asks for the number, which shows that the
  // number is checked first.
  const Case cases[] = {
      {"", false, "请输入快递单号", 0},
      {"   ", false, "请选择快递公司", 0},  // blanks count as a number
      {"", true, "请输入快递单号", 0},
      {"SF1234567", true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("number '") + c.number + "'");
    // Old toasts go first; otherwise the last case, which expects none, would still find the text
    // of an earlier one.
    screen->hudArrs().clear();
    screen->numberField->setText(c.number);
    // A null company takes back the choice left by the case before.
    screen->changeComTo(c.company ? BaseModel::initWithDataDic<ExCompanyModel>(
                                        Json{{"companyCode", "shunfeng"}, {"companyName", "顺丰速运"}})
                                  : nullptr);
    const size_t before = queryReports();
    h().tap(screen->findButton);
    h().advance(1);
    EXPECT_EQ(lastToast(*screen), c.toast);
    EXPECT_EQ(queryReports() - before, c.reports);
    // Even the accepted query opens no screen: the stack still holds the query alone.
    EXPECT_EQ(f.stackNames().size(), 1u);
    h().advance(3);  // the toast goes
  }
}

TEST_F(FindExTest, TheChooserAsksWithoutTheMemberAndMarksTheChosenCompanyOnReopening) {
  open();
  auto chooser = openChooser();
  ASSERT_TRUE(chooser);
  auto calls = f.calls(operation::expressCompanies);
  ASSERT_EQ(calls.size(), 1u);
  // A member is logged in at this point, so the missing memberId is a property of this request and
  // not of the session.
  EXPECT_FALSE(calls[0].params.contains("memberId"));
  EXPECT_EQ(chooser->title(), "选择快递公司");
  ASSERT_GE(chooser->tableView->numberOfRowsInSection(0), 3);

  const std::string chosen = chooser->companies[1]->companyName;
  ASSERT_TRUE(h().tap(laidOutRow<ui::TableViewCell>(*chooser->tableView, 1)));
  h().advance(1);
  EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"FindExViewController"}));
  EXPECT_EQ(screen->companyField->text(), chosen);
  ASSERT_TRUE(screen->currentCompany);

  // This is a newly opened chooser, so the mark on row 1 must come from the company that the query
  // screen keeps.
  chooser = openChooser();
  ASSERT_TRUE(chooser);
  const ui::Color orange = ui::Color::fractions(1, 0.5, 0);
  // The rows on both sides of the chosen one are checked too, so marking more than the choice
  // would fail.
  for (int row = 0; row < 3; ++row) {
    auto cell = laidOutRow<ui::TableViewCell>(*chooser->tableView, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->textColor(), row == 1 ? orange : ui::Color::black()) << row;
  }
}

TEST_F(FindExTest, TheChooserToastsAFailureAndShowsItsEmptyRow) {
  struct Case {
    const char* name;
    sim::Answer answer;
    const char* toast;
  };
  // An empty list is a success and toasts nothing, while all three answers end in the same "暂无信息"
  // row.
  const Case cases[] = {
      {"no reply", sim::Answer::none(), "网络繁忙，请稍后重试"},
      {"refusal", sim::Answer::refuse("暂停服务"), "暂停服务"},
      {"empty list", sim::Answer::ok(Json::array()), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own fixture, so its answer and its screens do not reach the next case.
    sim::ScreenFixture local;
    local.override(operation::expressCompanies, c.answer);
    auto chooser = std::make_shared<SelectComViewController>();
    local.showStack(chooser);
    // 11 seconds are enough for the unanswered request to be given up, as its toast is expected
    // right after.
    local.harness().advance(11);
    EXPECT_EQ(lastToast(*chooser), c.toast);
    EXPECT_EQ(noDataRowText(*chooser->tableView), "暂无信息");
    // The empty row hands nothing back.
    int handed = 0;
    chooser->onChangeTo = [&](const std::shared_ptr<ExCompanyModel>&) { ++handed; };
    // Calls the delegate directly for row 0, which is the row with the empty text and has no
    // company behind it.
    chooser->didSelectRowAtIndexPath(*chooser->tableView, {0, 0});
    EXPECT_EQ(handed, 0);
  }
}

TEST_F(FindExTest, Shots) {
  f.useAssetImages();
  open();
  screen->numberField->setText("SF1234567890");
  EXPECT_TRUE(f.shows("请选择快递公司"));
  EXPECT_TRUE(f.shot("older-express-query.png"));
  auto chooser = openChooser();
  ASSERT_TRUE(chooser);
  h().tap(laidOutRow<ui::TableViewCell>(*chooser->tableView, 2));
  h().advance(1);
  EXPECT_TRUE(f.shows("中通快递"));
  EXPECT_TRUE(f.shot("older-express-query-chosen.png"));
  // Opens the chooser again after a choice, so the picture is taken with a company already chosen.
  openChooser();
  EXPECT_TRUE(f.shows("顺丰速运"));
  EXPECT_TRUE(f.shot("older-express-chooser.png"));
}

class ExpCompanyTest : public sim::ScreenTest {
 protected:
  // Shows the company list on top of `below` screens.
  void open(int below) {
    auto root = std::make_shared<BaseViewController>();
    f.showStack(root);
    // The root counts as the first screen, so the loop adds below - 1 more. open(4) makes four
    // screens, and the list becomes the fifth.
    for (int i = 1; i < below; ++i) f.stack()->pushViewController(std::make_shared<BaseViewController>(), false);
    screen = std::make_shared<ExpCompanyViewControlller>();
    // Set before the push, as the controller asks; the copies in handed let a test count the
    // calls.
    screen->updateAddrBlock = [this](const platform::UserInfo& info) { handed.push_back(info); };
    f.stack()->pushViewController(screen, false);
    f.harness().advance(1);
  }
  std::shared_ptr<AddrStyleCell> row(int index) { return laidOutRow<AddrStyleCell>(*screen->tableView, index); }

  std::shared_ptr<ExpCompanyViewControlller> screen;
  std::vector<platform::UserInfo> handed;
};

TEST_F(ExpCompanyTest, ADoubleTapHandsOneCompanyAndAShortStackPopsOneScreen) {
  open(1);
  EXPECT_EQ(screen->title(), "快递公司");
  EXPECT_TRUE(f.shows("完善资料"));
  ASSERT_GE(screen->tableView->numberOfRowsInSection(0), 2);
  auto first = row(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->content()->text(), screen->dataArray[0]->companyName);

  // Both selections arrive before the clock moves. The second finds the callback already used up,
  // so one company is handed over, and the stack still ends at its root.
  screen->didSelectRowAtIndexPath(*screen->tableView, {0, 1});
  screen->didSelectRowAtIndexPath(*screen->tableView, {0, 1});
  f.harness().advance(1);
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].size(), 1u);
  // any_cast needs the exact stored type, a shared_ptr to ExpressCompany. The comparison below
  // then shows that it is the very object of the list, not a copy.
  auto company = std::any_cast<std::shared_ptr<ExpressCompany>>(handed[0].at("ExpressCompany"));
  EXPECT_EQ(company, screen->dataArray[1]);
  EXPECT_EQ(f.stackNames().size(), 1u);
}

TEST_F(ExpCompanyTest, ADeepStackGoesBackToItsThirdScreen) {
  open(4);
  ASSERT_EQ(f.stackNames().size(), 5u);
  // Kept before the tap: index 2 of five screens, so the pop removes the list and the screen under
  // it.
  auto third = f.stack()->viewControllers()[2];
  ASSERT_TRUE(f.harness().tap(row(0)));
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), third);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(ExpCompanyTest, Shot) {
  f.useAssetImages();
  open(1);
  EXPECT_TRUE(f.shows("顺丰速运"));
  EXPECT_TRUE(f.shot("older-courier-companies.png"));
}

TEST_F(ExpCompanyTest, NoReplyLeavesTheListEmptyWithoutAWordAndARefusalIsToasted) {
  // The answer must be set before open, because the request goes out as soon as the view loads.
  f.override(operation::courierCompanies, sim::Answer::none());
  open(1);
  f.harness().advance(11);
  EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 0);
  EXPECT_EQ(lastToast(*screen), "");

  f.override(operation::courierCompanies, sim::Answer::refuse("暂停服务"));
  // Asks again on the same screen, so the refusal toast is read where no reply had left none.
  screen->loadData();
  f.harness().advance(1);
  EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 0);
  EXPECT_EQ(lastToast(*screen), "暂停服务");
}

}  // namespace
}  // namespace nuvrel
