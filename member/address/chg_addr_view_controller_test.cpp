/*
 * Drives the community management screen by touch against a simulated server and checks what it
 * sends, shows, stores and posts. The fixture seeds extra communities, logs the demo member in,
 * pushes the screen and offers helpers that walk the pickers, save and delete. Seeding has to come
 * before open(), since the login follows at once. Tests compare three things that can differ for a
 * while: the screen's rows, the session's list and the recorded calls. Some override an operation
 * to refuse, fail or answer late, so that the state in between can be seen.
 */
#include "member/address/chg_addr_view_controller.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "platform/kits/recording_kits.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/window.h"
#include "services/member/community_notifications.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// One server record in the simulated state. Province and city are fixed to Shanghai, so only the
// district varies; the community's id and name each fill more than one field.
Json community(const char* areaId, const char* name, const char* districtId, const char* districtName) {
  return {{"memberId", "7"},         {"provinceId", "310000"},  {"provinceName", "上海市"},
          {"cityId", "310100"},      {"cityName", "上海市"},    {"districtId", districtId},
          {"districtName", districtName}, {"communityId", areaId}, {"communityName", name},
          {"areaId", areaId},        {"areaName", name},        {"areaZhName", name},
          {"cabinetId", "C"},        {"isExistSaleCabinet", "0"}};
}

// Holds the screen and its stack as members that the helpers read, so a test that opens another
// screen reassigns both to point the helpers at it.
class ManageTest : public sim::ScreenTest {
 protected:
  explicit ManageTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : ScreenTest(std::move(profile)) {}

  // The member's communities before login: the demo two plus `extra`.
  void withCommunities(std::vector<Json> extra) {
    // The records go under "7", the id the demo member's requests carry, and are appended, so the
    // demo communities keep rows 0 and 1.
    f.server().withState([&](sim::State& state) {
      for (auto& record : extra) state.data["communities"]["7"].push_back(record);
    });
  }
  void open() {
    f.loginDemoMember();
    screen = push(std::make_shared<ChgAddrViewController>(), 1);
    nav = f.stack();
  }
  // Asks the table for the cell each time. Fetch it again after a reload, because the cell for an
  // index may be a different one then.
  std::shared_ptr<AddrTableViewCell> row(int index) {
    return std::dynamic_pointer_cast<AddrTableViewCell>(screen->addrTableView->cellForRowAtIndexPath({0, index}));
  }
  // Reads the screen's own records, not the labels, so an unsaved change already shows here.
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (auto& record : screen->addrArray) names.push_back(record->areaName.text());
    return names;
  }
  // Reads the session's list, which an unsaved change does not touch; together with rowNames() it
  // shows whether the two have drifted apart.
  std::vector<std::string> sessionIds() {
    std::vector<std::string> ids;
    for (auto& record : GlobalUtils::getInstance().getAreaGroupArray()) ids.push_back(record->areaId.text());
    return ids;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the message carries
  // the text and a dump of the screen.
  void pick(const std::string& text) {
    // The label shows the text; the row under it takes the touch.
    ASSERT_TRUE(h().findText(text)) << text << "\n" << h().dump();
    h().tap(text);
    h().advance(1);
  }
  // The whole walk from the add button.
  void addByWalk(const std::string& district, const std::string& name) {
    ASSERT_TRUE(h().findText("添加新小区"));
    h().tap("添加新小区");
    h().advance(1);
    // The province and the city have the same name, so the same text is picked on two successive
    // screens.
    pick("上海市");
    pick("上海市");
    pick(district);
    pick(name);
  }
  // A walk from one row's community button to `name` in the row's district.
  void replaceByWalk(int index, const std::string& name) {
    // Starts at the row's community button, which skips the upper levels, so the name must belong
    // to the district the row already has.
    ASSERT_TRUE(h().tap(row(index)->areaBtn));
    h().advance(1);
    pick(name);
  }
  // Finds the text wherever it is on screen, so it proves a toast only for texts that nothing else
  // shows.
  bool toastShows(const std::string& text) { return h().findText(text) != nullptr; }
  void tapSave() {
    auto item = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(item);
    // Runs the button's action directly, without a touch; the assertion above fails first if the
    // button is not on the bar.
    item->action();
    h().advance(1);
  }
  // Uncovers the button by call, not by swipe, and taps it. It stops at the screen's answer, which
  // is either the question or a toast, so the caller checks which one came.
  void openDelete(int index) {
    auto cell = row(index);
    cell->showRightUtilityButtonsAnimated(false);
    h().runPending();
    ASSERT_TRUE(h().tap(cell->rightUtilityButtons().at(0)));
    h().runPending();
  }
  // An empty string stands for no open alert.
  std::string alertTitle() {
    auto text = h().alertText();
    return text ? text->first : std::string();
  }

  platform::kits::RecordingKits& kits = f.kits();
  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<ChgAddrViewController> screen;
};

TEST_F(ManageTest, AppearsWithItsBarAndTheDefaultRowFirst) {
  open();
  EXPECT_EQ(screen->title(), "管理小区地址");
  EXPECT_TRUE(nav->isGenBack());
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
  EXPECT_FALSE(screen->isSaveShown());
  // The demo member starts with these two, ids 101 and 102; tests that seed 103 get it as row 2.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "翠湖苑"}));

  auto first = row(0);
  auto second = row(1);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->isDefault());
  EXPECT_EQ(ui::Harness::text(*first->defText), "默认小区");
  EXPECT_TRUE(first->defaultBtn->isSelected());
  EXPECT_FALSE(second->isDefault());
  EXPECT_EQ(ui::Harness::text(*second->defText), "设为默认小区");
  EXPECT_EQ(ui::Harness::text(*second->areaBtn), "翠湖苑");
  EXPECT_EQ(ui::Harness::text(*second->disBtn), "徐汇区");

  // The default row does not slide open; the others uncover "删除".
  first->showRightUtilityButtonsAnimated(false);
  EXPECT_TRUE(first->isUtilityButtonsHidden());
  h().swipe(second, ui::kSwipeDirectionLeft);
  h().advance(1);
  EXPECT_EQ(second->cellState(), ui::SwipeableTableViewCell::State::Right);
  EXPECT_TRUE(h().findText("删除"));
}

// Uses its own fixture per profile, because ManageTest is bound to a single one.
TEST(ManageRows, ScaleByScreenWidthOver320) {
  for (auto profile : {platform::DeviceProfile::phone320x568(), platform::DeviceProfile::phone414x736()}) {
    sim::ScreenFixture f(profile);
    f.loginDemoMember();
    auto nav = f.showStack(std::make_shared<sim::RootScreen>());
    auto screen = std::make_shared<ChgAddrViewController>();
    nav->pushViewController(screen, false);
    f.harness().advance(1);
    // At 320 wide the factor is 1 and the sizes are the plain numbers. At 414 it is 1.29375, so a
    // row is 155.25 high and the community button starts at 217.35.
    double k = profile.width / 320.0;
    EXPECT_DOUBLE_EQ(screen->addrTableView->rectForRowAtIndexPath({0, 1}).height(), 120 * k);
    auto cell = std::dynamic_pointer_cast<AddrTableViewCell>(screen->addrTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_DOUBLE_EQ(cell->proBtn->frame().width(), 137 * k);
    EXPECT_DOUBLE_EQ(cell->areaBtn->frame().x(), 168 * k);
  }
}

TEST_F(ManageTest, AddWalksSavesWith308AndReplacesTheSessionList) {
  open();
  auto& center = platform::NotificationCenter::defaultCenter();
  addByWalk("浦东新区", "杨光花园");
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "翠湖苑", "杨光花园"}));
  EXPECT_TRUE(screen->isSaveShown());
  EXPECT_FALSE(screen->isEditArea);
  // The third row, counted from 0: two rows were there and the addition was appended.
  EXPECT_EQ(screen->currAreaIndex, 2);
  // Nothing is sent before the save.
  EXPECT_TRUE(f.calls(operation::addCommunity).empty());
  // Drops what login and the walk posted, so the names collected below come from the save alone.
  center.clearPosted();

  tapSave();
  auto calls = f.calls(operation::addCommunity);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_EQ(calls[0].param("areaId"), "104");
  EXPECT_TRUE(toastShows("保存成功"));
  EXPECT_FALSE(screen->isSaveShown());
  EXPECT_TRUE(screen->isEditArea);
  EXPECT_EQ(screen->currAreaIndex, -1);
  // The reply's list has reached the session; until the save it held only 101 and 102.
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "102", "104"}));
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaId.text(), "101");
  // The stored record is the server's, with the sale-cabinet flag the device did not know.
  EXPECT_EQ(screen->addrArray[2]->isExistSaleCabinet.text(), "1");
  std::vector<std::string> names;
  for (auto& n : center.posted()) names.push_back(n.name);
  // The order is part of the check. The list is stored first, then the first community is posted,
  // then the current-area update, and the reset comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"checkHasDownBuy", "update_currArea", "KVRAreaShouldResetNotification"}));
  // The pointer form of any_cast gives null for another type and does not throw, so a wrong
  // payload fails the assertion below.
  const auto* first = std::any_cast<std::shared_ptr<AreaGroup>>(&center.posted()[0].object);
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((*first)->areaId.text(), "101");
}

// Goes through the refusals in turn, starting from three rows: a duplicate, a second addition
// before the save, and a sixth community.
TEST_F(ManageTest, AddStopsAtFiveWhileUnsavedAndOnDuplicates) {
  withCommunities({community("103", "阳光花园", "310115", "浦东新区")});
  open();
  // A community already in the list.
  addByWalk("浦东新区", "锦绣花园");
  EXPECT_TRUE(toastShows("该小区已存在, 请选择其他小区!"));
  // The walk ran to its end and the refusal came only with its result, so the list is still three
  // long.
  EXPECT_EQ(screen->addrArray.size(), 3u);
  EXPECT_FALSE(screen->isSaveShown());
  h().advance(3);

  // Four rows: the picker opens.
  addByWalk("浦东新区", "杨光花园");
  // The unsaved row counts as well: three stored and one pending.
  EXPECT_EQ(screen->addrArray.size(), 4u);
  // While the addition is unsaved nothing else is added.
  ASSERT_TRUE(h().findText("添加新小区"));
    h().tap("添加新小区");
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(toastShows("请保存后再新增小区地址！"));
  tapSave();
  h().advance(3);
  // With four rows stored the limit is not reached yet, so this walk opens and its save fills the
  // fifth place.
  addByWalk("浦东新区", "1号院");
  tapSave();
  h().advance(3);
  ASSERT_EQ(screen->addrArray.size(), 5u);

  // Five rows: only the toast.
  ASSERT_TRUE(h().findText("添加新小区"));
    h().tap("添加新小区");
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(toastShows("Orvane允许您最多可以增加5个小区地址!"));
  // The taps that were answered with a toast fetched no list, so only the completed walks count,
  // the one refused as a duplicate included.
  EXPECT_EQ(f.calls(operation::areaPickerList).size(), 12u);  // three walks of four lists
}

TEST_F(ManageTest, ReplaceSends311WithTheRowsCommunityAndLocksOtherRows) {
  withCommunities({community("103", "阳光花园", "310115", "浦东新区")});
  open();
  // Row 1 holds 102 in the same district as the new name, so a pick at the community level is
  // enough.
  replaceByWalk(1, "徐家汇花园");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "徐家汇花园", "阳光花园"}));
  EXPECT_EQ(ui::Harness::text(*row(1)->areaBtn), "徐家汇花园");
  EXPECT_TRUE(screen->isSaveShown());
  EXPECT_EQ(screen->saveOrUpate, ChgAddrViewController::kReplace);

  // Another row's buttons only toast; the edited row's open its picker again.
  ASSERT_TRUE(h().tap(row(2)->proBtn));
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(toastShows("请先保存小区再做操作!"));
  // currAreaIndex names row 1, so that row is not locked. Its district button starts the walk one
  // level higher than its community button does.
  ASSERT_TRUE(h().tap(row(1)->disBtn));
  h().advance(1);
  EXPECT_EQ(nav->topViewController()->className(), "DistrictViewController");
  // The district list is asked for under the row's own city, which the first pick kept although it
  // chose only a community.
  EXPECT_EQ(f.calls(operation::areaPickerList).back().param("parentCode"), "310100");
  pick("徐汇区");
  pick("田林新苑");

  tapSave();
  auto calls = f.calls(operation::replaceCommunity);
  ASSERT_EQ(calls.size(), 1u);
  // Two picks were made but one request goes out. The old id is still the one from before the
  // first pick, and the new id is that of the last.
  EXPECT_EQ(calls[0].param("areaId"), "102");
  EXPECT_EQ(calls[0].param("newAreaId"), "122");
  EXPECT_TRUE(toastShows("更新成功"));
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "122", "103"}));
}

TEST_F(ManageTest, APickAlreadyInTheWorkingListOrUnchangedIsRefused) {
  open();
  // Replacing a row with a community another row holds.
  ASSERT_TRUE(h().tap(row(1)->disBtn));
  h().advance(1);
  pick("浦东新区");
  pick("锦绣花园");
  EXPECT_TRUE(toastShows("该小区已存在, 请选择其他小区!"));
  EXPECT_FALSE(screen->isSaveShown());
  // The refused pick left the row's label alone.
  EXPECT_EQ(ui::Harness::text(*row(1)->areaBtn), "翠湖苑");
  h().advance(3);

  // The added, unsaved row picked again with what it holds: no change.
  addByWalk("浦东新区", "阳光花园");
  // The addition is not in the session's list, which picks are still checked against, so this pick
  // gets past the duplicate check. The screen then finds it among its own rows and calls it
  // unchanged.
  ASSERT_TRUE(h().tap(row(2)->areaBtn));
  h().advance(1);
  pick("阳光花园");
  EXPECT_TRUE(toastShows("所选小区没有变化!"));
  h().advance(3);
  // Picked again with another community, it is still an addition.
  ASSERT_TRUE(h().tap(row(2)->areaBtn));
  h().advance(1);
  pick("1号院");
  EXPECT_EQ(screen->saveOrUpate, ChgAddrViewController::kAdd);
  tapSave();
  ASSERT_EQ(f.calls(operation::addCommunity).size(), 1u);
  // Only the last pick is sent, and as an addition: the server never knew the community first
  // chosen for this row, so there is nothing to replace.
  EXPECT_EQ(f.calls(operation::addCommunity)[0].param("areaId"), "105");
  EXPECT_TRUE(f.calls(operation::replaceCommunity).empty());
}

TEST_F(ManageTest, ARefusedSaveKeepsThePendingChange) {
  open();
  addByWalk("徐汇区", "田林新苑");
  // Set after the walk and before the save, so only the save meets the refusal.
  f.override(operation::addCommunity, sim::Answer::refuse("服务器维护中"));
  auto& center = platform::NotificationCenter::defaultCenter();
  center.clearPosted();
  tapSave();
  EXPECT_TRUE(toastShows("服务器维护中"));
  EXPECT_TRUE(screen->isSaveShown());
  EXPECT_FALSE(screen->isEditArea);
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "102"}));
  // A refusal still posts the reset, while the first community is announced only after a success.
  ASSERT_EQ(center.postedNamed(KVRAreaShouldResetNotification).size(), 1u);
  EXPECT_TRUE(center.postedNamed(kCheckHasDownBuyNotification).empty());
  h().advance(3);

  // Set default and delete still refuse.
  ASSERT_TRUE(h().tap(row(1)->defaultBtn));
  EXPECT_TRUE(toastShows("请先保存小区再做操作!"));
  h().advance(3);
  openDelete(1);
  EXPECT_TRUE(toastShows("请保存小区再做操作"));
  // The delete stops at the toast before any question, because isEditArea is false while the
  // addition is pending.
  EXPECT_FALSE(h().alertText());
  EXPECT_TRUE(f.calls(operation::setDefaultCommunity).empty());

  // A failed exchange changes nothing either.
  f.override(operation::addCommunity, sim::Answer::raw(500, "oops"));
  tapSave();
  // A raw 500 counts as no answer, so the busy text appears here and not a message from the
  // server.
  EXPECT_TRUE(toastShows("网络繁忙，请稍后重试"));
  EXPECT_TRUE(screen->isSaveShown());

  // Saving again resends the same operation.
  f.override(operation::addCommunity, [](const sim::Call& call, sim::State& state) {
    // The reply's list leaves the addition out. Success alone ends the pending change, whatever
    // the list holds.
    return sim::Answer::ok(Json::array({state.data["communities"]["7"][0]}));
  });
  tapSave();
  auto calls = f.calls(operation::addCommunity);
  // One refused, one failed and one accepted attempt. The last still carries the id chosen before
  // the first.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].param("areaId"), "122");
  EXPECT_FALSE(screen->isSaveShown());
}

TEST_F(ManageTest, DeleteAsksThenSends310AndRemovesTheRowAtOnce) {
  withCommunities({community("103", "阳光花园", "310115", "浦东新区")});
  open();
  openDelete(1);
  EXPECT_EQ(alertTitle(), "确定要删除吗?");
  // Cancelling must neither send anything nor remove the row.
  ASSERT_TRUE(h().pickAlertAction("取消"));
  h().runPending();
  EXPECT_TRUE(f.calls(operation::deleteCommunity).empty());
  EXPECT_EQ(screen->addrArray.size(), 3u);

  // The reply waits, so the row's removal is seen before it.
  f.override(operation::deleteCommunity, [](const sim::Call& call, sim::State& state) {
    auto& list = state.data["communities"]["7"];
    list.erase(list.begin() + 1);
    // The handler changes the server's list, but its reply comes 2 later, so the checks up to the
    // next advance see the state before it.
    return sim::Answer::ok(list).after(2);
  });
  openDelete(1);
  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().runPending();
  ASSERT_EQ(f.calls(operation::deleteCommunity).size(), 1u);
  EXPECT_EQ(f.calls(operation::deleteCommunity)[0].param("areaId"), "102");
  // The row has gone although the reply is still out; the session's list follows only once it
  // arrives.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "阳光花园"}));
  h().advance(3);
  EXPECT_TRUE(toastShows("删除成功"));
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "103"}));
}

// While a delete's reply is on its way the session's list still holds the
// deleted row: a row's community must come from the row itself.
TEST_F(ManageTest, RowsUseTheirOwnCommunityWhileADeleteIsOnItsWay) {
  withCommunities({community("103", "阳光花园", "310115", "浦东新区")});
  open();
  f.override(operation::deleteCommunity, [](const sim::Call& call, sim::State& state) {
    auto& list = state.data["communities"]["7"];
    list.erase(list.begin() + 1);
    // The delay leaves the lists out of step: the session still has 101, 102, 103 while the rows
    // are 101, 103. Index 1 is therefore 102 in one and 103 in the other.
    return sim::Answer::ok(list).after(5);
  });
  openDelete(1);
  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().runPending();
  ASSERT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "阳光花园"}));

  // Set default on the row now at index 1.
  ASSERT_TRUE(h().tap(row(1)->defaultBtn));
  h().runPending();
  ASSERT_EQ(f.calls(operation::setDefaultCommunity).size(), 1u);
  // 102 here would mean the id was taken from the session's list at the row's index.
  EXPECT_EQ(f.calls(operation::setDefaultCommunity)[0].param("areaId"), "103");
  h().advance(1);
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaId.text(), "103");
}

TEST_F(ManageTest, ReplacementAfterALocalDeleteNamesTheRowsOwnCommunity) {
  withCommunities({community("103", "阳光花园", "310115", "浦东新区")});
  open();
  f.override(operation::deleteCommunity, [](const sim::Call& call, sim::State& state) {
    auto& list = state.data["communities"]["7"];
    list.erase(list.begin() + 1);
    // Far longer than the walk and the save below, so the delete's reply cannot reset the list
    // before the replacement is sent.
    return sim::Answer::ok(list).after(30);
  });
  openDelete(1);
  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().runPending();
  replaceByWalk(1, "杨光花园");
  tapSave();
  auto calls = f.calls(operation::replaceCommunity);
  ASSERT_EQ(calls.size(), 1u);
  // The replaced record was taken from the row's slot, so it names 103, although the session's
  // list still has 102 at that index.
  EXPECT_EQ(calls[0].param("areaId"), "103");
  EXPECT_EQ(calls[0].param("newAreaId"), "104");
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "104"}));
}

TEST_F(ManageTest, SetDefaultWorksFromIdleAndReloadsTheList) {
  open();
  auto& center = platform::NotificationCenter::defaultCenter();
  // The default row's button does nothing.
  h().tap(row(0)->defaultBtn);
  h().runPending();
  EXPECT_TRUE(f.calls(operation::setDefaultCommunity).empty());

  center.clearPosted();
  ASSERT_TRUE(h().tap(row(1)->defaultBtn));
  h().advance(1);
  ASSERT_EQ(f.calls(operation::setDefaultCommunity).size(), 1u);
  EXPECT_EQ(f.calls(operation::setDefaultCommunity)[0].param("areaId"), "102");
  // The server puts the new default first, and position 0 is what makes a row the default on the
  // screen.
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"102", "101"}));
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaId.text(), "102");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"翠湖苑", "锦绣花园"}));
  EXPECT_EQ(ui::Harness::text(*row(0)->areaBtn), "翠湖苑");
  EXPECT_TRUE(row(0)->isDefault());
  std::vector<std::string> names;
  for (auto& n : center.posted()) names.push_back(n.name);
  // The reset in the middle is posted by this screen, in refreshTableView, as its response to the
  // first notification.
  EXPECT_EQ(names, (std::vector<std::string>{"refreshTableView", "KVRAreaShouldResetNotification", "checkHasDownBuy"}));

  // Without a reply the row says so and nothing changes.
  f.override(operation::setDefaultCommunity, sim::Answer::raw(500, "oops"));
  h().advance(3);
  // The rows have changed places, so row 1 is now 101, and a failed request must leave 102 first.
  ASSERT_TRUE(h().tap(row(1)->defaultBtn));
  h().advance(1);
  EXPECT_TRUE(toastShows("网络异常，请稍后再试"));
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"102", "101"}));
}

TEST_F(ManageTest, LeavingWithUnsavedChangesAsksFirst) {
  open();
  addByWalk("徐汇区", "田林新苑");
  screen->backAction();
  h().runPending();
  EXPECT_EQ(alertTitle(), "小区设置尚未保存,确定退出吗?");
  ASSERT_TRUE(h().pickAlertAction("取消"));
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), screen);

  screen->backAction();
  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_FALSE(nav->isGenBack());
  // The addition lived only in the screen's copy of the list, so leaving drops it without a
  // request.
  EXPECT_EQ(sessionIds(), (std::vector<std::string>{"101", "102"}));
  EXPECT_TRUE(f.calls(operation::addCommunity).empty());

  // The next visit starts idle, and leaving it without changes goes at once.
  screen = std::make_shared<ChgAddrViewController>();
  // A new screen object copies the session's list again, so nothing of the abandoned edit carries
  // over.
  nav->pushViewController(screen, false);
  h().advance(1);
  EXPECT_TRUE(screen->isEditArea);
  EXPECT_EQ(screen->currAreaIndex, -1);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "翠湖苑"}));
  screen->backAction();
  h().advance(1);
  EXPECT_FALSE(h().alertText());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Two management screens alive at once (one left open on another stack):
// each keeps what it is editing, and a row's pick reaches only its own screen.
TEST_F(ManageTest, TwoScreensKeepTheirOwnEdits) {
  open();
  addByWalk("浦东新区", "杨光花园");
  ASSERT_TRUE(screen->isSaveShown());
  const auto firstNav = nav;
  const auto first = screen;

  // A second stack with its own screen; from here the helpers act on that one until the members
  // are set back.
  nav = std::make_shared<BaseNavigationController>(std::make_shared<sim::RootScreen>());
  h().show(nav);
  screen = std::make_shared<ChgAddrViewController>();
  nav->pushViewController(screen, false);
  h().advance(1);
  EXPECT_TRUE(screen->isEditArea);
  EXPECT_EQ(screen->currAreaIndex, -1);
  // The first screen's addition was never saved, so this one starts from 101 and 102, and row 1 is
  // a stored community to replace.
  replaceByWalk(1, "徐家汇花园");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "徐家汇花园"}));
  EXPECT_EQ(screen->saveOrUpate, ChgAddrViewController::kReplace);

  // The first screen's addition is still pending and its rows untouched.
  nav = firstNav;
  screen = first;
  h().show(nav);
  h().advance(3);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"锦绣花园", "翠湖苑", "杨光花园"}));
  EXPECT_EQ(screen->saveOrUpate, ChgAddrViewController::kAdd);
  EXPECT_FALSE(screen->isEditArea);
  EXPECT_EQ(screen->currAreaIndex, 2);
  // So a delete still waits for the save, and the save sends the addition.
  openDelete(1);
  EXPECT_TRUE(toastShows("请保存小区再做操作"));
  EXPECT_FALSE(h().alertText());
  tapSave();
  ASSERT_EQ(f.calls(operation::addCommunity).size(), 1u);
  // The id is the first screen's own pick; the replacement begun on the second screen did not
  // overwrite it.
  EXPECT_EQ(f.calls(operation::addCommunity)[0].param("areaId"), "104");
  EXPECT_TRUE(f.calls(operation::replaceCommunity).empty());
}

}  // namespace
}  // namespace nuvrel
