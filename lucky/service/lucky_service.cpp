/*
 * Builds the parameter sets of the lucky draw's requests and sends the prize exchange. The
 * builders read the member and the area from GlobalUtils at the moment of the call and leave out
 * ids that are empty, while the caller sends the result. exchangeCloudCoin goes through
 * sendLuckyMessage to DataService.
 */
#include "lucky/service/lucky_service.h"

#include "core/session/global_utils.h"

namespace nuvrel {

void LuckyService::sendLuckyMessage(const Operation& operation, const platform::Json& params,
                                    ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

void LuckyService::exchangeCloudCoin(const ExchangeCloudCoinParam& param, ReplyBlock<> completeBlock) {
  // The default parameters bring the "memberId", which `param` does not carry.
  platform::Json params = DataService::createDefaultParams();
  params["prizeId"] = param.prizeId;
  params["status"] = param.status;
  params["exchangeScore"] = param.exchangeScore;
  sendLuckyMessage(operation::exchangeCloudCoin, params, std::move(completeBlock));
}

std::string luckyMemberId() {
  auto member = GlobalUtils::getInstance().getMember();
  return member ? member->memberId.text() : std::string();
}

// Compares the whole-number value but joins the text as it came: "-1", "12", "-3" give "-1,-3",
// and "abc" is passed over because it does not count as negative. Anything but an array gives "".
std::string specialSampleIds(const platform::Json& luckyTurntableList) {
  std::string joined;
  if (!luckyTurntableList.is_array()) return joined;
  for (const platform::Json& slot : luckyTurntableList) {
    const platform::Value sampleId = platform::Value::member(slot, "sampleId");
    if (sampleId.intValue() >= 0) continue;
    if (!joined.empty()) joined += ",";
    joined += sampleId.text();
  }
  return joined;
}

platform::Json luckyPageParams(const platform::Value& activityId, const platform::Value& cabinetId,
                               const platform::Value& luckyDrawId) {
  platform::Json params = platform::Json::object();
  params["memberId"] = luckyMemberId();
  if (GlobalUtils::notEmpty(activityId)) params["activityId"] = activityId.text();
  if (GlobalUtils::notEmpty(cabinetId)) params["cabinetId"] = cabinetId.text();
  if (GlobalUtils::notEmpty(luckyDrawId)) params["luckyDrawId"] = luckyDrawId.text();
  return params;
}

// Each mark travels only with its id. With luckyDrawId "31" and no mark, "isHasLucky" is "0"; with
// an empty activityId, "isHasActivity" is not sent even if its mark is set.
platform::Json luckyDrawParams(const LuckyPanModel& page, bool hasLuckyMark, bool hasActivityMark) {
  platform::Json params = platform::Json::object();
  params["memberId"] = luckyMemberId();
  if (GlobalUtils::notEmpty(page.cabinetId)) params["cabinetId"] = page.cabinetId.text();
  if (GlobalUtils::notEmpty(page.luckyDrawId)) {
    params["luckyDrawId"] = page.luckyDrawId.text();
    params["isHasLucky"] = hasLuckyMark ? "1" : "0";
  }
  if (GlobalUtils::notEmpty(page.activityId)) {
    params["activityId"] = page.activityId.text();
    params["isHasActivity"] = hasActivityMark ? "1" : "0";
  }
  if (std::string special = specialSampleIds(page.luckyTurntableList); !special.empty())
    params["specialSampleIdList"] = special;
  params["isPreSend"] = "1";
  return params;
}

// Sends one origin at most: the activity id wins, and the draw id is used only when that is empty.
// `page` may be null, and then neither is sent.
platform::Json buyClickParams(const LuckyPanModel* page, const std::string& sampleId) {
  platform::Json params = platform::Json::object();
  params["memberId"] = luckyMemberId();
  if (page && GlobalUtils::notEmpty(page->activityId)) {
    params["activityId"] = page->activityId.text();
  } else if (page && GlobalUtils::notEmpty(page->luckyDrawId)) {
    params["luckyDrawId"] = page->luckyDrawId.text();
  }
  params["sampleId"] = sampleId;
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  // Unlike the ids above, "areaId" is sent even when no area is chosen, as "".
  params["areaId"] = area ? area->areaId.text() : std::string();
  return params;
}

}  // namespace nuvrel
