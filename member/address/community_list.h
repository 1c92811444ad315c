#pragma once
// The member's communities as a reply of community management carries them,
// and how a new list reaches the session and the pages that follow it.
#include "core/model/area_group.h"
#include "core/session/global_utils.h"
#include "platform/base/json.h"
#include "platform/base/value.h"

namespace nuvrel::communities {

// The list of "data" of a successful reply, in the reply's order.
GlobalUtils::AreaGroupList fromReply(const platform::Json& data);
// Whether `list` holds the community `areaId` (compared as text).
bool holds(const GlobalUtils::AreaGroupList& list, const platform::Value& areaId);
// The list becomes the session's, its first community the current one.
void store(const GlobalUtils::AreaGroupList& list);
// Announces the list's first community (nothing when it is empty).
void postFirst(const GlobalUtils::AreaGroupList& list);

}  // namespace nuvrel::communities
