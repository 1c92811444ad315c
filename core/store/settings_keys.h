#pragma once
// The keys of the settings store and the items of the secure credential
// store, byte for byte, in one place. Secrets (the password, the shop login
// record) live only in the credential store, never under a settings key.
#include <string>
#include <string_view>

namespace nuvrel::settings_keys {

// ---- Settings store.
// Flag: a member is logged in, so the next start logs in automatically.
inline constexpr std::string_view kIsOnline = "isOnline";
// Text: the login name (mobile number) of the last accepted login.
inline constexpr std::string_view kUserName = "userName";
// Text: the local date ("yyyy-MM-dd") of the last accepted login.
inline constexpr std::string_view kLoginHistory = "LOGINHISTORY";
// Text: the coins credited for the last login, until the home page shows them.
inline constexpr std::string_view kChangeScore = "changeScore";
// Flag: the member has no delivery contact (the Me tab's red dot).
inline constexpr std::string_view kShowNoAddrInfoDot = "showNoAddrInfoDot";
// Flag: the member has a new gift to look at (cleared when a won prize was shown).
inline constexpr std::string_view kShowMyGiftRedDot = "showMyGiftRedDot";
// Flag: the older prize list has news (it rebuilds itself on its next showing).
inline constexpr std::string_view kShowPreRedDot = "showPreRedDot";
// Text: the start advertisement picture's path relative to the API base.
inline constexpr std::string_view kStartAdvImgUrl = "STARTADVIMGURL";
// Keyed archive: the description of the style package on disk.
inline constexpr std::string_view kStyleVersionInfo = "StyleVersionInfo";
// Launch flags.
inline constexpr std::string_view kLaunchedV1 = "Launched_v1.0";
inline constexpr std::string_view kAppVersion = "appVersion";
inline constexpr std::string_view kFirstLaunch = "firstLaunch";

// "<member id>-gender" and "<member id>-ageSegment".
inline std::string genderKey(std::string_view memberId) { return std::string(memberId) + "-gender"; }
inline std::string ageSegmentKey(std::string_view memberId) { return std::string(memberId) + "-ageSegment"; }

// ---- Secure credential store items.
// The login password, exactly as sent to the login.
inline constexpr std::string_view kPassWordItem = "passWord";
// The shop login record (keyed archive).
inline constexpr std::string_view kShopLoginInfoItem = "shopLoginInfo";

}  // namespace nuvrel::settings_keys
