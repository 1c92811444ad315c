#pragma once
// The catalogue of server operations: for each operation the client and the
// stand-in know, where it is sent (the address's tail under the API or push
// base), its function code, whether it always goes over HTTPS, whether its
// reply cache is on and which reply status counts as success. Services,
// screens, the stand-in's handlers and the tests name operations through it,
// so a code or an address is written in exactly one place.
//
// Adding an operation: one entry here (and in allOperations()), a handler in
// sim/ routed by the entry, and the service call through DataService::call.
#include "core/model/response_status.h"
#include "core/net/api_address.h"

#include <span>
#include <string>
#include <string_view>

namespace nuvrel {

struct Operation {
  enum class Base {
    Api,   // "<API base><path>?apiVersion=5"
    Push,  // "<push base><path>"
  };

  std::string_view name;  // the catalogue's own name, for messages and tests
  Base base = Base::Api;
  std::string_view path;          // the address's tail, e.g. "/manage/member"
  std::string_view functionCode;  // the envelope's "functionCode"
  bool alwaysHttps = false;       // the secure form of the base, whatever is configured
  bool cached = false;            // the reply cache answers for a failed exchange
  SuccessRule success = SuccessRule::IntegerOne;

  // The full address from the current configuration.
  std::string url() const;
  std::string code() const { return std::string(functionCode); }
};

namespace operation {

using enum SuccessRule;
using Base = Operation::Base;

// Unless an entry says otherwise: the API base as configured, no reply cache,
// and success when the status reads as the whole number 1.
inline constexpr std::string_view kMemberArea = "/manage/member";
inline constexpr std::string_view kMessageArea = "/manage/msg";
inline constexpr std::string_view kMyArea = "/manage/my";
inline constexpr std::string_view kHomePageArea = "/manage/homePage";
inline constexpr std::string_view kHelpArea = "/manage/help";
inline constexpr std::string_view kSampleArea = "/manage/activity/sample";
inline constexpr std::string_view kRecipientArea = "/manage/recipient";
inline constexpr std::string_view kMoneyArea = "/manage/money";
inline constexpr std::string_view kScoreArea = "/manage/score";
inline constexpr std::string_view kShoppingArea = "/manage/shopping";
inline constexpr std::string_view kSaleCabinetArea = "/manage/saleCabinet";
inline constexpr std::string_view kOrdersArea = "/manage/orders";
inline constexpr std::string_view kSignArea = "/manage/sign";
inline constexpr std::string_view kLuckyArea = "/manage/lucky";
inline constexpr std::string_view kActivityShakeArea = "/manage/activity/shake";
inline constexpr std::string_view kExchangeArea = "/manage/exchange";
inline constexpr std::string_view kTogetherArea = "/manage/together";
inline constexpr std::string_view kActivitySampleArea = "/manage/activity/sample";

// Member area.
inline constexpr Operation registerMember{
    .name = "registerMember", .path = kMemberArea, .functionCode = "301", .alwaysHttps = true};
inline constexpr Operation areaPickerList{.name = "areaPickerList", .path = kMemberArea, .functionCode = "302"};
inline constexpr Operation changeNickName{.name = "changeNickName", .path = kMemberArea, .functionCode = "304"};
inline constexpr Operation sendSmsCode{.name = "sendSmsCode", .path = kMemberArea, .functionCode = "305"};
inline constexpr Operation changePassword{
    .name = "changePassword", .path = kMemberArea, .functionCode = "306", .alwaysHttps = true};
inline constexpr Operation changePhone{
    .name = "changePhone", .path = kMemberArea, .functionCode = "307", .alwaysHttps = true};
inline constexpr Operation addCommunity{.name = "addCommunity", .path = kMemberArea, .functionCode = "308"};
inline constexpr Operation setDefaultCommunity{
    .name = "setDefaultCommunity", .path = kMemberArea, .functionCode = "309"};
inline constexpr Operation deleteCommunity{.name = "deleteCommunity", .path = kMemberArea, .functionCode = "310"};
inline constexpr Operation replaceCommunity{.name = "replaceCommunity", .path = kMemberArea, .functionCode = "311"};
// Cached, so an accepted login works again offline.
inline constexpr Operation login{
    .name = "login", .path = kMemberArea, .functionCode = "318", .alwaysHttps = true, .cached = true};
inline constexpr Operation memberCommunities{
    .name = "memberCommunities", .path = kMemberArea, .functionCode = "319", .cached = true};
inline constexpr Operation checkContactInfo{
    .name = "checkContactInfo", .path = kMemberArea, .functionCode = "320", .success = TextOne};
// The delivery contact: every caller takes any status but "0" as done.
inline constexpr Operation saveContactInfo{
    .name = "saveContactInfo", .path = kMemberArea, .functionCode = "321", .success = NotZero};
inline constexpr Operation contactInfo{
    .name = "contactInfo", .path = kMemberArea, .functionCode = "322", .success = NotZero};
inline constexpr Operation registerCheckCaptcha{
    .name = "registerCheckCaptcha", .path = kMemberArea, .functionCode = "332", .success = TextOne};
inline constexpr Operation registerSetPassword{
    .name = "registerSetPassword", .path = kMemberArea, .functionCode = "333", .success = TextOne};
// The ad click report; its reply is not read.
inline constexpr Operation adClick{.name = "adClick", .path = kMemberArea, .functionCode = "317"};
inline constexpr Operation sendRegisterSmsCode{
    .name = "sendRegisterSmsCode", .path = kMemberArea, .functionCode = "334", .success = TextOne};

// Message area.
inline constexpr Operation messageList{.name = "messageList", .path = kMessageArea, .functionCode = "313"};
inline constexpr Operation deleteMessage{.name = "deleteMessage", .path = kMessageArea, .functionCode = "314"};
inline constexpr Operation readMessage{.name = "readMessage", .path = kMessageArea, .functionCode = "315"};
inline constexpr Operation captchaImage{.name = "captchaImage", .path = kMessageArea, .functionCode = "316"};

// "my" area.
inline constexpr Operation prizeList{.name = "prizeList", .path = kMyArea, .functionCode = "200", .success = TextOne};
inline constexpr Operation personalInfo{.name = "personalInfo", .path = kMyArea, .functionCode = "201"};
// A prize's detail: only "0" is a refusal.
inline constexpr Operation prizeDetail{
    .name = "prizeDetail", .path = kMyArea, .functionCode = "202", .success = NotZero};
inline constexpr Operation modifyPersonalInfo{
    .name = "modifyPersonalInfo", .path = kMyArea, .functionCode = "203", .success = NotZero};

// Home-page area; its service keeps every reply for the offline case.
inline constexpr Operation luckyDrawEntrance{
    .name = "luckyDrawEntrance", .path = kHomePageArea, .functionCode = "329", .cached = true, .success = TextOne};
inline constexpr Operation startAdvert{
    .name = "startAdvert", .path = kHomePageArea, .functionCode = "331", .cached = true, .success = NotZero};
// The home page's ads and upcoming grabs go the second road (`HttpBusiness::call`),
// whose cache the caller switches; the home page always asks for it.
inline constexpr Operation homeAdverts{
    .name = "homeAdverts", .path = kHomePageArea, .functionCode = "328", .cached = true, .success = TextOne};
inline constexpr Operation willRobList{
    .name = "willRobList", .path = kHomePageArea, .functionCode = "330", .cached = true, .success = TextOne};

// Shopping area.
// The goods pages; only "0" is a refusal.
inline constexpr Operation shoppingGoods{
    .name = "shoppingGoods", .path = kShoppingArea, .functionCode = "517", .success = NotZero};
// The shopping area's banner; only "0" is a refusal.
inline constexpr Operation shoppingAdverts{
    .name = "shoppingAdverts", .path = kShoppingArea, .functionCode = "518", .success = NotZero};
// Every status but "0" counts as delivered.
inline constexpr Operation adViewReport{
    .name = "adViewReport", .path = kShoppingArea, .functionCode = "519", .success = NotZero};

// Merchants: the search and the detail read "status" as the number 1; the
// directory's pages look at "errorMsg" alone; the call report is not read.
inline constexpr std::string_view kShopArea = "/manage/shop";
inline constexpr Operation shopSearch{.name = "shopSearch", .path = kShopArea, .functionCode = "102"};
inline constexpr Operation shopDetail{.name = "shopDetail", .path = kShopArea, .functionCode = "103"};
inline constexpr Operation shopsOfType{.name = "shopsOfType", .path = kShopArea, .functionCode = "105"};
inline constexpr Operation shopsChosen{.name = "shopsChosen", .path = kShopArea, .functionCode = "106"};
inline constexpr Operation shopCallReport{.name = "shopCallReport", .path = kShopArea, .functionCode = "107"};

// Sign-in area: only "0" is a refusal.
inline constexpr Operation signInInfo{.name = "signInInfo", .path = kSignArea, .functionCode = "323", .success = NotZero};
inline constexpr Operation signIn{.name = "signIn", .path = kSignArea, .functionCode = "324", .success = NotZero};
inline constexpr Operation consecutiveSignReward{
    .name = "consecutiveSignReward", .path = kSignArea, .functionCode = "325", .success = NotZero};
inline constexpr Operation retroactiveInfo{
    .name = "retroactiveInfo", .path = kSignArea, .functionCode = "326", .success = NotZero};
inline constexpr Operation consecutiveSign{
    .name = "consecutiveSign", .path = kSignArea, .functionCode = "327", .success = NotZero};

// Lucky area.
// The address of the current community's grand-prize page.
inline constexpr Operation grandPrizePage{.name = "grandPrizePage", .path = kLuckyArea, .functionCode = "916"};
// Grab activities: a member's reminder of an activity, set or cancelled.
inline constexpr Operation activityRemind{
    .name = "activityRemind", .path = kActivityShakeArea, .functionCode = "915"};
// The detail of a timed grab and of a group grab (kept for the offline
// case), and joining a group grab.
inline constexpr Operation robDetail{
    .name = "robDetail", .path = kActivityShakeArea, .functionCode = "917", .cached = true};
inline constexpr Operation togetherDetail{
    .name = "togetherDetail", .path = kTogetherArea, .functionCode = "411", .cached = true};
inline constexpr Operation togetherJoin{.name = "togetherJoin", .path = kTogetherArea, .functionCode = "412"};
// The community's group grabs and past grabs, kept for the offline case.
inline constexpr Operation groupRobList{
    .name = "groupRobList", .path = kTogetherArea, .functionCode = "413", .cached = true};
inline constexpr Operation activityHistory{
    .name = "activityHistory", .path = kActivityShakeArea, .functionCode = "918", .cached = true};
// One trial sample in full.
inline constexpr Operation sampleDetail{.name = "sampleDetail", .path = kActivitySampleArea, .functionCode = "912"};

// Coin mall: the goods as listed, kept for the offline case; only "0" is a
// refusal.
inline constexpr Operation exchangeGoods{
    .name = "exchangeGoods", .path = kExchangeArea, .functionCode = "940", .cached = true, .success = NotZero};
// The rest of the exchange area. Its callers take any status but "0" as done
// and judge the data part's own status where a reply carries one (the
// wallet's postage is judged by its status alone); the member's order
// lists, the comments, the receipt and the comment submission count only
// the status "1".
inline constexpr Operation exchangeOrders{
    .name = "exchangeOrders", .path = kExchangeArea, .functionCode = "941", .cached = true, .success = TextOne};
inline constexpr Operation exchangeVouchers{
    .name = "exchangeVouchers", .path = kExchangeArea, .functionCode = "942", .cached = true, .success = TextOne};
inline constexpr Operation exchangeGoodDetail{
    .name = "exchangeGoodDetail", .path = kExchangeArea, .functionCode = "943", .cached = true, .success = NotZero};
inline constexpr Operation exchangeOrderDetail{
    .name = "exchangeOrderDetail", .path = kExchangeArea, .functionCode = "944", .cached = true, .success = NotZero};
inline constexpr Operation exchangeVoucherDetail{
    .name = "exchangeVoucherDetail", .path = kExchangeArea, .functionCode = "945", .cached = true, .success = NotZero};
inline constexpr Operation exchangeLock{
    .name = "exchangeLock", .path = kExchangeArea, .functionCode = "946", .success = NotZero};
inline constexpr Operation exchangeUnlock{
    .name = "exchangeUnlock", .path = kExchangeArea, .functionCode = "947", .success = NotZero};
inline constexpr Operation exchangeAlipayPostage{
    .name = "exchangeAlipayPostage", .path = kAlipayPays, .functionCode = "948", .alwaysHttps = true, .success = NotZero};
inline constexpr Operation exchangeWeChatPostage{
    .name = "exchangeWeChatPostage", .path = kWeixinPays, .functionCode = "949", .alwaysHttps = true, .success = NotZero};
inline constexpr Operation exchangeWalletPostage{
    .name = "exchangeWalletPostage", .path = kBalancePays, .functionCode = "950", .success = NotZero};
inline constexpr Operation exchangePostageState{
    .name = "exchangePostageState", .path = kOrdersArea, .functionCode = "952", .alwaysHttps = true, .success = NotZero};
inline constexpr Operation exchangeAds{
    .name = "exchangeAds", .path = kExchangeArea, .functionCode = "953", .cached = true, .success = NotZero};
// A voucher's exchange is done only with the status "1" (its screen tells a
// "0" by its message, any other status by the data part's).
inline constexpr Operation exchangeVirtual{
    .name = "exchangeVirtual", .path = kExchangeArea, .functionCode = "954", .success = TextOne};
inline constexpr Operation exchangeConfirmReceipt{
    .name = "exchangeConfirmReceipt", .path = kExchangeArea, .functionCode = "956", .success = TextOne};
inline constexpr Operation exchangeSubmitComment{
    .name = "exchangeSubmitComment", .path = kExchangeArea, .functionCode = "957", .success = TextOne};
inline constexpr Operation exchangeEvaluableGoods{
    .name = "exchangeEvaluableGoods", .path = kExchangeArea, .functionCode = "958", .success = NotZero};
inline constexpr Operation exchangeComments{
    .name = "exchangeComments", .path = kExchangeArea, .functionCode = "959", .success = TextOne};
// A comment's report is done only with the status "1".
inline constexpr Operation exchangeReportComment{
    .name = "exchangeReportComment", .path = kExchangeArea, .functionCode = "960", .success = TextOne};
// The draw page; a failed exchange shows the page of the last identical request.
inline constexpr Operation luckyDrawPage{
    .name = "luckyDrawPage", .path = kLuckyArea, .functionCode = "922", .cached = true};
inline constexpr Operation luckyDraw{.name = "luckyDraw", .path = kLuckyArea, .functionCode = "920"};
// Keep a won prize or turn it into cloud coins.
inline constexpr Operation exchangeCloudCoin{
    .name = "exchangeCloudCoin", .path = kLuckyArea, .functionCode = "924", .success = TextOne};
// A prize's delivery data (recipient, phone, address).
inline constexpr Operation saveDeliveryInfo{.name = "saveDeliveryInfo", .path = kLuckyArea, .functionCode = "921"};
// The member opened a prize's buy page; the reply is not read.
inline constexpr Operation sampleBuyClick{.name = "sampleBuyClick", .path = kActivitySampleArea, .functionCode = "930"};

// Other areas.
inline constexpr Operation parcelCount{.name = "parcelCount", .path = kRecipientArea, .functionCode = "613"};
inline constexpr Operation walletBalance{
    .name = "walletBalance", .path = kMoneyArea, .functionCode = "800", .alwaysHttps = true};
inline constexpr Operation coinTotal{
    .name = "coinTotal", .path = kScoreArea, .functionCode = "904", .alwaysHttps = true};
// The member's coin records, ten to a page.
inline constexpr Operation coinRecords{
    .name = "coinRecords", .path = kScoreArea, .functionCode = "906", .alwaysHttps = true};
// Earning tasks, invitations and questionnaires: only "0" is a refusal.
inline constexpr Operation invitationInfo{
    .name = "invitationInfo", .path = kSampleArea, .functionCode = "1200", .cached = true, .success = NotZero};
inline constexpr Operation scoreTaskInfo{
    .name = "scoreTaskInfo", .path = kSampleArea, .functionCode = "1201", .success = NotZero};
inline constexpr Operation questionnaireList{
    .name = "questionnaireList", .path = kSampleArea, .functionCode = "1202", .cached = true, .success = NotZero};
// The coins of an answered questionnaire.
inline constexpr Operation questionnaireScore{
    .name = "questionnaireScore", .path = kScoreArea, .functionCode = "905", .alwaysHttps = true};
inline constexpr Operation customerHelp{
    .name = "customerHelp", .path = kHelpArea, .functionCode = "910", .cached = true};
inline constexpr Operation styleVersion{.name = "styleVersion", .path = "/version", .functionCode = "923"};
inline constexpr Operation userAction{.name = "userAction", .path = "/access", .functionCode = "1000"};
// A multipart upload, not an envelope: it has no function code.
inline constexpr Operation headImageUpload{
    .name = "headImageUpload", .path = "/manage/upload/headImage", .functionCode = ""};

// The downstairs shop. Its service writes its own envelope and reads the
// reply into records of its own. The goods, a good and the buy history pass
// any status but "0"; the checkout's steps pass only "1" (the lock as a
// whole number, the release, the orders, the wallet payment and the order
// state as the text).
inline constexpr Operation saleCabinetGoods{
    .name = "saleCabinetGoods", .path = kSaleCabinetArea, .functionCode = "651", .success = NotZero};
inline constexpr Operation saleCabinetGoodDetail{
    .name = "saleCabinetGoodDetail", .path = kSaleCabinetArea, .functionCode = "652", .success = NotZero};
inline constexpr Operation lockGood{.name = "lockGood", .path = kSaleCabinetArea, .functionCode = "654"};
inline constexpr Operation unlockGood{
    .name = "unlockGood", .path = kSaleCabinetArea, .functionCode = "655", .success = TextOne};
inline constexpr Operation alipayGoodOrder{
    .name = "alipayGoodOrder", .path = kAlipayPays, .functionCode = "656", .alwaysHttps = true, .success = TextOne};
inline constexpr Operation weChatGoodOrder{
    .name = "weChatGoodOrder", .path = kWeixinPays, .functionCode = "657", .alwaysHttps = true, .success = TextOne};
inline constexpr Operation walletGoodPay{
    .name = "walletGoodPay", .path = kBalancePays, .functionCode = "658", .success = TextOne};
inline constexpr Operation goodOrderState{
    .name = "goodOrderState", .path = kOrdersArea, .functionCode = "660", .alwaysHttps = true, .success = TextOne};
inline constexpr Operation buyHistory{
    .name = "buyHistory", .path = kSaleCabinetArea, .functionCode = "659", .success = NotZero};

// The wallet: its trading records and the top-up orders (one code, an
// address per kit) with their state.
inline constexpr Operation tradingRecords{
    .name = "tradingRecords", .path = kMoneyArea, .functionCode = "801", .alwaysHttps = true};
inline constexpr Operation alipayTopUpOrder{
    .name = "alipayTopUpOrder", .path = kAlipayPays, .functionCode = "802", .alwaysHttps = true};
inline constexpr Operation weChatTopUpOrder{
    .name = "weChatTopUpOrder", .path = kWeixinPays, .functionCode = "802", .alwaysHttps = true};
inline constexpr Operation topUpOrderState{
    .name = "topUpOrderState", .path = kOrdersArea, .functionCode = "803", .alwaysHttps = true};

// The older present list and the express companies (one code, an address
// per list).
inline constexpr Operation presentList{.name = "presentList", .path = kActivityShakeArea, .functionCode = "903"};
inline constexpr Operation courierCompanies{
    .name = "courierCompanies", .path = "/manage/courier", .functionCode = "601"};
inline constexpr Operation expressCompanies{
    .name = "expressCompanies", .path = "/manage/expressTail", .functionCode = "601"};
// The community board. Its screens judge a reply by "errorMsg" alone (an
// empty one passes) and never by "status"; the topic list, a topic's detail
// and its comments are kept for the offline case.
inline constexpr std::string_view kThemeArea = "/manage/theme";
inline constexpr Operation topicList{.name = "topicList", .path = kThemeArea, .functionCode = "511", .cached = true};
inline constexpr Operation topicDetail{
    .name = "topicDetail", .path = kThemeArea, .functionCode = "512", .cached = true};
inline constexpr Operation topicLike{.name = "topicLike", .path = kThemeArea, .functionCode = "513"};
inline constexpr Operation topicComments{
    .name = "topicComments", .path = kThemeArea, .functionCode = "514", .cached = true};
inline constexpr Operation topicComment{.name = "topicComment", .path = kThemeArea, .functionCode = "515"};
inline constexpr Operation topicReport{.name = "topicReport", .path = kThemeArea, .functionCode = "516"};
// The coins for sharing an activity or a topic.
inline constexpr Operation shareReward{
    .name = "shareReward", .path = kScoreArea, .functionCode = "919", .alwaysHttps = true};

// The push service: one code for all four, the operation is the address.
inline constexpr Operation pushBind{
    .name = "pushBind", .base = Base::Push, .path = "/put", .functionCode = "1", .success = TextOne};
inline constexpr Operation pushIsOnline{
    .name = "pushIsOnline", .base = Base::Push, .path = "/isOnline", .functionCode = "1", .success = TextOne};
inline constexpr Operation pushLogout{.name = "pushLogout", .base = Base::Push, .path = "/logout", .functionCode = "1"};
inline constexpr Operation pushSwitch{
    .name = "pushSwitch", .base = Base::Push, .path = "/pushSwitch", .functionCode = "1"};

// The questionnaires of one feedback type, ten to a page.
inline constexpr Operation feedbackList{.name = "feedbackList", .path = "/manage/feedback", .functionCode = "909"};

}  // namespace operation

// Every entry above, in catalogue order.
std::span<const Operation* const> allOperations();

}  // namespace nuvrel
