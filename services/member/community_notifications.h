#pragma once
// Names of the notifications around the member's communities.
namespace nuvrel {

// A row's set-default succeeded; the screen reloads its list.
inline constexpr const char* kRefreshTableViewNotification = "refreshTableView";
// The default community changed; object: the new first community (AreaGroup).
inline constexpr const char* kCheckHasDownBuyNotification = "checkHasDownBuy";
// The member's list and current community were replaced.
inline constexpr const char* kUpdateCurrAreaNotification = "update_currArea";
// The home page reloads its community after a save or delete reply.
inline constexpr const char* KVRAreaShouldResetNotification = "KVRAreaShouldResetNotification";
// A community was chosen in the home page's drop-down; user info KVRAreaKey.
inline constexpr const char* KVRAreaDidChangeNotification = "KVRAreaDidChangeNotification";
// The chosen community (std::shared_ptr<AreaGroup>).
inline constexpr const char* KVRAreaKey = "KVRAreaKey";

}  // namespace nuvrel
