/*
 * Sends the home page's start-picture and lucky-draw requests and hands back a status with one
 * value dug out of the reply's "data". Both go through sendHomePageMessage, which adds the area
 * address and turns the cache on. A missing value still leads to a call of the caller's block,
 * with nothing in its place.
 */
#include "home/service/home_page_service.h"

#include "core/net/api_address.h"
#include "platform/store/device_profile.h"

namespace nuvrel {

void HomePageService::sendHomePageMessage(const std::string& functionCode, const platform::Json& params,
                                          DataService::CompleteBlock completeBlock) {
  DataService::sendPostMessage(ApiAddress::area("homePage"), functionCode, params, std::move(completeBlock), true);
}

std::string HomePageService::startAdvResolution() {
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  if (!device.isPhoneLike()) return "";
  // Takes a whole range, so 480 gives "1"; the comparisons below need the exact height, so 600
  // falls through to the empty text.
  if (device.height < 568) return "1";
  if (device.height == 568) return "2";
  if (device.height == 667) return "3";
  if (device.height == 736) return "4";
  return "";
}

void HomePageService::getStartAdvImgUrl(
    std::function<void(const ResponseStatus&, std::optional<std::string> picUrl)> completeBlock) {
  platform::Json params = {{"resolution", startAdvResolution()}};
  sendHomePageMessage("331", params, [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
    // The request is sent even without a block; only the reading of its reply is skipped.
    if (!completeBlock) return;
    ResponseStatus status = responseStatusFromReply(reply);
    std::optional<std::string> picUrl;
    if (reply) {
      auto data = reply->find("data");
      if (data != reply->end() && data->is_object() && data->contains("picUrl")) {
        platform::Value value = platform::Value::member(*data, "picUrl");
        // A key that is present but holds no value counts as missing, so the caller has one case
        // to handle.
        if (value.hasValue()) picUrl = value.text();
      }
    }
    completeBlock(status, std::move(picUrl));
  });
}

void HomePageService::getLuckDrawData(
    const platform::Json& areaId,
    std::function<void(const ResponseStatus&, std::shared_ptr<LuckyDrawModel>)> completeBlock) {
  platform::Json params = {{"areaId", areaId}};
  sendHomePageMessage("329", params, [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
    if (!completeBlock) return;
    ResponseStatus status = responseStatusFromReply(reply);
    std::shared_ptr<LuckyDrawModel> model;
    if (reply) {
      auto data = reply->find("data");
      if (data != reply->end() && data->is_object()) {
        auto draw = data->find("luckyDraw");
        // The model is read whatever the status says, so the caller has to check the status
        // itself.
        if (draw != data->end()) model = modelFromData<LuckyDrawModel>(*draw);
      }
    }
    completeBlock(status, std::move(model));
  });
}

}  // namespace nuvrel
