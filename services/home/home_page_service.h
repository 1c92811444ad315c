#pragma once
// The home-page area through the request layer, with the reply cache on:
// the start picture of the launch screen and the lucky-draw entrance of a
// community. Each block gets a Reply: the status and the typed data.
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "services/home/lucky_draw_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class HomePageService {
 public:
  static void sendHomePageMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  // The start picture with "resolution" for this screen; the data is
  // "data"."picUrl" (nothing when the reply has no "data" or no "picUrl").
  static void getStartAdvImgUrl(ReplyBlock<std::optional<std::string>> completeBlock);
  // The lucky-draw entrance with "areaId" as given; the data is the model
  // from "data"."luckyDraw" (nothing when missing).
  static void getLuckDrawData(const platform::Json& areaId, ReplyBlock<std::shared_ptr<LuckyDrawModel>> completeBlock);
  // "1" below 568 points, "2" at 568, "3" at 667, "4" at 736 on a phone;
  // "" on a tablet or any other height.
  static std::string startAdvResolution();
};

}  // namespace nuvrel
