/*
 * Counts ad views per member in the local store and reports them to the server. Reading, sending
 * and deducting form one chain, in which the deduction waits for the reply and uses the same
 * member and counts as the request.
 */
#include "core/net/ad_manager.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/store/db_manage.h"

namespace nuvrel {
namespace {

platform::Value loggedInMemberId() {
  // With nobody logged in the owner is an empty Value, which goes to the store as it is.
  std::optional<std::string> id = DataService::currentMemberId();
  return id ? platform::Value(*id) : platform::Value();
}

}  // namespace

void AdManager::increaseAdBrowseCount(std::string_view adId) {
  DBManage::insertAdBrowseCount(adId, loggedInMemberId());
}

void AdManager::reportAdBrowseStat() {
  platform::Value memberId = loggedInMemberId();
  auto rows = DBManage::selectAdBrowseCount(memberId, platform::Value());
  if (!rows || rows->empty()) return;
  std::vector<AdViewCount> reported;
  reported.reserve(rows->size());
  for (const auto& row : *rows) {
    if (row) reported.push_back(*row);
  }
  // Captured by value, since the reply may come after this function has returned. If 5 views were
  // sent and 2 more counted meanwhile, 5 are deducted and 2 stay.
  DataService::call(operation::adViewReport, adViewReportParams(reported), [memberId, reported](const Reply<>& reply) {
    if (reply.isSuccessful()) cleanAdBrowseStat(memberId, reported);
  });
}

platform::Json adViewReportParams(const std::vector<AdViewCount>& counts) {
  platform::Json contentList = platform::Json::array();
  for (const AdViewCount& count : counts) contentList.push_back({{"id", count.id}, {"viewCount", count.viewCount}});
  platform::Json params = DataService::createDefaultParams();
  params["contentList"] = std::move(contentList);
  return params;
}

void AdManager::cleanAdBrowseStat(const platform::Value& memberId, const std::vector<AdViewCount>& reported) {
  DBManage::reduceAdBrowseCount(memberId, reported);
}

}  // namespace nuvrel
