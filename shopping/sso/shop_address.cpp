/*
 * Picks a shop address template, session value before setting, and fills its placeholders in one
 * pass from left to right. The functions keep no state of their own; shopTemplate and shopUserName
 * read the stores on every call, so a changed session counts from the next address on. A template
 * may come back empty, which isHttpsAddress then refuses.
 */
#include "shopping/sso/shop_address.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/net/http_encoding.h"
#include "platform/store/config.h"
#include "platform/store/settings_store.h"

#include <cctype>

namespace nuvrel {

std::string shopTemplate(ShopTemplate which) {
  const GlobalUtils& session = GlobalUtils::getInstance();
  const platform::Config& config = platform::Config::current();
  auto pick = [](const std::string& stored, const std::string& setting) { return stored.empty() ? setting : stored; };
  switch (which) {
    case ShopTemplate::SasLogin: return pick(session.getExpreSasLogin(), config.expreSasLogin);
    case ShopTemplate::SasPreLogin: return pick(session.getExpreSasPreLogin(), config.expreSasPreLogin);
    case ShopTemplate::SasRefreshKey: return pick(session.getExpreSasRefreshKey(), config.expreSasRefreshKey);
    case ShopTemplate::EcomMain: return pick(session.getExpreEcomMain(), config.expreEcomMain);
    case ShopTemplate::EcomWare: return pick(session.getExpreEcomWare(), config.expreEcomWare);
    case ShopTemplate::EcomOrderList: return pick(session.getExpreEcomOrderList(), config.expreEcomOrderList);
  }
  return {};
}

std::optional<std::string> fillShopTemplate(std::string_view pattern, const std::vector<std::string>& values) {
  static constexpr std::string_view kPlaceholder = "%@";
  std::string filled;
  size_t used = 0;
  size_t from = 0;
  // The search runs over the pattern alone, so a "%@" inside a value is never taken for a
  // placeholder. With "a=%@&b=%@" and {"1 2", "x"}, the first hit, at 2, appends "a=" and "1%202"
  // and moves from to 4; the second, at 7, appends "&b=" and "x".
  for (size_t at = pattern.find(kPlaceholder); at != std::string_view::npos; at = pattern.find(kPlaceholder, from)) {
    if (used == values.size()) return std::nullopt;
    filled.append(pattern.substr(from, at - from));
    filled += platform::percentEncode(values[used++]);
    from = at + kPlaceholder.size();
  }
  if (used != values.size()) return std::nullopt;
  filled.append(pattern.substr(from));
  return filled;
}

bool isHttpsAddress(std::string_view address) {
  static constexpr std::string_view kScheme = "https://";
  if (address.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    // std::tolower needs a value in the range of unsigned char; for other negative values than EOF
    // it is undefined.
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
  }
  return true;
}

std::string shopUserName() {
  return platform::SettingsStore::standard().text(settings_keys::kUserName).value_or(std::string());
}

}  // namespace nuvrel
