/*
 * Runs the four address screens in a simulated app: rows are tapped, a simulated server answers
 * the list requests, and the tests check what was sent, delivered and shown. The fixture keeps the
 * navigation stack, the screen that opened the walk and the delivered results. showStack has to
 * come before openWalk, which pushes onto that stack; pick then takes the walk one step further.
 * Two tests leave this path: the back-text test calls its screens without showing them, and the
 * unwind test builds its own stacks.
 */
#include "member/address/address_pickers.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "member/address/chg_addr_view_controller.h"
#include "platform/kits/recording_kits.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/text_input.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace unwind_screens {
// Stand-ins that carry only the class names the unwind rule looks at.
class LoginViewController : public BaseViewController {};
class OtherScreen : public BaseViewController {};
}  // namespace unwind_screens

namespace {

using platform::Json;

class PickerTest : public sim::ScreenTest {
 protected:
  // A stack whose third screen opens the walks, shown in the key window.
  std::shared_ptr<BaseNavigationController> showStack() {
    nav = std::make_shared<BaseNavigationController>(std::make_shared<unwind_screens::OtherScreen>());
    h().show(nav);
    nav->pushViewController(std::make_shared<unwind_screens::OtherScreen>(), false);
    // The opener sits at index 2 with plain screens below it, so a finished walk falls under the
    // "else the third" rule and lands here.
    opener = std::make_shared<unwind_screens::OtherScreen>();
    nav->pushViewController(opener, false);
    h().runPending();
    return nav;
  }
  // Opens `first` as a walk with a block that counts its deliveries.
  template <class T>
  std::shared_ptr<T> openWalk(std::shared_ptr<T> first, const std::string& parent = {}) {
    if (!parent.empty()) first->parentCode = parent;
    // Each run of the block adds an entry, so a result delivered twice shows up as a size of 2.
    first->updateAddrBlock = [this](const AddressResultPtr& result) { delivered.push_back(result); };
    nav->pushViewController(first, true);
    h().advance(1);
    return first;
  }
  // Taps the row showing `text` and lets the push or pop and the next list finish.
  void pick(const std::string& text) {
    // The label shows the text; the row under it takes the touch.
    ASSERT_TRUE(h().findText(text)) << text << "\n" << h().dump();
    // A failed assertion above returns from pick alone; the calling test goes on with the screen
    // unchanged.
    h().tap(text);
    h().advance(1);
  }
  // The reference holds only while the stack keeps the screen: picking a community pops it, so use
  // the reference before that.
  AreaViewController& areaScreen() {
    auto top = std::dynamic_pointer_cast<AreaViewController>(nav->topViewController());
    EXPECT_TRUE(top);
    return *top;
  }
  std::vector<std::string> shownNames(AreaViewController& screen) {
    std::vector<std::string> names;
    // Reads resultArray, not dataArray, so the names follow what the table shows: all groups in
    // order, or the single list of matches.
    for (const auto& section : screen.resultArray) {
      for (const auto& area : section) names.push_back(area->areaName.text());
    }
    return names;
  }

  platform::kits::RecordingKits& kits = f.kits();
  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<ui::ViewController> opener;
  std::vector<AddressResultPtr> delivered;
};

TEST_F(PickerTest, WalkFromTheProvinceSendsEachLevelAndDeliversFourKeysOnce) {
  showStack();
  openWalk(std::make_shared<ProvinceViewController>());
  EXPECT_EQ(nav->topViewController()->title(), "请选择省份");
  pick("上海市");  // the province
  // Province and city are both called 上海市, so the title is what proves that the second tap lands
  // on the city list.
  EXPECT_EQ(nav->topViewController()->title(), "请选择城市");
  pick("上海市");  // the city
  pick("浦东新区");
  EXPECT_EQ(nav->topViewController()->title(), "请选择您所在小区");
  pick("杨光花园");

  auto calls = f.calls(operation::areaPickerList);
  ASSERT_EQ(calls.size(), 4u);
  std::vector<std::pair<std::string, std::string>> sent;
  for (auto& call : calls) {
    sent.emplace_back(call.param("addressType"), call.param("parentCode"));
    EXPECT_EQ(call.param("keyword"), "");
    EXPECT_EQ(call.path, "/nuvrel/manage/member");
  }
  // Each parentCode is the id of the row tapped one level up: 310000 for the province, 310100 for
  // the city, 310115 for the district. The province list has no parent set and sends "0".
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                      {"0", "0"}, {"1", "310000"}, {"2", "310100"}, {"3", "310115"}}));

  // Four screens were passed on the way, yet the opener's block may run just once. The check
  // asserts because the first entry is read next.
  ASSERT_EQ(delivered.size(), 1u);
  auto& result = *delivered[0];
  EXPECT_EQ(result.keys(), (std::vector<std::string>{"Province", "City", "District", "Area"}));
  EXPECT_EQ(result.province->provinceId.text(), "310000");
  EXPECT_EQ(result.city->cityName.text(), "上海市");
  EXPECT_EQ(result.district->districtId.text(), "310115");
  // The homophone chosen is the one tapped, not its twin.
  EXPECT_EQ(result.area->areaId.text(), "104");
  // The walk unwound to its opener.
  EXPECT_EQ(nav->topViewController(), opener);
}

TEST_F(PickerTest, WalksOpenedLowerDownCarryOnlyTheirLevels) {
  showStack();
  openWalk(std::make_shared<DistrictViewController>(), "310100");
  pick("浦东新区");
  pick("1号院");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]->keys(), (std::vector<std::string>{"District", "Area"}));
  EXPECT_EQ(delivered[0]->area->areaId.text(), "105");

  // Results pile up over the walks of one test, so the list is emptied for the size check below to
  // count the second walk alone. The first walk has already unwound to the opener, so both start
  // from the same stack.
  delivered.clear();
  openWalk(std::make_shared<AreaViewController>(), "310104");
  pick("翠湖苑");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]->keys(), (std::vector<std::string>{"Area"}));
}

TEST_F(PickerTest, GoingBackBeforeChoosingSendsNothing) {
  showStack();
  openWalk(std::make_shared<ProvinceViewController>());
  pick("上海市");
  // The first pop leaves the city list, the second the province list. A chosen province alone
  // delivers nothing, since the result starts at the community tap.
  nav->popViewController(false);
  nav->popViewController(false);
  h().advance(1);
  EXPECT_TRUE(delivered.empty());
}

TEST_F(PickerTest, SearchMatchesLatinAnyCaseAndChineseAlike) {
  showStack();
  openWalk(std::make_shared<AreaViewController>(), "310115");
  auto& screen = areaScreen();
  auto field = screen.searchField();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->placeholder, "搜索小区");
  const size_t groups = screen.resultArray.size();
  // With more than five groups at the start, the single section expected in the loop can only come
  // from the search.
  ASSERT_GT(groups, 5u);

  struct Case {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"yangguang", {"阳光花园", "杨光花园"}},
      {"YANGGUANG", {"阳光花园", "杨光花园"}},
      {"Yang Guang", {"阳光花园", "杨光花园"}},
      {"阳光", {"阳光花园", "杨光花园"}},
      {"1号", {"1号院"}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    field->becomeFirstResponder();
    ui::testing::paste(*field, c.typed);
    // A search always shows one section, even without a match: three spaces give an empty key and
    // therefore one empty list, not zero sections.
    ASSERT_EQ(screen.resultArray.size(), 1u) << c.typed;
    EXPECT_EQ(shownNames(screen), c.found) << c.typed;
    EXPECT_EQ(screen.tableView()->numberOfSections(), 1);
    // The field is emptied by an edit, as a user would do it: x goes in and is deleted, so the
    // last change the screen sees leaves no text.
    field->setText("");
    ui::testing::paste(*field, "x");
    field->deleteBackward();
    // Clearing brings every group back.
    EXPECT_EQ(screen.resultArray.size(), groups) << c.typed;
  }
  // A match can be chosen from the search result.
  ui::testing::paste(*field, "yang");
  // The result is section 0, which among the groups is letter B. Getting id 103 shows that the tap
  // was looked up in the shown matches and not in the groups.
  pick("阳光花园");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]->area->areaId.text(), "103");
}

TEST_F(PickerTest, IndexJumpsByLetterAndToleratesLettersWithoutAGroup) {
  showStack();
  openWalk(std::make_shared<AreaViewController>(), "310115");
  auto& screen = areaScreen();
  auto table = screen.tableView();
  const auto& titles = table->sectionIndexTitles();
  // 26 letters plus "#", which is there because this district has a "#" group.
  ASSERT_EQ(titles.size(), 27u);
  EXPECT_EQ(titles.back(), "#");
  // Gives the position in the index, which differs from the section: Z is title 25 but group 8. An
  // absent letter would give titles.size().
  auto indexOf = [&](const std::string& letter) {
    return static_cast<int>(std::find(titles.begin(), titles.end(), letter) - titles.begin());
  };
  // Groups: B D J L P R S Y Z #.
  std::vector<std::string> letters;
  for (auto& group : screen.dataArray) letters.push_back(group.letter);
  EXPECT_EQ(letters, (std::vector<std::string>{"B", "D", "J", "L", "P", "R", "S", "Y", "Z", "#"}));

  // The list scrolls to the group as far as its content lets it.
  auto scrolledTo = [&](int section) {
    // The floor of zero matters when the content is shorter than the table: std::clamp requires
    // that its upper bound is not below its lower one.
    double most = std::max(0.0, table->contentSize().height - table->bounds().height());
    return std::clamp(table->rectForSection(section).minY(), 0.0, most);
  };
  EXPECT_EQ(table->touchSectionIndexTitle(indexOf("Z")), 8);
  EXPECT_EQ(table->contentOffset().y, scrolledTo(8));
  EXPECT_EQ(table->touchSectionIndexTitle(indexOf("B")), 0);
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(table->touchSectionIndexTitle(indexOf("#")), 9);
  // By areaSectionForIndexTitle, A leads to 0 (B), C to 1 (D) and X to 7 (Y). Here it is enough
  // that some section comes back instead of -1.
  for (const char* missing : {"A", "C", "X"}) EXPECT_GE(table->touchSectionIndexTitle(indexOf(missing)), 0) << missing;
  // While a search result shows, the index leaves it where it is.
  screen.searchField()->becomeFirstResponder();
  ui::testing::paste(*screen.searchField(), "hua");
  // The result has one section, so group 8 does not exist in the table; -1 means no jump.
  EXPECT_EQ(table->touchSectionIndexTitle(indexOf("Z")), -1);
}

TEST_F(PickerTest, ATapOnALetterOfTheIndexScrollsToItsGroup) {
  showStack();
  openWalk(std::make_shared<AreaViewController>(), "310115");
  auto& screen = areaScreen();
  auto table = screen.tableView();
  auto index = table->sectionIndexView();
  ASSERT_TRUE(index);
  ASSERT_EQ(screen.dataArray.size(), 10u);  // B D J L P R S Y Z #
  // The letters run down the list's right edge, over its rows.
  const ui::Rect column = index->convertRect(index->bounds(), nullptr);
  // Both rectangles are converted to the same space with nullptr, otherwise their edges could not
  // be compared.
  const ui::Rect list = table->convertRect(table->bounds(), nullptr);
  EXPECT_EQ(column.maxX(), list.maxX());
  EXPECT_EQ(column.minY(), list.minY());
  EXPECT_EQ(column.height(), list.height());
  auto tapLetter = [&](const std::string& letter) {
    const auto& titles = index->titles();
    const int at = static_cast<int>(std::find(titles.begin(), titles.end(), letter) - titles.begin());
    // tapAt must return the index view itself: the letters lie over the rows, and a row taking the
    // touch would choose a community.
    EXPECT_EQ(h().tapAt(index->convertPoint(index->rectForTitle(at).center(), nullptr)), index) << letter;
    h().advance(0.5);
  };
  auto groupShows = [&](int section) {
    for (auto path : table->indexPathsForVisibleRows())
      if (path.section == section) return true;
    return false;
  };
  tapLetter("Z");
  const double most = table->maximumContentOffset().y;
  // Z is the last but one group, so its top may lie beyond the furthest offset. The list then
  // stops at its end, which is why the test also asks whether a row of the group is visible.
  EXPECT_EQ(table->contentOffset().y, std::min(table->rectForSection(8).minY(), most));
  EXPECT_TRUE(groupShows(8));
  EXPECT_TRUE(h().findText(screen.resultArray[8].front()->areaName.text()));
  tapLetter("D");
  EXPECT_EQ(table->contentOffset().y, std::min(table->rectForSection(1).minY(), most));
  EXPECT_TRUE(groupShows(1));
  // The taps chose no community.
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(nav->topViewController().get(), &screen);
}

TEST_F(PickerTest, FailuresKeepTheListEmptyAndToastWhereTheLevelSaysSo) {
  // Each case makes its own screen and fixes the server's answer. A missing reply is toasted for
  // the city but not for the province, and a refusal shows the server's text for the district.
  struct Case {
    std::string name;
    std::function<std::shared_ptr<AddressPickerViewController>()> make;
    sim::Answer answer;
    std::string toast;  // empty: nothing shows
  } cases[] = {
      {"province without reply", [] { return std::make_shared<ProvinceViewController>(); },
       sim::Answer::raw(502, "bad gateway"), ""},
      {"city without reply", [] { return std::make_shared<CityViewController>(); },
       sim::Answer::raw(502, "bad gateway"), "网络繁忙, 请稍后重试!"},
      {"district refused", [] { return std::make_shared<DistrictViewController>(); },
       sim::Answer::refuse("地区暂未开通"), "地区暂未开通"},
      {"community refused", [] { return std::make_shared<AreaViewController>(); },
       sim::Answer::refuse("小区暂未开通"), ""},
  };
  showStack();
  for (const auto& c : cases) {
    f.override(operation::areaPickerList, c.answer);
    auto screen = openWalk(c.make(), "310100");
    int rows = 0;
    // Rows are summed over the sections because the community list may have no section at all when
    // it is empty.
    for (int section = 0; section < screen->tableView()->numberOfSections(); ++section) {
      rows += screen->tableView()->numberOfRowsInSection(section);
    }
    EXPECT_EQ(rows, 0) << c.name;
    if (c.toast.empty()) {
      EXPECT_FALSE(h().findText("网络繁忙, 请稍后重试!")) << c.name;
    } else {
      EXPECT_TRUE(h().findText(c.toast)) << c.name;
    }
    // A network toast left from the city case would spoil the later check that this text is
    // absent.
    h().advance(3);  // the toast goes
    nav->popViewController(false);
    h().runPending();
  }
  EXPECT_TRUE(delivered.empty());
}

// Status 0 gives 管理小区 on all four levels. Status 1 names the level above (省, 市, 区), except on the
// province list, which shows 注册. Status 2 gives 注册 for city and district, and 管理小区 for the other
// two.
TEST_F(PickerTest, BackButtonTextFollowsTheOpener) {
  struct Case {
    std::shared_ptr<AddressPickerViewController> screen;
    std::vector<std::string> texts;  // status 0, 1, 2
  } cases[] = {
      {std::make_shared<ProvinceViewController>(), {"管理小区", "注册", "管理小区"}},
      {std::make_shared<CityViewController>(), {"管理小区", "省", "注册"}},
      {std::make_shared<DistrictViewController>(), {"管理小区", "市", "注册"}},
      {std::make_shared<AreaViewController>(), {"管理小区", "区", "管理小区"}},
  };
  for (auto& c : cases) {
    for (int status = 0; status < 3; ++status) {
      // One screen takes the three values in turn, so backText has to follow status at each call
      // and may not keep its first answer.
      c.screen->status = status;
      EXPECT_EQ(c.screen->backText(), c.texts[static_cast<size_t>(status)]) << c.screen->className() << status;
    }
  }
}

// The walk ends on the screen that opened it: community management when it
// is second in the stack, else the fourth screen after a login screen, else
// the third.
TEST_F(PickerTest, UnwindReturnsToTheOpenerByStackPosition) {
  f.loginDemoMember();
  using Make = std::function<std::shared_ptr<ui::ViewController>()>;
  // Factories, so that one kind of screen can fill several places with separate objects; the
  // pointer check at the end depends on that.
  Make other = [] { return std::make_shared<unwind_screens::OtherScreen>(); };
  Make login = [] { return std::make_shared<unwind_screens::LoginViewController>(); };
  Make manage = [] { return std::make_shared<ChgAddrViewController>(); };
  struct Case {
    std::vector<Make> below;
    // Counts from 0, so the fourth screen is 3. In the last case the area screen is itself the
    // third of three, and the walk ends one below it, at 1.
    size_t landsAt;
  } cases[] = {
      {{other, manage, other, other}, 1},
      {{other, login, other, other, other}, 3},
      {{other, other, other, other}, 2},
      // Too short for the rule: back to the screen below.
      {{other, other}, 1},
  };
  for (const auto& c : cases) {
    // This root only gets the controller shown; setViewControllers below replaces it with the
    // screens kept in stack.
    nav = std::make_shared<BaseNavigationController>(c.below[0]());
    h().show(nav);
    std::vector<std::shared_ptr<ui::ViewController>> stack;
    for (const auto& make : c.below) stack.push_back(make());
    auto area = std::make_shared<AreaViewController>();
    area->parentCode = "310104";
    stack.push_back(area);
    // The area screen is put in place directly and has no updateAddrBlock, so the tap tests the
    // unwinding alone.
    nav->setViewControllers(stack, false);
    h().advance(1);
    pick("翠湖苑");
    EXPECT_EQ(nav->viewControllers().size(), c.landsAt + 1) << c.below.size();
    // The size shows how far the stack was popped, the pointer that the very screen from before is
    // on top again.
    EXPECT_EQ(nav->topViewController().get(), stack[c.landsAt].get());
  }
}

}  // namespace
}  // namespace nuvrel
