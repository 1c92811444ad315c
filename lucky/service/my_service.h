#pragma once
// The client of the server's "my" area: the member's prizes, one prize in
// detail, and the personal information. Stateless; every operation posts
// through the request layer with the reply cache off and calls its block
// once on the main thread with a Reply (a missing block: the request is
// still sent).
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "lucky/service/prize_models.h"
#include "services/member/personal_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class MyService {
 public:
  using PrizeList = std::vector<std::shared_ptr<Prize>>;

  // Any operation of the area.
  static void sendMyMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  // One page of a list ("1" to receive, "2" completed, "3" expired; nothing
  // for all). The list is nothing when the reply has no "data".
  static void getPrize(const std::optional<std::string>& listStatus, int64_t pageNumber,
                       ReplyBlock<std::optional<PrizeList>> completeBlock);
  static void getPrizeDetail(const std::string& prizeId, ReplyBlock<std::shared_ptr<PrizeDetail>> completeBlock);
  static void getPersonalInfo(ReplyBlock<std::shared_ptr<PersonalInfo>> completeBlock);
  // "age" and "sex" each only when set.
  static void modifyPersonalInfo(const PersonalInfo& info, ReplyBlock<> completeBlock);
};

// The texts of a prize state ("1".."9") on the prize row and the detail
// screen. Each "%@" stands for the field named beside it; hidden parts are
// empty. An unknown state gives nothing.
struct PrizeStateTexts {
  std::string listHead;  // "" while the head is hidden
  std::string listHeadField;  // field filling listHead's "%@", "" when none
  bool missingAddressAlert = false;
  bool contactNote = false;
  std::string listBody;
  std::string listBodyField;  // field filling listBody's "%@", "" when none
  bool usesPickupAddress = false;  // listBody is followed by the operator's pick-up address
  std::string deliveryMode;  // detail: " 快递配送 ", " 用户自提 ", " 指定领取 " or ""
  std::string statusRow;     // detail: "" while hidden

  // The detail header. A line with an empty format keeps its look.
  enum class ModeColour { Unchanged, Green, Orange };  // RGB(37,174,95) / RGB(255,146,43)
  ModeColour modeColour = ModeColour::Unchanged;
  std::string detailHead;  // "已领取", "提取码:%@" (openPwd)
  std::string detailContact;  // "联系人:%@", "收货人:%@" (ownName), or "领取地址:" and the pick-up address
  bool detailPhone = false;
  bool detailAddress = false;  // "收货地址:%@" (address)
  bool detailEndTime = false;
  bool addAddressButton = false;
  // The detail's logistics block: the two lines ("%@" is the field named
  // beside each; "" keeps the line), the status row hidden, the tracking
  // page hidden whatever the courier values, empty courier values read "无".
  std::string logisticsFirst;
  std::string logisticsFirstField;
  std::string logisticsSecond;
  std::string logisticsSecondField;
  bool statusRowHidden = false;
  bool trackingHidden = false;
  bool courierNone = false;
};
std::optional<PrizeStateTexts> prizeStateTexts(const std::string& state);

}  // namespace nuvrel
