/*
 * Runs the questionnaire list inside a navigation stack with canned answers and checks its paging,
 * its row heights, the page a row opens and the look of the shared bar. The fixture logs a member
 * in, and open() builds a new list and lets its first request finish. Tests then override the
 * answer of the list operation and read back the recorded calls, the row count and the footer. An
 * override has to be in place before the load it is meant for.
 */
#include "earning/question/questionnaire_list_controller.h"

#include "core/net/operations.h"
#include "earning/question/question_view_controller.h"
#include "earning/question/questionnaire_item_cell.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Makes count entries numbered from first, so questionnaires(2, 11) gives Q11 and Q12, fit to
// follow a full first page of ten.
Json questionnaires(int count, int first = 1) {
  Json list = Json::array();
  for (int n = first; n < first + count; ++n)
    list.push_back({{"questionnaireId", "Q" + std::to_string(n)},
                    {"name", "问卷" + std::to_string(n)},
                    {"time", "2026-12-01"},
                    {"imageUrl", "/upload/questionnaire/1.png"},
                    {"questionnaireUrl", "/questionnaire/" + std::to_string(n) + ".html"}});
  return list;
}

class QuestionnaireListTest : public sim::ScreenTest {
 protected:
  QuestionnaireListTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }
  void open() {
    list = std::make_shared<QuestionnaireListController>();
    f.showStack(list);
    // Lets the request made on appearing be answered, so that the rows are there when open()
    // returns.
    h().runPending();
  }
  int rows() const { return list->tableView->numberOfRowsInSection(0); }
  bool footerHidden() const { return list->footer->isHidden(); }

  std::shared_ptr<QuestionnaireListController> list;
};

TEST_F(QuestionnaireListTest, EveryAppearanceAsksForTheFirstPage) {
  open();
  auto calls = f.calls(operation::questionnaireList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  EXPECT_EQ(rows(), 10);
  EXPECT_TRUE(f.shows("社区生活调查问卷第1期"));
  h().advance(1);
  EXPECT_TRUE(f.shot("questionnaire-list.png"));
  // Covering the list with another screen and uncovering it is enough for a second request; no
  // gesture is needed.
  f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
  f.stack()->popViewController(false);
  h().runPending();
  calls = f.calls(operation::questionnaireList);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].param("pageNumber"), "1");
}

TEST_F(QuestionnaireListTest, TheFooterFollowsThePageLength) {
  struct Case {
    int count;
    bool footerHidden;
    // Ten entries are a full page, so more may follow and the footer stays; seven are a short page
    // and hide it; none hides it and also gives the notice.
    const char* toast;
  } cases[] = {{10, false, nullptr}, {7, true, nullptr}, {0, true, "没有更多记录"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    f.override(operation::questionnaireList, sim::Answer::ok(questionnaires(c.count)));
    // Lets go of the former case's list before the next is built, so each count is tested on a new
    // one.
    list = nullptr;
    open();
    EXPECT_EQ(footerHidden(), c.footerHidden);
    if (c.count == 0) {
      // The one row here is the "no records" row, not a questionnaire.
      EXPECT_EQ(rows(), 1);
      EXPECT_TRUE(f.shows("暂无记录"));
      EXPECT_TRUE(f.shows(c.toast));
    } else {
      EXPECT_EQ(rows(), c.count);
    }
    h().advance(1);
  }
}

// The steps run on one list, in order. A refusal and a missing answer must both leave the ten rows
// and the next page at 2; the third pull-up then gets page 2 and adds its two entries, making 12.
TEST_F(QuestionnaireListTest, AFailedPullUpAsksForTheSamePageAgain) {
  open();
  struct Step {
    sim::Answer answer;
    const char* page;
    int rowsAfter;
  } steps[] = {
      {sim::Answer::refuse("系统繁忙"), "2", 10},
      {sim::Answer::none(), "2", 10},
      {sim::Answer::ok(questionnaires(2, 11)), "2", 12},
  };
  for (auto& step : steps) {
    f.override(operation::questionnaireList, step.answer);
    list->fetchMoreQuestionnaireList();
    // Long enough for the step without an answer to run out; the other steps do not need it.
    h().advance(11);
    auto calls = f.calls(operation::questionnaireList);
    EXPECT_EQ(calls.back().param("pageNumber"), step.page);
    EXPECT_EQ(rows(), step.rowsAfter);
  }
  // Page 2 brought two entries out of ten, so the paging is over.
  EXPECT_TRUE(footerHidden());
}

TEST_F(QuestionnaireListTest, ARowOpensItsQuestionnaire) {
  open();
  // Index 2 is the third row, hence Q3 below.
  ASSERT_TRUE(h().tap(list->tableView->cellForRowAtIndexPath({0, 2})));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "QuestionViewController");
  auto page = std::dynamic_pointer_cast<QuestionViewController>(f.stack()->topViewController());
  // The address must arrive just as the list's data gives it, still relative; the page puts the
  // base in front when it loads.
  EXPECT_EQ(page->questionUrl, "/questionnaire/12.html?id=Q3");
  EXPECT_EQ(page->questionnaireId, "Q3");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
}

// The two screens share one navigation bar, so the colours are read three times: on the list, on
// the page opened from it, and on the list after going back. The third reading fails if the list
// sets its bar just once, when it loads.
TEST_F(QuestionnaireListTest, EachScreenShowsItsOwnBarWheneverItAppears) {
  open();
  auto& bar = f.stack()->navigationBar();
  auto expectBar = [&](ui::Color tint, ui::Color title) {
    // An ASSERT inside the lambda leaves the lambda alone, not the test; the traces below tell
    // which of the three readings failed.
    ASSERT_TRUE(bar.barTintColor());
    EXPECT_EQ(*bar.barTintColor(), tint);
    EXPECT_EQ(bar.titleTextAttributes().foregroundColor, title);
  };
  const ui::Color nearWhite = ui::Color::rgb(253, 254, 255);
  const ui::Color blue = ui::Color::rgb(87, 130, 243);
  {
    SCOPED_TRACE("the list");
    expectBar(nearWhite, ui::Color::black());
  }
  ASSERT_TRUE(h().tap(list->tableView->cellForRowAtIndexPath({0, 0})));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "QuestionViewController");
  {
    SCOPED_TRACE("the questionnaire page");
    expectBar(blue, ui::Color::white());
  }
  EXPECT_TRUE(f.shot("questionnaire-page.png"));
  ASSERT_TRUE(h().tap(h().findIdentifier("back")));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "QuestionnaireListController");
  {
    SCOPED_TRACE("the list again");
    expectBar(nearWhite, ui::Color::black());
  }
  EXPECT_TRUE(f.shot("questionnaire-list-after-page.png"));
}

TEST_F(QuestionnaireListTest, ALongNameWrapsAndItsRowGrowsToHoldIt) {
  Json list3 = questionnaires(3);
  const std::string longName = "二〇二六年度小区智能快递柜使用体验与社区生活服务满意度综合调查问卷（第二期）";
  // Just the middle entry gets the long name, so its neighbours show that a short name keeps the
  // standard height.
  list3[1]["name"] = longName;
  f.override(operation::questionnaireList, sim::Answer::ok(list3));
  open();
  ASSERT_EQ(rows(), 3);
  auto& table = *list->tableView;
  EXPECT_EQ(list->heightForRowAtIndexPath(table, {0, 0}), QuestionnaireItemCell::kRowHeight);
  const double tall = list->heightForRowAtIndexPath(table, {0, 1});
  EXPECT_GT(tall, QuestionnaireItemCell::kRowHeight);
  auto cell = std::dynamic_pointer_cast<QuestionnaireItemCell>(table.cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(cell);
  // Ties the height reported to the table to the frame the shown cell really got; the label checks
  // below rely on both being the same.
  EXPECT_EQ(cell->frame().height(), tall);
  cell->layoutIfNeeded();
  auto name = cell->goodsNameLabel.lock();
  auto shown = name->textLayout();
  // More than one line shows that the name wrapped, and no truncation shows that the label was
  // given room for the last of them.
  EXPECT_FALSE(shown.truncated);
  EXPECT_GT(shown.lines.size(), 1u);
  // The time stays under the whole name, inside the row.
  auto time = cell->exchangeTimeLabel.lock();
  EXPECT_GE(time->frame().y(), name->frame().maxY());
  EXPECT_LE(time->frame().maxY(), tall);
  EXPECT_TRUE(f.shot("questionnaire-list-long-name.png"));
}

}  // namespace
}  // namespace nuvrel
