/*
 * Runs the prize and personal-information calls against a simulated server and checks both what
 * was sent and what the blocks received. A typical case starts a request with a block that copies
 * the reply into locals, lets the simulation run, and only then looks at those locals. Default
 * answers come from the simulation, and single operations are overridden where a special reply is
 * needed. The remaining cases cover the older result models, the share links and the table of
 * state texts, mostly without a server.
 */
#include "lucky/service/my_service.h"

#include "core/net/http_business.h"
#include "core/session/global_utils.h"
#include "lucky/older/my_prize.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Members are built in declaration order and destroyed in reverse, so the simulation exists before
// the login and outlives it. The member number 7 comes back as "memberId" in the expected
// parameters below.
class MyServiceTest : public ::testing::Test {
 protected:
  sim::Fixture fixture;
  sim::LoggedInMember member{7};
};

TEST_F(MyServiceTest, PrizeListSendsPagingAndTheListStatusOnlyWhenGiven) {
  struct Case {
    std::optional<std::string> listStatus;
    int64_t page;
    Json params;
  };
  const Case cases[] = {
      {std::nullopt, 1, {{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "1"}}},
      {"2", 3, {{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "3"}, {"status", "2"}}},
  };
  for (const Case& c : cases) {
    // The null block also proves that a request goes out when nobody waits for the reply.
    MyService::getPrize(c.listStatus, c.page, nullptr);
    fixture.settle();
    auto call = fixture.lastCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->path, "/nuvrel/manage/my");
    EXPECT_EQ(call->functionCode, operation::prizeList.functionCode);
    // The whole object is compared, so a stray "status" key in the first case would fail as surely
    // as a missing one in the second. Page 3 is expected as the text "3", not as a number.
    EXPECT_EQ(call->params, c.params);
  }
}

TEST_F(MyServiceTest, PrizeListMapsElementsWithTheirShareAndQuestionnaire) {
  std::optional<MyService::PrizeList> list;
  std::optional<MyService::PrizeList> completed;
  ResponseStatus status;
  MyService::getPrize(std::nullopt, 1, [&](const auto& reply) {
    status = reply.status;
    list = reply.data;
  });
  // Both requests are under way before the single settle below. The blocks hold references to the
  // locals above, so they must have run before this test returns.
  MyService::getPrize("2", 1, [&](const auto& reply) { completed = reply.data; });
  fixture.settle();
  EXPECT_TRUE(status.isSuccessful());
  // An ASSERT rather than an EXPECT, since the lines below dereference the list and must not run
  // without it.
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 10u);
  const Prize& first = *(*list)[0];
  EXPECT_EQ(first.prizeId, "1001");
  EXPECT_EQ(first.openPwd, "385912");
  ASSERT_TRUE(first.share);
  EXPECT_EQ(first.share->shareTitle, "我在小区抽中了有机牛奶");
  // The same link is read in two ways: first as the server sent it, then completed with the API
  // base.
  EXPECT_EQ(first.share->storedShareUrl(), "/web/lucky/grand.html?prizeId=1001");
  EXPECT_EQ(first.share->shareUrl(), "http://127.0.0.1:18080/nuvrel/web/lucky/grand.html?prizeId=1001");
  EXPECT_FALSE(first.questionnaire);
  // A nested model that the element does not carry stays a null pointer, so callers have to test
  // it before use.
  EXPECT_FALSE((*list)[1]->share);
  ASSERT_TRUE(completed);
  ASSERT_FALSE(completed->empty());
  ASSERT_TRUE((*completed)[0]->questionnaire);
  EXPECT_EQ((*completed)[0]->questionnaire->questionnaireIdUrl, "/questionnaire/12.html");
}

TEST_F(MyServiceTest, PrizeListRepliesOfEveryShape) {
  struct Case {
    const char* name;
    Json reply;
    std::string status, errorMsg;
    // Nothing means that the list itself must be absent; 0 means that it is present and empty.
    std::optional<size_t> count;
  };
  Json emptyShare = {{"prizeId", "1"}, {"share", Json::object()}};
  const Case cases[] = {
      {"no data", {{"status", "1"}, {"errorMsg", ""}}, "1", "", std::nullopt},
      {"empty data", {{"status", "1"}, {"errorMsg", ""}, {"data", Json::array()}}, "1", "", 0},
      {"refusal with data", {{"status", "0"}, {"errorMsg", "请先登录"}, {"data", Json::array({emptyShare})}}, "0",
       "请先登录", 1},
      {"numeric status", {{"status", 1}, {"errorMsg", ""}, {"data", Json::array({emptyShare})}}, "1", "", 1},
  };
  // The refusal case expects status "0" together with one element, which pins down that getPrize
  // maps data whatever the status. The numeric case shows that a status of 1 is read as the text
  // "1".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.override(operation::prizeList, sim::Answer::json(c.reply));
    std::optional<MyService::PrizeList> list;
    ResponseStatus status;
    MyService::getPrize("1", 1, [&](const auto& reply) {
      status = reply.status;
      list = reply.data;
    });
    fixture.settle();
    EXPECT_EQ(status.status, c.status);
    EXPECT_EQ(status.errorMsg, c.errorMsg);
    // Presence is compared before size, because the size can only be read when both sides hold a
    // value.
    ASSERT_EQ(list.has_value(), c.count.has_value());
    if (!list) continue;
    ASSERT_EQ(list->size(), *c.count);
    // A "share" object with no keys still gives a share model.
    if (!list->empty()) {
      EXPECT_TRUE((*list)[0]->share);
    }
  }
}

// Three kinds of failure are mixed here: no answer, an HTTP error, and a successful HTTP reply
// whose body is not JSON. Callers see the same status and message for all of them.
TEST_F(MyServiceTest, WithoutAReplyEveryOperationGetsTheNetworkErrorAndNoModel) {
  fixture.override(operation::prizeList, sim::Answer::none());
  fixture.override(operation::personalInfo, sim::Answer::raw(502, "Bad Gateway"));
  fixture.override(operation::prizeDetail, sim::Answer::none());
  fixture.override(operation::modifyPersonalInfo, sim::Answer::raw(200, "garbage"));
  // The replies carry different model types, an optional list or a shared pointer, so just the
  // presence of a model is recorded.
  std::vector<std::pair<ResponseStatus, bool>> got;  // status, model present
  MyService::getPrize(std::nullopt, 1, [&](const auto& reply) {
    got.push_back({reply.status, reply.data.has_value()});
  });
  MyService::getPersonalInfo([&](const auto& reply) { got.push_back({reply.status, reply.data != nullptr}); });
  MyService::getPrizeDetail("1001", [&](const auto& reply) { got.push_back({reply.status, reply.data != nullptr}); });
  // This operation has no model, so the flag is a constant and the status is what counts.
  MyService::modifyPersonalInfo(PersonalInfo(), [&](const auto& reply) { got.push_back({reply.status, false}); });
  fixture.advance(10);
  // A count of 4 catches a block that was never called as well as one called twice. The expected
  // values are equal for all operations, so the order of arrival does not matter.
  ASSERT_EQ(got.size(), 4u);
  for (const auto& [status, model] : got) {
    EXPECT_EQ(status.status, "0");
    EXPECT_EQ(status.errorMsg, "网络异常，请稍后再试");
    EXPECT_FALSE(model);
  }
}

TEST_F(MyServiceTest, ModifySendsOnlyTheFieldsThatAreSet) {
  struct Case {
    // A default Value counts as unset and leaves its key out, while Value("") is set and is sent
    // as an empty text. The first two cases of "age" show the difference.
    platform::Value age, sex;
    Json params;
  };
  const Case cases[] = {
      {platform::Value(), platform::Value("2"), {{"memberId", "7"}, {"sex", "2"}}},
      {platform::Value(""), platform::Value(), {{"memberId", "7"}, {"age", ""}}},
      {platform::Value("3"), platform::Value("1"), {{"memberId", "7"}, {"age", "3"}, {"sex", "1"}}},
      {platform::Value(), platform::Value(), {{"memberId", "7"}}},
  };
  for (const Case& c : cases) {
    PersonalInfo info;
    info.age = c.age;
    info.sex = c.sex;
    // Being optional, it stays empty if the block never runs, which the ASSERT below reports.
    std::optional<ResponseStatus> status;
    MyService::modifyPersonalInfo(info, [&](const auto& reply) { status = reply.status; });
    fixture.settle();
    EXPECT_EQ(fixture.lastCall()->functionCode, operation::modifyPersonalInfo.functionCode);
    EXPECT_EQ(fixture.lastCall()->params, c.params);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isSuccessful());
  }
}

TEST_F(MyServiceTest, PersonalInfoAndPrizeDetailMapTheirData) {
  std::shared_ptr<PersonalInfo> info;
  MyService::getPersonalInfo([&](const auto& reply) { info = reply.data; });
  std::shared_ptr<PrizeDetail> detail;
  ResponseStatus refused;
  MyService::getPrizeDetail("1002", [&](const auto& reply) { detail = reply.data; });
  // An unknown id still reaches the block, with the server's refusal in the status and a null
  // model. The check inside the block counts only if the block runs, and the checks on "refused"
  // further down prove that it did.
  MyService::getPrizeDetail("nope", [&](const auto& reply) {
    refused = reply.status;
    EXPECT_FALSE(reply.data);
  });
  fixture.settle();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->nickNane.text(), "小林");
  EXPECT_EQ(info->age.text(), "2");
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->prizeName, "保温杯");
  EXPECT_EQ(detail->price, "59.90");
  EXPECT_EQ(refused.status, "0");
  EXPECT_EQ(refused.errorMsg, "奖品不存在");
}

// A stored path such as "/s/1" gets the API base in front when read, while a link that already has
// a scheme comes back unchanged.
TEST(MyPrizeShareTest, LinkReadersCompleteRelativePathsOnly) {
  MyPrizeShare share;
  share.setShareUrl("/s/1");
  share.setShareIconUrl("https://cdn.example/i.png");
  share.setSharePicUrl("");
  EXPECT_EQ(share.shareUrl(), platform::Config::current().apiBase + "/s/1");
  EXPECT_EQ(share.storedShareUrl(), "/s/1");
  EXPECT_EQ(share.shareIconUrl(), "https://cdn.example/i.png");
}

// Unlike MyService::getPrize, this result type looks at the status first: with "0" the list stays
// empty although the reply carried an element.
TEST(GetMyPrizeListResultTest, DataIsMappedOnlyWhenStatusIsNotZero) {
  Json element = {{"prizeId", "9"}, {"prizeIconUrl", "/p/9.png"}, {"share", {{"shareTitle", "t"}}}};
  auto refused = GetMyPrizeListResult::getMyPrizeListResultWithDict(
      Json{{"status", "0"}, {"errorMsg", "不行"}, {"data", Json::array({element})}});
  EXPECT_EQ(refused->status, "0");
  EXPECT_EQ(refused->errorMsg, "不行");
  EXPECT_TRUE(refused->data.empty());

  auto ok = GetMyPrizeListResult::getMyPrizeListResultWithDict(
      Json{{"status", "1"}, {"errorMsg", ""}, {"data", Json::array({element, {{"prizeId", "10"}}})}});
  ASSERT_EQ(ok->data.size(), 2u);
  EXPECT_EQ(ok->data[0]->prizeId, "9");
  // In this model prizeIconUrl is a reader that completes the path; in Prize it is a plain field
  // holding the text as received.
  EXPECT_EQ(ok->data[0]->prizeIconUrl(), platform::Config::current().apiBase + "/p/9.png");
  ASSERT_TRUE(ok->data[0]->share);
  EXPECT_EQ(ok->data[1]->prizeId, "10");

  // No dictionary at all still gives an object, with empty fields, so the result can be read
  // without a null test.
  auto none = GetMyPrizeListResult::getMyPrizeListResultWithDict(std::nullopt);
  EXPECT_TRUE(none->status.empty());
  EXPECT_TRUE(none->data.empty());
}

// Here the status and the list arrive together in one result object, and the caller supplies the
// member and paging parameters itself. Their numbers are therefore not turned into text as
// getPrize's page number is.
TEST_F(MyServiceTest, SecondRoadPrizeListBuildsTheResult) {
  std::shared_ptr<GetMyPrizeListResult> result;
  HttpBusiness::GetMyPrizeListWith<GetMyPrizeListResult>(
      Json{{"memberId", "7"}, {"pageSize", 10}, {"pageNumber", 1}, {"status", "1"}},
      [&](const Reply<std::shared_ptr<GetMyPrizeListResult>>& r) { result = r.data; }, false);
  fixture.settle();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, "1");
  ASSERT_EQ(result->data.size(), 10u);
  EXPECT_EQ(result->data[0]->prizeId, "1001");
  // The standard writer keeps numbers as numbers.
  EXPECT_EQ(fixture.lastCall()->params["pageSize"], 10);
}

TEST(PrizeStateTest, TextsOfTheStates) {
  EXPECT_FALSE(prizeStateTexts("0"));
  EXPECT_FALSE(prizeStateTexts(""));
  // value() throws on an empty optional, so a state that stops being known fails the test at this
  // point.
  auto missing = prizeStateTexts("1").value();
  EXPECT_TRUE(missing.listHead.empty());
  EXPECT_TRUE(missing.missingAddressAlert);
  EXPECT_EQ(missing.listBody, "请填写收件地址,以便我们将礼品送出.");
  EXPECT_EQ(missing.deliveryMode, " 快递配送 ");
  auto pickUp = prizeStateTexts("6").value();
  EXPECT_EQ(pickUp.listHead, "提取码:%@");
  EXPECT_EQ(pickUp.listHeadField, "openPwd");
  EXPECT_EQ(pickUp.deliveryMode, " 用户自提 ");
  EXPECT_TRUE(pickUp.statusRow.empty());
  auto appointed = prizeStateTexts("7").value();
  EXPECT_TRUE(appointed.usesPickupAddress);
  EXPECT_EQ(appointed.deliveryMode, " 指定领取 ");
  EXPECT_EQ(prizeStateTexts("9")->statusRow, "已签收");
}

// The detail's columns of the state table, one row a state.
TEST(PrizeStateTest, DetailColumnsOfTheStates) {
  using Colour = PrizeStateTexts::ModeColour;
  // Rows are filled by position, so a field inserted in the middle would shift the values after it
  // in each row below.
  struct Row {
    const char* state;
    Colour colour;
    const char* head;
    const char* contact;
    bool endTime, addAddress;
    const char* first;
    const char* second;
    bool rowHidden, trackingHidden, courierNone;
  };
  // The rows for "2" and "5" hold nothing but defaults, which guards the states that the detail
  // columns leave untouched. "3", "8" and "9" share the courier lines and differ in the last two
  // flags.
  const Row rows[] = {
      {"1", Colour::Green, "", "", true, true, "快递公司：无", "快递单号：无", false, false, false},
      {"2", Colour::Unchanged, "", "", false, false, "", "", false, false, false},
      {"3", Colour::Green, "", "联系人:%@", false, false, "快递公司：%@", "快递单号：%@", false, false, false},
      {"4", Colour::Orange, "已领取", "", true, false, "%@", "提供商家：%@", true, true, false},
      {"5", Colour::Unchanged, "", "", false, false, "", "", false, false, false},
      {"6", Colour::Orange, "提取码:%@", "", true, false, "领取%@", "提供商家：%@", true, true, false},
      {"7", Colour::Orange, "", "领取地址:", true, false, "沟通方式：Orvane客服与您联系", "提供商家：%@", true, true, false},
      {"8", Colour::Green, "", "联系人:%@", true, false, "快递公司：%@", "快递单号：%@", false, false, true},
      {"9", Colour::Green, "", "收货人:%@", false, false, "快递公司：%@", "快递单号：%@", false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    auto t = prizeStateTexts(r.state).value();
    EXPECT_EQ(t.modeColour, r.colour);
    EXPECT_EQ(t.detailHead, r.head);
    EXPECT_EQ(t.detailContact, r.contact);
    EXPECT_EQ(t.detailEndTime, r.endTime);
    EXPECT_EQ(t.addAddressButton, r.addAddress);
    EXPECT_EQ(t.logisticsFirst, r.first);
    EXPECT_EQ(t.logisticsSecond, r.second);
    EXPECT_EQ(t.statusRowHidden, r.rowHidden);
    EXPECT_EQ(t.trackingHidden, r.trackingHidden);
    EXPECT_EQ(t.courierNone, r.courierNone);
  }
}

}  // namespace
}  // namespace nuvrel
