#pragma once
// The home page's three requests of the home-page area on the second road
// (HttpBusiness: the envelope written by the indented JSON writer, the
// caller's cache flag). Each answers with a Reply whose data is the mapped
// result only for a reply whose "status" is "1"; any other reply, or none,
// has no data. A failed exchange answers first from the store (the stored
// reply's result, or nothing) and then with `exchangeFailed`; offline with
// the cache on, only the store answers.
#include "core/net/reply.h"
#include "services/home/home_models.h"
#include "services/home/lucky_draw_model.h"

#include <memory>
#include <vector>

namespace nuvrel {

class KVRHomeService {
 public:
  // The ads as an unchangeable list; nullptr for nothing.
  using AdList = std::shared_ptr<const std::vector<std::shared_ptr<AdvertisementModel>>>;
  using WillRobList = std::shared_ptr<const std::vector<std::shared_ptr<WillRobActModel>>>;

  // operation::homeAdverts, {"memberId"}: the carousel's ads from "data".
  static void featchHomePageAdWith(const platform::Json& params, ReplyBlock<AdList> done, bool usingCache);
  // operation::luckyDrawEntrance, {"memberId", "areaId"}: the entrance from "luckyDraw" inside "data".
  static void getLuckyAwardWith(const platform::Json& params, ReplyBlock<std::shared_ptr<LuckyDrawModel>> done,
                                bool usingCache);
  // operation::willRobList, {"memberId", "areaId"}: the upcoming grabs from "data".
  static void featchWillRobDataWith(const platform::Json& params, ReplyBlock<WillRobList> done, bool usingCache);
};

}  // namespace nuvrel
