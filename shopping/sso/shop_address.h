#pragma once
// The shop system's address templates and how they are filled. The sign-on
// and the shop pages both go through here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

enum class ShopTemplate { SasLogin, SasPreLogin, SasRefreshKey, EcomMain, EcomWare, EcomOrderList };

// The session store's template when it is not empty, else the setting.
std::string shopTemplate(ShopTemplate which);

// Replaces the "%@" placeholders of `pattern`, in order, with the values
// percent-encoded. Nothing when the placeholder count differs from the
// number of values, so no value lands in the wrong place.
std::optional<std::string> fillShopTemplate(std::string_view pattern, const std::vector<std::string>& values);

// Whether `address` starts with "https://" (any case).
bool isHttpsAddress(std::string_view address);

// The login name in the settings store ("userName"), "" when none.
std::string shopUserName();

}  // namespace nuvrel
