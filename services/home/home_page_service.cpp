/*
 * Fetches the launch picture's address and a community's lucky-draw entrance. Both getters build
 * their own small parameter map, send it through sendHomePageMessage and unpack one entry of
 * "data" before calling the caller's block.
 */
#include "services/home/home_page_service.h"

#include "platform/store/device_profile.h"

namespace nuvrel {

void HomePageService::sendHomePageMessage(const Operation& operation, const platform::Json& params,
                                          ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

// Only the lowest class is a range: a height of 480 gives "1", while the others need an exact
// match, so 600 or 812 gives "".
std::string HomePageService::startAdvResolution() {
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  if (!device.isPhoneLike()) return "";
  if (device.height < 568) return "1";
  if (device.height == 568) return "2";
  if (device.height == 667) return "3";
  if (device.height == 736) return "4";
  return "";
}

void HomePageService::getStartAdvImgUrl(ReplyBlock<std::optional<std::string>> completeBlock) {
  platform::Json params = {{"resolution", startAdvResolution()}};
  sendHomePageMessage(operation::startAdvert, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (!completeBlock) return;
    std::optional<std::string> picUrl;
    platform::Value value = platform::Value::member(reply.data, "picUrl");
    // Keeps an absent picture as nothing, apart from an address that is present but empty.
    if (value.hasValue()) picUrl = value.text();
    completeBlock(reply.with(std::move(picUrl)));
  });
}

void HomePageService::getLuckDrawData(const platform::Json& areaId,
                                      ReplyBlock<std::shared_ptr<LuckyDrawModel>> completeBlock) {
  platform::Json params = {{"areaId", areaId}};
  sendHomePageMessage(operation::luckyDrawEntrance, params,
                      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                        if (!completeBlock) return;
                        std::shared_ptr<LuckyDrawModel> model;
                        // find is used only on a map; with other "data", or without "luckyDraw",
                        // the model stays null and the block still gets the status.
                        if (reply.data.is_object()) {
                          auto draw = reply.data.find("luckyDraw");
                          if (draw != reply.data.end()) model = modelFromData<LuckyDrawModel>(*draw);
                        }
                        completeBlock(reply.with(std::move(model)));
                      });
}

}  // namespace nuvrel
