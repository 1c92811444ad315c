/*
 * Turns the array of a reply into community records and hands such a list on, to the session or to
 * listeners. The functions keep no state of their own: the caller holds the list between the
 * calls, and its first record stands for the current community.
 */
#include "member/address/community_list.h"

#include "services/member/community_notifications.h"
#include "platform/base/notification_center.h"

#include <algorithm>
#include <any>

namespace nuvrel::communities {

GlobalUtils::AreaGroupList fromReply(const platform::Json& data) {
  GlobalUtils::AreaGroupList list;
  if (!data.is_array()) return list;
  for (const platform::Json& element : data) list.push_back(BaseModel::initWithDataDic<AreaGroup>(element));
  return list;
}

bool holds(const GlobalUtils::AreaGroupList& list, const platform::Value& areaId) {
  std::string id = areaId.text();
  // A null record never matches, so its areaId is not read.
  return std::any_of(list.begin(), list.end(), [&](const auto& record) { return record && record->areaId.text() == id; });
}

void store(const GlobalUtils::AreaGroupList& list) {
  auto& session = GlobalUtils::getInstance();
  session.saveAreaGroupArray(list);
  // front() is undefined on an empty list, so null goes in its place.
  session.setCurrAreaGroup(list.empty() ? nullptr : list.front());
}

void postFirst(const GlobalUtils::AreaGroupList& list) {
  std::any first;
  // For an empty list the std::any stays without a value, and the notification is still posted.
  if (!list.empty()) first = list.front();
  platform::NotificationCenter::defaultCenter().post(kCheckHasDownBuyNotification, first);
}

}  // namespace nuvrel::communities
