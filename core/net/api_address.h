#pragma once
// The server API's addresses, built from the configured bases. An address
// that always goes over HTTPS takes the secure form of the API base (the
// base's host and path with the secure scheme); every other address uses the
// base exactly as configured, so an https base is never turned into http.
#include <string>
#include <string_view>

namespace nuvrel {

// The pay addresses' tails: orders for the Alipay and WeChat kits, and the
// payment from the wallet's balance.
inline constexpr std::string_view kAlipayPays = "/alipay/mobile/pays";
inline constexpr std::string_view kWeixinPays = "/weixin/mobile/pays";
inline constexpr std::string_view kBalancePays = "/balance/mobile/pays";

class ApiAddress {
 public:
  // "<base><tail>?apiVersion=5", over the secure base when `secure` is set
  // (the catalogue's operations are addressed this way).
  static std::string api(std::string_view tail, bool secure);
  // "<base>/manage/<area>?apiVersion=5".
  static std::string area(std::string_view area);
  // The same over HTTPS.
  static std::string secureArea(std::string_view area);
  // "<base>/access?apiVersion=5" (action reports).
  static std::string access();
  // "<base>/version?apiVersion=5".
  static std::string version();
  // The Alipay and WeChat order addresses (always HTTPS) and the wallet
  // payment's (the base as configured).
  static std::string alipayPay();
  static std::string weixinPay();
  static std::string balancePay();
};

}  // namespace nuvrel
