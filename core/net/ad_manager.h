#pragma once
// The ad view counts of the logged-in member: one more view per ad shown, and
// the report of every stored count (`operation::adViewReport`), after whose
// success exactly the reported views leave the store.
#include "core/model/ad_view_count.h"
#include "platform/base/json.h"
#include "platform/base/value.h"

#include <string_view>
#include <vector>

namespace nuvrel {

class AdManager {
 public:
  // One more view of the ad in the logged-in member's store.
  static void increaseAdBrowseCount(std::string_view adId);
  // Sends all of the member's counts; nothing is sent when there are none.
  // A reply with any status but "0" takes the sent counts out of the store of
  // the member whose counts were read, whoever is logged in by then.
  static void reportAdBrowseStat();
  // Takes the reported counts out of the member's store; views counted
  // since the report was read stay.
  static void cleanAdBrowseStat(const platform::Value& memberId, const std::vector<AdViewCount>& reported);
};

// The parameters of operation::adViewReport: the default ones and
// "contentList", one {"id", "viewCount"} per count. The shopping area's
// service sends the same report.
platform::Json adViewReportParams(const std::vector<AdViewCount>& counts);

}  // namespace nuvrel
