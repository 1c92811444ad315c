#pragma once
// The catalogue of server operations: for each operation the client and the
// stand-in know, where it is sent (the address's tail under the API or push
// base), its function code, whether it always goes over HTTPS, whether its
// reply cache is on and which reply status counts as success. Services,
// screens, the stand-in's handlers and the tests name operations through it,
// so a code or an address is written in exactly one place.
//
// Adding an operation: one entry in operations.inc, a handler in sim/ routed
// by the entry, and the service call through DataService::call.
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

// The areas: the addresses' tails several operations share.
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
inline constexpr std::string_view kShopArea = "/manage/shop";
inline constexpr std::string_view kThemeArea = "/manage/theme";

#define NUVREL_OPERATION(op, ...) inline constexpr Operation op{.name = #op, __VA_ARGS__};
#include "core/net/operations.inc"
#undef NUVREL_OPERATION

}  // namespace operation

// Every entry of the catalogue, in its order.
std::span<const Operation* const> allOperations();

}  // namespace nuvrel
