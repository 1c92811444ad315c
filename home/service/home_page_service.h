#pragma once
// The home-page area through the request layer, with the reply cache on:
// the start picture of the launch screen (331) and the lucky-draw entrance
// of a community (329).
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "home/service/lucky_draw_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class HomePageService {
 public:
  static void sendHomePageMessage(const std::string& functionCode, const platform::Json& params,
                                  DataService::CompleteBlock completeBlock);
  // "331" with "resolution" for this screen; the block gets the status and
  // "data"."picUrl" (nothing when the reply has no "data" or no "picUrl").
  static void getStartAdvImgUrl(
      std::function<void(const ResponseStatus&, std::optional<std::string> picUrl)> completeBlock);
  // "329" with "areaId" as given; the block gets the status and the model
  // from "data"."luckyDraw" (nothing when missing).
  static void getLuckDrawData(const platform::Json& areaId,
                              std::function<void(const ResponseStatus&, std::shared_ptr<LuckyDrawModel>)> completeBlock);
  // "1" below 568 points, "2" at 568, "3" at 667, "4" at 736 on a phone;
  // "" on a tablet or any other height.
  static std::string startAdvResolution();
};

}  // namespace nuvrel
