#pragma once
// The lucky draw's requests: the service that sends the prize exchange, and
// the parameter sets the draw screen sends (page, draw, buy click), built
// here so that they can be checked without a screen.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "lucky/service/lucky_models.h"

#include <string>

namespace nuvrel {

class LuckyService {
 public:
  // Any operation of the lucky area, reply cache off.
  static void sendLuckyMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  // Keep a won prize or exchange it for coins. The reply carries "status"
  // and "errorMsg" whether or not "data" came (the network-error status when
  // nothing came); the block is not needed.
  static void exchangeCloudCoin(const ExchangeCloudCoinParam& param, ReplyBlock<> completeBlock);
};

// The logged-in member's id as text ("" when nobody is logged in).
std::string luckyMemberId();

// The special slots of a grid: every "sampleId" whose whole-number value is
// below 0, in list order, joined by ",".
std::string specialSampleIds(const platform::Json& luckyTurntableList);

// The draw page (operation::luckyDrawPage): "memberId", then each entry id
// that is not empty.
platform::Json luckyPageParams(const platform::Value& activityId, const platform::Value& cabinetId,
                               const platform::Value& luckyDrawId);

// A draw (operation::luckyDraw) from the page in force and the local result
// marks (the grand-prize mark of the page's draw, the prize mark of its
// activity).
platform::Json luckyDrawParams(const LuckyPanModel& page, bool hasLuckyMark, bool hasActivityMark);

// The buy-click count (operation::sampleBuyClick) of a prize of the page.
platform::Json buyClickParams(const LuckyPanModel* page, const std::string& sampleId);

}  // namespace nuvrel
