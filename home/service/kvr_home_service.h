#pragma once
// The home page's three requests of the home-page area on the second road:
// the envelope written by the indented JSON writer and enciphered here, then
// posted through BaseHttp with the caller's cache flag. Success carries the
// mapped result only for a reply whose "status" is "1"; any other reply, or
// none, is a success with nothing. A failed exchange is a success (the stored
// reply's result, or nothing) followed by the failure; offline with the cache
// on, only the success comes.
#include "core/net/base_http.h"
#include "home/service/home_models.h"
#include "home/service/lucky_draw_model.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuvrel {

class KVRHomeService {
 public:
  // The ads as an unchangeable list; nullptr for nothing.
  using AdList = std::shared_ptr<const std::vector<std::shared_ptr<AdvertisementModel>>>;
  using WillRobList = std::shared_ptr<const std::vector<std::shared_ptr<WillRobActModel>>>;

  // 328, {"memberId"}: the carousel's ads from "data".
  static void featchHomePageAdWith(const platform::Json& params, std::function<void(AdList)> success,
                                   BaseHttp::Failure failure, bool usingCache);
  // 329, {"memberId", "areaId"}: the entrance from "luckyDraw" inside "data".
  static void getLuckyAwardWith(const platform::Json& params,
                                std::function<void(std::shared_ptr<LuckyDrawModel>)> success,
                                BaseHttp::Failure failure, bool usingCache);
  // 330, {"memberId", "areaId"}: the upcoming grabs from "data".
  static void featchWillRobDataWith(const platform::Json& params, std::function<void(WillRobList)> success,
                                    BaseHttp::Failure failure, bool usingCache);
};

}  // namespace nuvrel
