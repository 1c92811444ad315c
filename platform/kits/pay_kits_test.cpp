/*
 * Plays the payment round trips of the Alipay and WeChat kits against a delegate that routes
 * return URLs as the application would. A test scripts an answer before paying, or pays first and
 * answers later; the result then comes back by direct callback or as a URL that the delegate hands
 * to the matching kit. Results gather in two vectors of the fixture, which stay empty until the
 * main loop runs, so each expectation depends on whether a turn has passed.
 */
#include "testing/platform/kit_test_support.h"

#include "platform/kits/url_parts.h"

#include <climits>

namespace platform::kits {
namespace {

class PayKitsTest : public KitsTest {
 protected:
  // The base set-up runs first because the routing is attached to the delegate, which must exist
  // by then.
  void SetUp() override {
    KitsTest::SetUp();
    // The application's routing of return URLs: pay-app hosts to the Alipay
    // kit, the WeChat id's scheme to the WeChat kit; both end in `results`.
    delegate->onURL = [this](const std::string& url) {
      // A URL that does not parse falls through to the WeChat branch, which refuses what is not
      // its own.
      auto parts = parseUrl(url);
      if (parts && parts->host == kAlipayPaymentHost)
        Kits::alipay().processPaymentReturn(url, handler());
      else if (parts && parts->host == kAlipayAuthHost)
        Kits::alipay().processAuthReturn(url, handler());
      else
        Kits::weChat().handleOpenURL(url, [this](const WeChatResponse& r) { weChatResponses.push_back(r); });
    };
  }
  // Stores just the status text. A result without a status shows up as "?", so it still counts as
  // an arrival and fails the comparison.
  AlipayKit::ResultCallback handler() {
    return [this](const Json& result) { results.push_back(result.value(kAlipayResultStatus, "?")); };
  }

  std::vector<std::string> results;
  std::vector<WeChatResponse> weChatResponses;
};

TEST_F(PayKitsTest, ScriptedAlipayResultArrivesOnTheNextTurnNeverInsidePay) {
  kits.alipay->script(kAlipaySuccess);
  Kits::alipay().pay("partner=\"p\"&sign=\"s\"", "nuvrelpay", handler());
  EXPECT_TRUE(results.empty());
  turn();
  EXPECT_EQ(results, std::vector<std::string>{"9000"});
  ASSERT_EQ(kits.alipay->payments().size(), 1u);
  EXPECT_EQ(kits.alipay->payments()[0].orderString, "partner=\"p\"&sign=\"s\"");
  EXPECT_EQ(kits.alipay->payments()[0].appScheme, "nuvrelpay");
}

TEST_F(PayKitsTest, EveryScriptedStatusTakesBothRoadsToTheSameHandler) {
  // Five statuses by two roads make ten rounds, so both logs are emptied at the start of each
  // round.
  for (const char* status : {kAlipaySuccess, kAlipayProcessing, kAlipayFailed, kAlipayCancelled, kAlipayNetworkError}) {
    for (AlipayDelivery via : {AlipayDelivery::Callback, AlipayDelivery::ReturnUrl}) {
      SCOPED_TRACE(std::string(status) + (via == AlipayDelivery::Callback ? " callback" : " url"));
      results.clear();
      delegate->urls.clear();
      kits.alipay->script(status, via);
      Kits::alipay().pay("order", "nuvrelpay", handler());
      // The return URL road queues once more inside processPaymentReturn, after the delegate got
      // the URL, so one queued step is not enough to bring the result back.
      MainLoop::main().advance(0);
      EXPECT_EQ(results, std::vector<std::string>{status});
      if (via == AlipayDelivery::ReturnUrl) {
        ASSERT_EQ(delegate->urls.size(), 1u);
        EXPECT_TRUE(delegate->urls[0].starts_with("nuvrelpay://safepay/")) << delegate->urls[0];
      } else {
        EXPECT_TRUE(delegate->urls.empty());
      }
    }
  }
}

TEST_F(PayKitsTest, UnansweredPaymentWaitsUntilTheTestAnswers) {
  // The script entry is used up by "first", which leaves "second" as the payment that waits and
  // that answer() finds below.
  kits.alipay->scriptNoAnswer();
  Kits::alipay().pay("first", "nuvrelpay", handler());
  Kits::alipay().pay("second", "nuvrelpay", handler());
  MainLoop::main().advance(600);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(kits.alipay->waitingPayments(), 1u);  // the scripted "no answer" never waits
  EXPECT_TRUE(kits.alipay->answer(kAlipayCancelled));
  // The queue is already empty here although the first answer has not arrived yet: answering takes
  // the payment out at once, delivery follows on the turn.
  EXPECT_FALSE(kits.alipay->answer(kAlipaySuccess));
  EXPECT_TRUE(results.empty());
  turn();
  EXPECT_EQ(results, std::vector<std::string>{"6001"});
}

TEST_F(PayKitsTest, APaymentIsAwaitedUntilItsResultIsBackOrTheMemberLeftIt) {
  Kits::weChat().registerApp("wxdemo");
  EXPECT_FALSE(Kits::alipay().awaitsResult());
  EXPECT_FALSE(Kits::weChat().awaitsResult());
  // Both of Alipay's roads back: owed until the result reaches the handler.
  for (AlipayDelivery via : {AlipayDelivery::Callback, AlipayDelivery::ReturnUrl}) {
    results.clear();
    Kits::alipay().pay("order", "nuvrelpay", handler());
    EXPECT_TRUE(Kits::alipay().awaitsResult());
    ASSERT_TRUE(kits.alipay->answer(kAlipaySuccess, via));
    // Answered but not yet delivered still counts as awaited. The payment has left the waiting
    // queue, and the count of results on their way now stands for it.
    EXPECT_TRUE(Kits::alipay().awaitsResult());
    MainLoop::main().advance(0);
    EXPECT_EQ(results, std::vector<std::string>{"9000"});
    EXPECT_FALSE(Kits::alipay().awaitsResult());
  }
  // Left in the pay app, or scripted never to answer: nothing is owed.
  Kits::alipay().pay("order", "nuvrelpay", handler());
  // Abandoning takes the payment out of the queue without calling its handler.
  EXPECT_TRUE(kits.alipay->abandon());
  EXPECT_FALSE(Kits::alipay().awaitsResult());
  kits.alipay->scriptNoAnswer();
  Kits::alipay().pay("order", "nuvrelpay", handler());
  // A payment scripted with no answer uses up its entry and is never queued, so nothing is awaited
  // even straight after pay().
  EXPECT_FALSE(Kits::alipay().awaitsResult());

  WeChatPayRequest request{"wxdemo", "p", "prepay", "n", 1, kWeChatPayPackage, "s"};
  ASSERT_TRUE(Kits::weChat().sendPayRequest(request));
  EXPECT_TRUE(Kits::weChat().awaitsResult());
  ASSERT_TRUE(kits.weChat->answer(kWeChatSuccess));
  EXPECT_TRUE(Kits::weChat().awaitsResult());
  MainLoop::main().advance(0);
  ASSERT_EQ(weChatResponses.size(), 1u);
  EXPECT_FALSE(Kits::weChat().awaitsResult());
  ASSERT_TRUE(Kits::weChat().sendPayRequest(request));
  EXPECT_TRUE(kits.weChat->abandon());
  // The first abandon() took the one waiting request, so the second finds none and reports false.
  EXPECT_FALSE(kits.weChat->abandon());
  EXPECT_FALSE(Kits::weChat().awaitsResult());
}

TEST_F(PayKitsTest, ReturnUrlsAreReadOnlyUnderTheirOwnHost) {
  const std::string payment = alipayReturnUrl("nuvrelpay", kAlipayPaymentHost, alipayResult("9000"));
  const std::string auth = alipayReturnUrl("nuvrelpay", kAlipayAuthHost, alipayResult("6001"));
  // Each URL goes to the processor of the other host first, and both are dropped without a
  // callback.
  Kits::alipay().processAuthReturn(payment, handler());
  Kits::alipay().processPaymentReturn(auth, handler());
  // The payload decodes to "{broken", which is not JSON.
  Kits::alipay().processPaymentReturn("nuvrelpay://safepay/?result=%7Bbroken", handler());
  // Valid JSON under the right host, but resultStatus is the number 9000 where text is expected,
  // so it is dropped as well.
  Kits::alipay().processPaymentReturn("nuvrelpay://safepay/?result=%7B%22resultStatus%22%3A9000%7D", handler());
  turn();
  EXPECT_TRUE(results.empty());
  // The same auth URL that was refused above is taken by its own processor, still with the
  // callback on a later turn.
  Kits::alipay().processAuthReturn(auth, handler());
  EXPECT_TRUE(results.empty());
  turn();
  EXPECT_EQ(results, std::vector<std::string>{"6001"});
}

TEST_F(PayKitsTest, WeChatPayRequestIsRecordedWithItsPackageAndUnsignedTimestamp) {
  ASSERT_TRUE(Kits::weChat().registerApp("wxdemo"));
  // 4000000000 is above the signed limit 2147483647 but below the unsigned 32-bit limit
  // 4294967295, so a signed conversion on the way to the record would change it.
  WeChatPayRequest request{"wxdemo", "1900000109", "wx2016", "nonce", 4000000000u, kWeChatPayPackage, "SIGN"};
  EXPECT_TRUE(Kits::weChat().sendPayRequest(request));
  auto calls = kits.weChat->callsNamed("sendPayRequest");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args["package"], "Sign=WXPay");
  // Past the signed 32-bit range: still the same unsigned number.
  EXPECT_TRUE(calls[0].args["timeStamp"].is_number_unsigned());
  EXPECT_EQ(calls[0].args["timeStamp"].get<uint64_t>(), 4000000000u);
  EXPECT_GT(calls[0].args["timeStamp"].get<uint64_t>(), static_cast<uint64_t>(INT_MAX));
  EXPECT_EQ(kits.weChat->payRequests().at(0).prepayId, "wx2016");
}

TEST_F(PayKitsTest, WeChatErrorCodesComeBackThroughTheReturnUrl) {
  Kits::weChat().registerApp("wxdemo");
  for (int code : {kWeChatSuccess, kWeChatError, kWeChatUserCancelled}) {
    SCOPED_TRACE(code);
    weChatResponses.clear();
    kits.weChat->script(code);
    ASSERT_TRUE(Kits::weChat().sendPayRequest({"wxdemo", "p", "prepay", "n", 1, kWeChatPayPackage, "s"}));
    EXPECT_TRUE(weChatResponses.empty());
    MainLoop::main().advance(0);
    ASSERT_EQ(weChatResponses.size(), 1u);
    EXPECT_EQ(weChatResponses[0].kind, WeChatResponse::Kind::Pay);
    EXPECT_EQ(weChatResponses[0].errorCode, code);
  }
  // The cancel code runs last in the loop, so the newest URL carries its -2.
  EXPECT_EQ(delegate->urls.back(), "wxdemo://pay/?ret=-2");
}

TEST_F(PayKitsTest, WeChatSendsNothingWhenMissingOrUnregistered) {
  WeChatPayRequest request{"wxdemo", "p", "prepay", "n", 1, kWeChatPayPackage, "s"};
  // Registration and installation are checked separately: this call fails for want of an app id,
  // the one below for want of WeChat although the id is then set.
  EXPECT_FALSE(Kits::weChat().sendPayRequest(request));  // never registered
  Kits::weChat().registerApp("wxdemo");
  kits.weChat->setInstalled(false);
  EXPECT_FALSE(Kits::weChat().isInstalled());
  EXPECT_FALSE(Kits::weChat().supportsPay());
  EXPECT_FALSE(Kits::weChat().sendPayRequest(request));
  // Refused requests leave no trace in payRequests() or in the waiting count, so answer() could
  // not reply to them.
  EXPECT_TRUE(kits.weChat->payRequests().empty());
  EXPECT_EQ(kits.weChat->waitingPayments(), 0u);
}

TEST_F(PayKitsTest, WeChatTakesOnlyItsOwnReturnUrls) {
  Kits::weChat().registerApp("wxdemo");
  struct Case {
    std::string url;
    bool taken;
    WeChatResponse::Kind kind;
    int code;
  };
  // The scheme is compared without regard to case, and the host tells a payment from any other
  // response. A ret value counts only if the whole text is a number, so "0abc" gives -1, not 0.
  // For refused URLs kind and code are fillers that are not compared.
  const std::vector<Case> cases = {
      {"wxdemo://pay/?ret=0", true, WeChatResponse::Kind::Pay, 0},
      {"WXDEMO://pay/?ret=-2", true, WeChatResponse::Kind::Pay, -2},
      {"wxdemo://pay/?ret=", true, WeChatResponse::Kind::Pay, -1},      // unreadable code is an error
      {"wxdemo://pay/?ret=0abc", true, WeChatResponse::Kind::Pay, -1},  // never a success
      {"wxdemo://pay/", true, WeChatResponse::Kind::Pay, -1},
      {"wxdemo://oauth?code=1", true, WeChatResponse::Kind::Other, 0},
      {"wxother://pay/?ret=0", false, {}, 0},
      {"nuvrelpay://safepay/?result=x", false, {}, 0},
      {"wxdemo", false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    weChatResponses.clear();
    EXPECT_EQ(Kits::weChat().handleOpenURL(c.url, [this](const WeChatResponse& r) { weChatResponses.push_back(r); }),
              c.taken);
    // Acceptance is reported at once through the return value, while the response itself waits for
    // the turn.
    EXPECT_TRUE(weChatResponses.empty());
    turn();
    ASSERT_EQ(weChatResponses.size(), c.taken ? 1u : 0u);
    if (c.taken) {
      EXPECT_EQ(weChatResponses[0].kind, c.kind);
      EXPECT_EQ(weChatResponses[0].errorCode, c.code);
    }
  }
}

TEST_F(PayKitsTest, AnswerToAPayKitThatIsGoneIsDropped) {
  kits.alipay->script(kAlipaySuccess);
  Kits::alipay().pay("order", "nuvrelpay", handler());
  // The kit goes while its answer is still queued. The callback hangs on the kit's own lifeline,
  // so it is dropped with the kit and never runs on a destroyed object.
  Kits::setAlipay(nullptr);
  kits.alipay.reset();
  turn();
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace platform::kits
