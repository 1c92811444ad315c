/*
 * Joins a base, a tail and the API version into a request address. The other functions only pick
 * the tail and say whether the secure base is used; api() does the joining.
 */
#include "core/net/api_address.h"

#include "platform/store/config.h"

namespace nuvrel {

std::string ApiAddress::api(std::string_view tail, bool secure) {
  const platform::Config& config = platform::Config::current();
  std::string address = secure ? config.secureApiBase() : config.apiBase;
  address += tail;
  // This starts the query, so a tail must not bring a "?" of its own.
  address += "?apiVersion=5";
  return address;
}

std::string ApiAddress::area(std::string_view area) { return api("/manage/" + std::string(area), false); }

std::string ApiAddress::secureArea(std::string_view area) { return api("/manage/" + std::string(area), true); }

std::string ApiAddress::access() { return api("/access", false); }

std::string ApiAddress::version() { return api("/version", false); }

std::string ApiAddress::alipayPay() { return api(kAlipayPays, true); }

std::string ApiAddress::weixinPay() { return api(kWeixinPays, true); }

std::string ApiAddress::balancePay() { return api(kBalancePays, false); }

}  // namespace nuvrel
