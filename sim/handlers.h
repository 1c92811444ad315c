#pragma once
// The stand-in's handlers and demo data, one install function per API area.
// Handlers are routed by the operations of the client's catalogue
// (core/net/operations.h), so both sides name each address and code once.
#include "sim/api_server.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The demo member the stand-in knows from the start.
inline constexpr const char* kDemoMemberId = "7";
inline constexpr const char* kDemoPhone = "13800138000";
inline constexpr const char* kDemoPassword = "A1B2C3D4";
// Every captcha picture of the stand-in shows this text, and every SMS code it
// "sends" is this one (the demo data says so; nothing leaves the machine).
inline constexpr const char* kDemoCaptchaText = "2468";
inline constexpr const char* kDemoSmsCode = "123456";

// The operator's web pages the stand-in serves (relative to the API base),
// for the addresses its demo data hands out.
inline constexpr const char* kDemoAdPagePath = "/web/adv/1.html";
inline constexpr const char* kDemoGoodsPagePath = "/web/goods/1.html";  // picture-and-text, two pictures
inline constexpr const char* kDemoAgreementPagePath = "/web/agreement.html";
inline constexpr const char* kDemoQuestionnairePagePath = "/questionnaire/12.html";
inline constexpr const char* kDemoShopHomePagePath = "/web/shop/index.html";
inline constexpr const char* kDemoBuyPagePath = "/web/buy.html";
inline constexpr const char* kDemoLuckyRulePagePath = "/web/lucky/rule.html";
inline constexpr const char* kDemoGrandPrizePagePath = "/web/lucky/grand.html";
inline constexpr const char* kDemoInvitePagePath = "/web/invite.html";
inline constexpr const char* kDemoCoinRulePagePath = "/web/coin/rule.html";
// The shop system's sign-on (GET, JSON answered as "text/html"): login with
// the demo member's name and password digest, token renewal, key refresh.
inline constexpr const char* kShopLoginPath = "/shop/sas/login";
inline constexpr const char* kShopPreLoginPath = "/shop/sas/preLogin";
inline constexpr const char* kShopRefreshKeyPath = "/shop/sas/refreshKey";
void installShopSignOnHandlers(ApiServer& server);
// The shop system's pages, as the page templates of the settings name them:
// the shop's home, one ware ("wareId") and the order list. A page opened
// with a live token and an unspent one-time key shows the member signed in
// and spends the key; any other opening shows the shop to a guest.
inline constexpr const char* kShopMainPagePath = "/shop/ecom/main";
inline constexpr const char* kShopWarePagePath = "/shop/ecom/ware";
inline constexpr const char* kShopOrdersPagePath = "/shop/ecom/orders";
void installShopPageHandlers(ApiServer& server);
// One of those pages for one item ("/web/buy.html?id=7012"): the pages are
// the same for every item, the query tells the items apart.
std::string demoPageFor(const char* pagePath, const std::string& key, const std::string& value);

// The demo member record of `memberId` in the state's "members" list.
platform::Json* findMember(State& state, const std::string& memberId);
// Runs `then` with the record of the call's "memberId", or refuses "请先登录".
Answer needMember(const Call& call, State& state, const std::function<Answer(platform::Json& member)>& then);

void installDemoData(State& state);
// The demo's today is 2026-12-17. What members do at the stand-in happens on
// it, each event a minute after the one before from 09:30, so records made
// in one run read in the order they were made.
struct DemoMoment {
  std::string text;    // "2026-12-17 09:31:00", local time
  int64_t millis = 0;  // the same moment in milliseconds since 1970
};
DemoMoment nextDemoMoment(State& state);
// The page the call asks for ("pageSize", "pageNumber" from 1; below 1 reads
// as 1) of a list; empty past its end or when `list` is no list.
platform::Json pageOf(const platform::Json& list, const Call& call);
// Login, the action report, the push logout and the parcel count.
void installCoreHandlers(ApiServer& server);
// The "my" area: prizes (list and detail) and personal information (read,
// change).
void installMyHandlers(ApiServer& server);
// The home-page area: start picture and lucky-draw entrance.
void installHomePageHandlers(ApiServer& server);

// Each area below lives in its own file (style_handlers.cpp, ...) and seeds
// its own demo data into the state when installed.
// Style packages: the version check and the package download.
void installStyleHandlers(ApiServer& server);
// The member service: delivery contact, captcha picture, the registration's
// captcha check, SMS code and registration.
void installMemberServiceHandlers(ApiServer& server);
// The login road's communities.
void installLoginHandlers(ApiServer& server);
// The push service: "/put", "/isOnline", "/pushSwitch".
void installPushHandlers(ApiServer& server);
// Address pickers and community management.
void installAddressHandlers(ApiServer& server);
// The older registration, SMS code, password reset and change, phone change.
void installRegistrationHandlers(ApiServer& server);
// The web pages above, their style sheet and pictures.
void installWebPageHandlers(ApiServer& server);
// One page of the stand-in's web site: `body` with "{web}" standing for
// `webRoot`, the relative way up to the site's "web" folder.
std::string demoWebPage(const std::string& title, const std::string& webRoot, std::string body);
// Text from a request or from a member, made safe to stand in a page.
std::string htmlEscaped(const std::string& text);
// The value of `name` in a URL query, percent-decoded ("" when absent).
std::string queryValue(const std::string& query, const std::string& name);
// The goods page (`kDemoGoodsPagePath`) shows the item its query names: a
// sale-cabinet good ("goodsId"), a coin-mall good ("exSampleId"), a trial
// sample ("id") or an older present ("presentId"); without one it is the
// shop's featured apples. Each area describes its own items.
struct GoodsPageItem {
  std::string name;
  std::string price;    // as the page shows it: "￥12.50", "1200云币"
  std::string note;     // a second line under the price, may be empty
  std::string picture;  // the item's own picture, a path under the API base
  std::string text;
};
std::optional<GoodsPageItem> cabinetGoodsPageItem(State& state, const std::string& goodsId);
std::optional<GoodsPageItem> exchangeGoodsPageItem(State& state, const std::string& exSampleId);
std::optional<GoodsPageItem> sampleGoodsPageItem(State& state, const std::string& sampleId);
std::optional<GoodsPageItem> presentGoodsPageItem(State& state, const std::string& presentId);
// The express-tracking page the prize and exchange-order details open: the
// tracking base followed by this, with "type" (the courier's code) and
// "postid" (the waybill) in its query.
inline constexpr const char* kDemoTrackingPagePath = "/index_all.html";
// The courier's name by its code ("shunfeng"); empty for a code the demo
// does not know.
std::string expressCompanyName(const std::string& code);
// Messages (list, delete, read) and customer service.
void installMessageHandlers(ApiServer& server);
// What the wallet's top-up screen shows under the pay ways.
inline constexpr const char* kDemoRechargeRemark = "充值金额即时到账，当前没有充值赠送活动";
// The Me tab: nickname, wallet, coins and the head-image upload.
void installMeHandlers(ApiServer& server);
// The home page: carousel ads, upcoming grabs and their reminders, the trial
// samples (912, one record per sample id) and the ad click report.
void installHomeHandlers(ApiServer& server);
// The shopping area: goods pages and the ad view counts.
void installShoppingHandlers(ApiServer& server);
// The merchant directory: pages per community and type, the search, the
// detail and the call reports.
void installMerchantHandlers(ApiServer& server);
// The sale cabinets: goods, a good's detail, locks and the buy history.
void installDownstairsHandlers(ApiServer& server);
// Coin earning: the daily sign-in (a fixed draw of 35 coins, rewards, the
// retroactive sign-in), the tasks, the invitation, the questionnaires and
// their coins.
void installEarningHandlers(ApiServer& server);
// The member's coins. Every change is the newest of the member's coin
// records (906) and moves the total of 904 and one of its parts: activity
// coins, or questionnaire coins for `CoinSource::Questionnaire`. A spend
// comes out of the activity part first and out of the questionnaire part
// once that is used up, so the parts always add up to the total.
enum class CoinSource { Activity, Questionnaire };
void changeCoins(State& state, const std::string& memberId, int64_t coins, const std::string& remark,
                 CoinSource source = CoinSource::Activity);
int64_t coinsOf(State& state, const std::string& memberId);
// The coin mall: goods, details (what the member may do worked out from the
// 904 coins, the member's exchanges and the stock), ads, comments, the
// member's orders and vouchers, locks, voucher exchanges, reports and the
// postage orders on the pay-order store.
void installCoinMallHandlers(ApiServer& server);

// The lucky area: the grand-prize page of each community, the draw page,
// draws (a fixed round of results, coins from the 904 score state), the
// prize exchange and the recorded buy clicks.
void installLuckyHandlers(ApiServer& server);
// A paid order sells the unit its lock holds: the stock goes down and the
// member's history gains the unit with a pick-up code, sold at `soldAt` (the
// payment's moment). False when the lock is not held.
bool sellLockedUnit(State& state, const std::string& tradeId, const std::string& paidYuan, const DemoMoment& soldAt);

// The community board: thirteen topics (pictures, likes, comments), likes,
// comments, reports, and the coins for the first share of each topic.
void installBoardHandlers(ApiServer& server);

// The pay orders: the Alipay and WeChat orders of a locked unit, the
// payment from the wallet, and an order's state.
void installPayHandlers(ApiServer& server);
// What a pay sheet names: the order, its goods and the amount in yuan;
// nothing for an order the stand-in does not know. `key` is the order id or
// the WeChat prepay id, which names the order.
struct PayOrderSummary {
  std::string orderId;
  std::string subject;
  std::string amount;
};
std::optional<PayOrderSummary> payOrderSummary(ApiServer& server, const std::string& key);
// Pays the order as the pay app would have; false when it is unknown or
// already paid.
bool settlePayOrder(ApiServer& server, const std::string& key);

// The pay-order store's parts other areas' orders use. A new unpaid order of
// the member for `fen` fen, named `prefix` and a serial; `fields` adds what
// its kind needs ("kind", "subject", the lock it pays).
const platform::Json& newPayOrder(State& state, const std::string& memberId, int64_t fen, platform::Json fields,
                                  const char* prefix = "P");
// An order by its id or WeChat prepay id; nothing when it is unknown.
platform::Json* findPayOrder(State& state, const std::string& key);
// What the Alipay and WeChat kits get for an order: the signed order text
// with the order id, the pay request fields.
std::string alipayOrderText(const platform::Json& order);
platform::Json weChatOrderReply(const platform::Json& order);
// Takes `fen` from the topped-up part of the member's wallet (and the whole
// balance) and records the payment in the wallet's records as `typeName`
// for `orderId` at `paidAt`; false, taking nothing, when that part holds less.
bool spendFromWallet(State& state, const std::string& memberId, int64_t fen, const std::string& typeName,
                     const std::string& orderId, const DemoMoment& paidAt);
inline constexpr const char* kWalletTooLow = "余额不足";
// How the wallet's records name a coin-mall postage paid from the wallet.
inline constexpr const char* kPostageRecordType = "云币商城运费";
// A paid postage: the exchange order the lock holds joins the member's
// orders as paid ("1") at `paidAt`, the good's coins and one unit go. False
// when the lock is not held.
bool payExchangeLock(State& state, const std::string& exOrderId, const DemoMoment& paidAt);

}  // namespace sim
