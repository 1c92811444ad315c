/*
 * Runs the service against a simulated server and checks both directions: the parameters that went
 * out and the Reply that came back. Each test logs in member 7, makes a fixture, sends a request
 * and then advances the fixture's time so the reply can arrive. fixture.override replaces an
 * operation's answer until it is overridden again, so the order of steps within a test matters,
 * above all where a stored reply is to answer for a lost one. One table lists an entry for each
 * operation, and a single test runs them all through the same canned replies.
 */
#include "services/coinmall/cloud_coin_service.h"

#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

TEST(CloudCoinServiceTest, GoodsListCarriesThePageAsGivenAndMapsInOrder) {
  // This login is where the "memberId" of "7" in the expected parameters comes from; no test
  // passes it to the service.
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  std::vector<Reply<CloudCoinService::ExSampleList>> replies;
  // Sends the same request each time and appends the reply, so replies[0], [1] and [2] are the
  // outcomes of the first, second and third ask.
  auto ask = [&] {
    CloudCoinService::getExSampleList(1, 6, [&](const auto& reply) { replies.push_back(reply); });
    fixture.advance(10);
  };
  ask();
  auto call = fixture.lastCall();
  EXPECT_EQ(call->path, "/nuvrel/manage/exchange");
  // The service puts the page numbers in as integers, yet they are compared as text: 6 is recorded
  // as "6".
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}, {"pageSize", "6"}, {"pageNumber", "1"}}));
  ASSERT_EQ(replies.size(), 1u);
  ASSERT_TRUE(replies[0].data);
  ASSERT_EQ(replies[0].data->size(), 6u);
  EXPECT_EQ((*replies[0].data)[0]->exSampleExPrice.text(), "1200");
  EXPECT_EQ((*replies[0].data)[3]->exSampleTag.text(), "0");

  // Cached: a lost reply gives the stored list; a reply without "data" none.
  fixture.override(operation::exchangeGoods, sim::Answer::none());
  // Depends on the first ask having succeeded, since that reply is the one stored and now given
  // back.
  ask();
  ASSERT_TRUE(replies[1].data);
  EXPECT_EQ(replies[1].data->size(), 6u);
  fixture.override(operation::exchangeGoods, sim::Answer::ok());
  ask();
  // An answer did arrive here, so the stored list does not step in. The reply is a success with no
  // list, which callers must be ready for.
  EXPECT_TRUE(replies[2].isSuccessful());
  EXPECT_FALSE(replies[2].data);

  // Nothing stored for another page: the network-error status.
  fixture.override(operation::exchangeGoods, sim::Answer::none());
  // Page 1 is in the store, but page 2 was never asked for, and a stored reply serves only a
  // request with the same parameters.
  CloudCoinService::getExSampleList(2, 6, [&](const auto& reply) { replies.push_back(reply); });
  fixture.advance(10);
  EXPECT_EQ(replies[3].status.errorMsg, "网络异常，请稍后再试");
}


// Each operation of the service, called with a block that notes whether a
// result came and which status: the canned replies below run through all.
struct Noted {
  // Tells a block that never ran from one that ran without a result; the other fields would look
  // the same in both cases.
  bool called = false;
  bool answered = false;
  bool hasResult = false;
  std::string status;
};

template <class T>
bool present(const T& data) {
  // std::monostate does not convert to bool, so that case must be cut out at compile time. For a
  // list this asks whether there is a list at all: an empty one still counts as present.
  if constexpr (std::is_same_v<T, std::monostate>) {
    return false;
  } else {
    return static_cast<bool>(data);
  }
}

template <class T>
ReplyBlock<T> noting(Noted& noted) {
  // Holds the Noted by reference, so the object has to outlive the reply. The tests advance the
  // clock while it is still in scope.
  return [&noted](const Reply<T>& reply) {
    noted = {true, reply.answered, present(reply.data), reply.status.status};
  };
}

struct Sent {
  const char* name;
  // A reference to the catalogue's own object and not a copy, which lets the test below recognise
  // an operation by its address.
  const Operation& operation;
  std::function<void(Noted&)> send;
};

// The rows run in this order on one fixture, so a row can depend on what an earlier one left
// behind in the simulated server. Put new rows where that state suits them.
std::vector<Sent> everyOperation() {
  using S = CloudCoinService;
  // The fields are money, exOrderId and overTime, in that order. The lambdas copy the request, as
  // they are called after this function has returned.
  const ExSamplePayRequest pay{"800", "9301", "900"};
  return {
      {"goods", operation::exchangeGoods, [](Noted& n) { S::getExSampleList(1, 10, noting<S::ExSampleList>(n)); }},
      {"orders", operation::exchangeOrders,
       [](Noted& n) { S::getExOrderSampleList(1, noting<S::List<ExOrderSample>>(n)); }},
      {"vouchers", operation::exchangeVouchers,
       [](Noted& n) { S::getExOrderVirtualList(1, noting<S::List<ExOrderVirtual>>(n)); }},
      {"detail", operation::exchangeGoodDetail,
       [](Noted& n) { S::getExSampleDetail("6001", noting<std::shared_ptr<ExSampleDetail>>(n)); }},
      {"order detail", operation::exchangeOrderDetail,
       [](Noted& n) { S::getExOrderSampleDetail("9101", noting<std::shared_ptr<ExOrderSampleDetail>>(n)); }},
      {"voucher detail", operation::exchangeVoucherDetail,
       [](Noted& n) { S::getExOrderVirtualDetail("9201", noting<std::shared_ptr<ExOrderVirtualDetail>>(n)); }},
      {"lock", operation::exchangeLock,
       [](Noted& n) { S::lockExSample("6001", noting<std::shared_ptr<LockExSampleResult>>(n)); }},
      {"alipay", operation::exchangeAlipayPostage,
       [pay](Noted& n) { S::payByAlipay(pay, noting<std::shared_ptr<ExSampleAlipayPayParam>>(n)); }},
      {"wechat", operation::exchangeWeChatPostage,
       [pay](Noted& n) { S::payByWebChat(pay, noting<std::shared_ptr<ExSampleWebChatPayParam>>(n)); }},
      {"wallet", operation::exchangeWalletPostage,
       [pay](Noted& n) { S::payByBalance(pay, noting<S::DataStatus>(n)); }},
      // After the orders: the stand-in takes none on a released lock.
      {"unlock", operation::exchangeUnlock, [](Noted& n) { S::unLockExSample("9301", noting<S::DataStatus>(n)); }},
      {"pay result", operation::exchangePostageState,
       [](Noted& n) { S::getPayResult("P1", noting<std::optional<std::string>>(n)); }},
      {"ads", operation::exchangeAds, [](Noted& n) { S::getExSampleAd(noting<S::List<ExSampleAd>>(n)); }},
      {"virtual", operation::exchangeVirtual, [](Noted& n) { S::exchangeExVirtual("6011", noting<S::DataStatus>(n)); }},
      {"receipt", operation::exchangeConfirmReceipt,
       [](Noted& n) { S::confirmReceiptionWithExOrderId("9102", noting<std::monostate>(n)); }},
      {"comment", operation::exchangeSubmitComment,
       [](Noted& n) { S::submitCommentWithexOrderId("9103", "好", "5", noting<std::monostate>(n)); }},
      {"evaluable", operation::exchangeEvaluableGoods,
       [](Noted& n) { S::getEvaluableGoodsList(noting<S::List<EvaluableGoods>>(n)); }},
      {"comments", operation::exchangeComments,
       [](Noted& n) { S::getCommentListWithExSampleId("6001", 2, 1, noting<S::List<GoodsComment>>(n)); }},
      {"report", operation::exchangeReportComment,
       [](Noted& n) { S::reportWithCommentId("1", noting<std::monostate>(n)); }},
  };
}

TEST(CloudCoinServiceTest, EveryOperationGivesNothingWithoutDataAndTheLostReplyApart) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  for (const Sent& sent : everyOperation()) {
    SCOPED_TRACE(sent.name);
    // The stand-in's own answer gives a result to all but the status-only three.
    Noted demo;
    // Goes out before anything is overridden, so the answer is the simulated server's own for this
    // operation.
    sent.send(demo);
    fixture.advance(1);
    ASSERT_TRUE(demo.called);
    EXPECT_TRUE(demo.answered);
    const bool statusOnly = &sent.operation == &operation::exchangeConfirmReceipt ||
                            &sent.operation == &operation::exchangeSubmitComment ||
                            &sent.operation == &operation::exchangeReportComment;
    EXPECT_EQ(demo.hasResult, !statusOnly);
    // Checks the table itself: a row that pairs a method with the wrong operation stops here,
    // before the overrides below are set on an operation that was never called.
    ASSERT_TRUE(fixture.lastCall()->is(sent.operation));

    // The two ways of having no data, the key missing and the key null, have to look the same to
    // the caller: a success without a result.
    for (const Json& reply : {Json{{"status", "1"}, {"errorMsg", ""}}, Json{{"status", "1"}, {"data", nullptr}}}) {
      fixture.override(sent.operation, sim::Answer::json(reply));
      Noted bare;
      sent.send(bare);
      fixture.advance(1);
      EXPECT_TRUE(bare.answered);
      EXPECT_EQ(bare.status, "1");
      EXPECT_FALSE(bare.hasResult) << reply.dump();
    }
    // A lost reply of an uncached operation is told apart from a refusal.
    if (!sent.operation.cached) {
      fixture.override(sent.operation, sim::Answer::none());
      Noted lost;
      sent.send(lost);
      // The clock moves on by 15 and not by 1, to give the exchange time to be given up.
      fixture.advance(15);
      // The status of "0" alone would read like a refusal by the server; only `answered` shows
      // that no reply came.
      EXPECT_FALSE(lost.answered);
      EXPECT_EQ(lost.status, "0");
      EXPECT_FALSE(lost.hasResult);
    }
  }
}

TEST(CloudCoinServiceTest, OperationsWithoutCompletionStillSend) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  // The three calls cover the local paths that handle a missing block: a data status and a list,
  // which go through sendMapped, and a status-only operation, which has its own wrapper.
  CloudCoinService::exchangeExVirtual("6011", nullptr);
  CloudCoinService::reportWithCommentId("3", nullptr);
  CloudCoinService::getExSampleAd(nullptr);
  fixture.advance(1);
  EXPECT_EQ(fixture.calls(operation::exchangeVirtual).size(), 1u);
  EXPECT_EQ(fixture.calls(operation::exchangeReportComment).size(), 1u);
  EXPECT_EQ(fixture.calls(operation::exchangeAds).size(), 1u);
}

TEST(CloudCoinServiceTest, DetailRebuildsItsParameterListAndTheCacheAnswersForIt) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  std::vector<Reply<std::shared_ptr<ExSampleDetail>>> replies;
  auto ask = [&](const std::string& id) {
    CloudCoinService::getExSampleDetail(id, [&](const auto& reply) { replies.push_back(reply); });
    fixture.advance(15);
  };
  // The reply mixes numbers with text: the price 300 and the weight 2.5 are numbers. The
  // expectations below read them back through text() as "300" and "2.5".
  fixture.override(operation::exchangeGoodDetail,
                   sim::Answer::ok(Json{{"exSampleId", "5"},
                                        {"exSampleExPrice", 300},
                                        {"status", 1},
                                        {"exSampleParamList",
                                         Json::array({{{"exSampleParamName", "产地"}, {"exSampleParamValue", "五常"}},
                                                      {{"exSampleParamName", "重量"}, {"exSampleParamValue", 2.5}}})}}));
  ask("5");
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"exSampleId", "5"}}));
  ASSERT_TRUE(replies[0].data);
  EXPECT_EQ(replies[0].data->exSampleExPrice.text(), "300");
  EXPECT_EQ(replies[0].data->status.intValue(), 1);
  ASSERT_EQ(replies[0].data->exSampleParamList.size(), 2u);
  EXPECT_EQ(replies[0].data->exSampleParamList[0]->exSampleParamName.text(), "产地");
  EXPECT_EQ(replies[0].data->exSampleParamList[1]->exSampleParamValue.text(), "2.5");

  // Stored for this good: a failed exchange answers with the stored detail.
  fixture.override(operation::exchangeGoodDetail, sim::Answer::none());
  ask("5");
  ASSERT_TRUE(replies[1].data);
  // A stored answer arrives with the success status, so by that status it looks like a fresh one.
  EXPECT_EQ(replies[1].status.status, "1");
  // The list is rebuilt from the stored data on this path as well, so both parameters are there
  // again.
  EXPECT_EQ(replies[1].data->exSampleParamList.size(), 2u);
  // Nothing stored for another good: the network-error status and nothing.
  ask("6");
  EXPECT_FALSE(replies[2].data);
  EXPECT_EQ(replies[2].status.errorMsg, "网络异常，请稍后再试");

  // Without a list, or with null: an empty one.
  for (bool withNull : {false, true}) {
    Json data = {{"exSampleId", "7"}};
    if (withNull) data["exSampleParamList"] = nullptr;
    fixture.override(operation::exchangeGoodDetail, sim::Answer::ok(data));
    // Cleared so that replies[0] is this round's answer and not one from the asks above.
    replies.clear();
    ask("7");
    ASSERT_TRUE(replies[0].data);
    EXPECT_TRUE(replies[0].data->exSampleParamList.empty());
  }
}

TEST(CloudCoinServiceTest, PayOrdersAndDataStatuses) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  const ExSamplePayRequest pay{"800", "9301", "900"};
  CloudCoinService::payByAlipay(pay, nullptr);
  CloudCoinService::payByWebChat(pay, nullptr);
  CloudCoinService::payByBalance(pay, nullptr);
  fixture.advance(1);
  const Json withTime = {{"memberId", "7"}, {"money", "800"}, {"exOrderId", "9301"}, {"overTime", "900"}};
  // at(0) throws if the call was never made, so a missing request ends the test here and no empty
  // entry is read.
  EXPECT_EQ(fixture.calls(operation::exchangeAlipayPostage).at(0).params, withTime);
  EXPECT_EQ(fixture.calls(operation::exchangeWeChatPostage).at(0).params, withTime);
  EXPECT_EQ(fixture.calls(operation::exchangeWalletPostage).at(0).params,
            (Json{{"memberId", "7"}, {"money", "800"}, {"exOrderId", "9301"}}));

  // Two statuses: the reply's and the data part's.
  using S = CloudCoinService;
  // The rows cover both routes by which a data status travels: the exchange sender for the first
  // two and the balance sender for the last.
  const std::pair<const Operation*, std::function<void(ReplyBlock<S::DataStatus>)>> twoStatus[] = {
      {&operation::exchangeVirtual, [](auto block) { S::exchangeExVirtual("6011", block); }},
      {&operation::exchangeUnlock, [](auto block) { S::unLockExSample("9301", block); }},
      {&operation::exchangeWalletPostage, [pay](auto block) { S::payByBalance(pay, block); }},
  };
  for (const auto& [op, send] : twoStatus) {
    SCOPED_TRACE(op->name);
    // ok() makes the outer reply a success, while the data part inside it reports a failure. The
    // two must arrive side by side, neither overwriting the other.
    fixture.override(*op, sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "商品已兑换完了"}}));
    std::optional<Reply<S::DataStatus>> got;
    send([&](const auto& reply) { got = reply; });
    fixture.advance(1);
    // Two levels are tested: that the block ran at all, and that its reply held a data status.
    ASSERT_TRUE(got && got->data);
    EXPECT_EQ(got->status.status, "1");
    EXPECT_EQ(got->data->status, "0");
    EXPECT_EQ(got->data->errorMsg, "商品已兑换完了");
  }

  // The pay result is the text under "status" of the data part.
  fixture.override(operation::exchangePostageState, sim::Answer::ok(Json{{"status", 1}}));
  std::optional<std::string> paid;
  S::getPayResult("P1", [&](const auto& reply) { paid = reply.data; });
  fixture.advance(1);
  EXPECT_EQ(paid, "1");
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"orderId", "P1"}}));
}

TEST(CloudCoinServiceTest, PagedAndCommentRequestsCarryTheirNumbers) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  // The overload without a size fills in 10, which is what the parameters below show.
  CloudCoinService::getExSampleList(3, nullptr);
  fixture.advance(1);
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "3"}}));
  // Despite its name, the overload with a size sends the goods request, so the operation is
  // checked as well as the numbers.
  CloudCoinService::getExOrderSampleList(2, 6, nullptr);
  fixture.advance(1);
  EXPECT_TRUE(fixture.lastCall()->is(operation::exchangeGoods));
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"pageSize", "6"}, {"pageNumber", "2"}}));
  CloudCoinService::getExOrderVirtualList(2, nullptr);
  fixture.advance(1);
  // The service does not set this 10 itself; it comes from DataService's default paging.
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "2"}}));
  std::vector<std::string> ids;
  CloudCoinService::getCommentListWithExSampleId("6011", 2, 1, [&](const auto& reply) {
    // value() throws when the reply has no list, so a missing list cannot pass for one without
    // comments.
    for (const auto& comment : reply.data.value()) ids.push_back(comment->commentId.text());
  });
  fixture.advance(1);
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}, {"exSampleId", "6011"}, {"pageSize", "2"}, {"pageNumber", "1"}}));
  // Two ids, matching the page size of 2, in the order of the reply.
  EXPECT_EQ(ids, (std::vector<std::string>{"10", "11"}));
  CloudCoinService::submitCommentWithexOrderId("9103", "好用", "4", nullptr);
  fixture.advance(1);
  EXPECT_EQ(fixture.lastCall()->params,
            (Json{{"memberId", "7"}, {"exOrderId", "9103"}, {"commentContent", "好用"}, {"commentStar", "4"}}));
}

}  // namespace
}  // namespace nuvrel
