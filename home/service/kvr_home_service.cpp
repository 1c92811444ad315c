/*
 * Fetches the home page's adverts, lucky-draw entrance and will-rob list along one shared path.
 * Each public method names an operation and a mapping, and postHomeRequest posts the envelope,
 * checks the status and applies the mapping. A refused reply and data of the wrong shape both
 * reach `success` as null, not `failure`, so callers must test what they get.
 */
#include "home/service/kvr_home_service.h"

#include "core/net/data_service.h"
#include "core/net/http_business.h"

namespace nuvrel {
namespace {

// Posts one envelope of `operation` and hands `success` what `map` makes of
// the "data" of a reply whose status passes, else a default (nothing).
template <class Result, class Map>
void postHomeRequest(const Operation& operation, const platform::Json& params, std::function<void(Result)> success,
                     BaseHttp::Failure failure, bool usingCache, Map map) {
  // The reply block holds `operation` by reference, so it must outlive the request; the callers
  // pass objects from the operation namespace, not locals.
  BaseHttp::postWithURL(
      operation.url(), HttpBusiness::envelopeForm(operation.code(), params),
      BaseHttp::MapSuccess([&operation, success = std::move(success), map](std::optional<platform::Json> body) {
        if (!success) return;
        Reply<> reply = DataService::replyOf(operation, body);
        // The mapping sees only data of a passing reply. For the pointer results used here,
        // Result{} is null.
        success(reply.isSuccessful() ? map(reply.data) : Result{});
      }),
      std::move(failure), usingCache);
}

// The models of a "data" list; nothing when "data" is no list.
template <class T>
std::shared_ptr<const std::vector<std::shared_ptr<T>>> frozenList(const platform::Json& data) {
  // An empty array gives an empty list and not null, so a caller can tell "no entries" from "no
  // list".
  if (!data.is_array()) return nullptr;
  // The vector is const, so holders of the shared list cannot add or remove entries, though the
  // models themselves can still change.
  return std::make_shared<const std::vector<std::shared_ptr<T>>>(modelsFromData<T>(data));
}

}  // namespace

void KVRHomeService::featchHomePageAdWith(const platform::Json& params, std::function<void(AdList)> success,
                                          BaseHttp::Failure failure, bool usingCache) {
  postHomeRequest<AdList>(operation::homeAdverts, params, std::move(success), std::move(failure), usingCache,
                          [](const platform::Json& data) { return frozenList<AdvertisementModel>(data); });
}

void KVRHomeService::getLuckyAwardWith(const platform::Json& params,
                                       std::function<void(std::shared_ptr<LuckyDrawModel>)> success,
                                       BaseHttp::Failure failure, bool usingCache) {
  // The mapping states its return type because its returns, a bare nullptr and a model pointer,
  // would not deduce to one type.
  postHomeRequest<std::shared_ptr<LuckyDrawModel>>(
      operation::luckyDrawEntrance, params, std::move(success), std::move(failure), usingCache,
      [](const platform::Json& data) -> std::shared_ptr<LuckyDrawModel> {
        if (!data.is_object()) return nullptr;
        // The draw sits one level down in "data"; without that key the result is null, as for a
        // refused reply.
        auto draw = data.find("luckyDraw");
        return draw == data.end() ? nullptr : modelFromData<LuckyDrawModel>(*draw);
      });
}

// Differs from the advert request only in operation and model type; the same null and empty-list
// rules hold.
void KVRHomeService::featchWillRobDataWith(const platform::Json& params, std::function<void(WillRobList)> success,
                                           BaseHttp::Failure failure, bool usingCache) {
  postHomeRequest<WillRobList>(operation::willRobList, params, std::move(success), std::move(failure), usingCache,
                               [](const platform::Json& data) { return frozenList<WillRobActModel>(data); });
}

}  // namespace nuvrel
