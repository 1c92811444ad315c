/*
 * Sends the home page's requests through HttpBusiness and turns the raw "data" of each reply into
 * models. A public method just pairs an operation with a mapping function; callHome sends, tests
 * the status and calls back, and frozenList builds the lists. Nothing is kept between calls.
 */
#include "services/home/kvr_home_service.h"

#include "core/net/http_business.h"

namespace nuvrel {
namespace {

// One call of `operation`; the Reply carries what `map` makes of the "data"
// of a reply whose status passes, else a default (nothing).
template <class Result, class Map>
void callHome(const Operation& operation, const platform::Json& params, ReplyBlock<Result> done, bool usingCache,
              Map map) {
  // The callback may run twice for one call, first with the stored result and then with the
  // failure, so it is called from the closure and never moved out of it.
  HttpBusiness::call(operation, params, usingCache, [done = std::move(done), map](const Reply<>& reply) {
    // Tested here and not before the call, so the request goes out even without a callback.
    if (!done) return;
    done(reply.with(reply.isSuccessful() ? map(reply.data) : Result{}));
  });
}

// The models of a "data" list; nothing when "data" is no list.
template <class T>
std::shared_ptr<const std::vector<std::shared_ptr<T>>> frozenList(const platform::Json& data) {
  // An empty list gives a non-null, empty result; null is kept for "data" that is no list.
  if (!data.is_array()) return nullptr;
  return std::make_shared<const std::vector<std::shared_ptr<T>>>(modelsFromData<T>(data));
}

}  // namespace

void KVRHomeService::featchHomePageAdWith(const platform::Json& params, ReplyBlock<AdList> done, bool usingCache) {
  callHome<AdList>(operation::homeAdverts, params, std::move(done), usingCache,
                   [](const platform::Json& data) { return frozenList<AdvertisementModel>(data); });
}

void KVRHomeService::getLuckyAwardWith(const platform::Json& params, ReplyBlock<std::shared_ptr<LuckyDrawModel>> done,
                                       bool usingCache) {
  // The return type is spelled out because nullptr and a shared_ptr in separate returns can't be
  // deduced to one type.
  callHome<std::shared_ptr<LuckyDrawModel>>(
      operation::luckyDrawEntrance, params, std::move(done), usingCache,
      [](const platform::Json& data) -> std::shared_ptr<LuckyDrawModel> {
        if (!data.is_object()) return nullptr;
        auto draw = data.find("luckyDraw");
        return draw == data.end() ? nullptr : modelFromData<LuckyDrawModel>(*draw);
      });
}

void KVRHomeService::featchWillRobDataWith(const platform::Json& params, ReplyBlock<WillRobList> done,
                                           bool usingCache) {
  callHome<WillRobList>(operation::willRobList, params, std::move(done), usingCache,
                        [](const platform::Json& data) { return frozenList<WillRobActModel>(data); });
}

}  // namespace nuvrel
