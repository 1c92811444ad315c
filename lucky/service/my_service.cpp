/*
 * Sends the prize requests through one shared entry point and turns the reply's data into typed
 * models before the caller's block sees it; personal information is passed straight on to another
 * service. A separate pure function maps a prize state to the texts and flags of its list row and
 * detail screen. It walks the state twice, first for the detail header and logistics lines, then
 * for the list texts, delivery mode and status row. Both passes write into one result, which is
 * returned only for a state the second pass knows.
 */
#include "lucky/service/my_service.h"

#include "services/member/personal_info_service.h"

namespace nuvrel {

void MyService::sendMyMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

void MyService::getPrize(const std::optional<std::string>& listStatus, int64_t pageNumber,
                         ReplyBlock<std::optional<PrizeList>> completeBlock) {
  platform::Json params = DataService::createDefaultParamsWithPaging(pageNumber);
  // No filter means no "status" key at all; a present but empty string would still be sent.
  if (listStatus) params["status"] = *listStatus;
  sendMyMessage(operation::prizeList, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    // Tested before mapping, so no models are built for a reply that nobody takes.
    if (!completeBlock) return;
    std::optional<PrizeList> list;
    // Null data leaves the optional unset, while an empty array gives a list of size 0. The status
    // plays no part here, so data that comes with a refusal is mapped too.
    if (!reply.data.is_null()) list = modelsFromData<Prize>(reply.data);
    completeBlock(reply.with(std::move(list)));
  });
}

void MyService::getPrizeDetail(const std::string& prizeId, ReplyBlock<std::shared_ptr<PrizeDetail>> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["prizeId"] = prizeId;
  sendMyMessage(operation::prizeDetail, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (completeBlock) completeBlock(reply.with(modelFromData<PrizeDetail>(reply.data)));
  });
}

void MyService::getPersonalInfo(ReplyBlock<std::shared_ptr<PersonalInfo>> completeBlock) {
  PersonalInfoService::getPersonalInfo(std::move(completeBlock));
}

void MyService::modifyPersonalInfo(const PersonalInfo& info, ReplyBlock<> completeBlock) {
  PersonalInfoService::modifyPersonalInfo(info, std::move(completeBlock));
}

std::optional<PrizeStateTexts> prizeStateTexts(const std::string& state) {
  const std::string courier = " 快递配送 ", self = " 用户自提 ", appointed = " 指定领取 ";
  PrizeStateTexts t;
  using Colour = PrizeStateTexts::ModeColour;
  // The detail columns: header lines, then the logistics block.
  auto courierLines = [&t] {
    t.logisticsFirst = "快递公司：%@";
    t.logisticsFirstField = "expressCompany";
    t.logisticsSecond = "快递单号：%@";
    t.logisticsSecondField = "expressId";
  };
  // Shared by states "4", "6" and "7", which set their own first logistics line. It leaves that
  // line alone, so the order of the two does not matter.
  auto merchantLine = [&t] {
    t.logisticsSecond = "提供商家：%@";
    t.logisticsSecondField = "shopName";
    t.statusRowHidden = true;
    t.trackingHidden = true;
  };
  // States "2" and "5" have no branch here and keep the defaults. Unknown values also fall through
  // and are turned away by the second chain.
  if (state == "1") {
    t.modeColour = Colour::Green;
    t.detailEndTime = true;
    t.addAddressButton = true;
    // Fixed text without "%@", so the field names beside these two lines stay empty.
    t.logisticsFirst = "快递公司：无";
    t.logisticsSecond = "快递单号：无";
  } else if (state == "3") {
    t.modeColour = Colour::Green;
    t.detailContact = "联系人:%@";
    t.detailPhone = t.detailAddress = true;
    courierLines();
  } else if (state == "4") {
    t.modeColour = Colour::Orange;
    t.detailHead = "已领取";
    t.detailEndTime = true;
    t.logisticsFirst = "%@";
    t.logisticsFirstField = "address";
    merchantLine();
  } else if (state == "6") {
    t.modeColour = Colour::Orange;
    t.detailHead = "提取码:%@";
    t.detailEndTime = true;
    t.logisticsFirst = "领取%@";
    t.logisticsFirstField = "address";
    merchantLine();
  } else if (state == "7") {
    t.modeColour = Colour::Orange;
    t.detailContact = "领取地址:";
    t.detailEndTime = true;
    t.logisticsFirst = "沟通方式：Orvane客服与您联系";
    merchantLine();
  } else if (state == "8") {
    t.modeColour = Colour::Green;
    t.detailContact = "联系人:%@";
    t.detailPhone = t.detailAddress = t.detailEndTime = true;
    courierLines();
    t.courierNone = true;
  } else if (state == "9") {
    t.modeColour = Colour::Green;
    t.detailContact = "收货人:%@";
    t.detailPhone = t.detailAddress = true;
    courierLines();
    t.courierNone = true;
    t.trackingHidden = true;
  }
  // This chain decides which states exist. A state added only to the chain above would end in the
  // last else, and its filled texts would be dropped.
  if (state == "1") {
    t.missingAddressAlert = true;
    t.listBody = "请填写收件地址,以便我们将礼品送出.";
    t.deliveryMode = courier;
    t.statusRow = "待发货";
  } else if (state == "2") {
    t.listHead = "已失效";
    t.listBody = "网点:%@";
    t.listBodyField = "address";
  } else if (state == "3") {
    t.listHead = "已发货";
    t.listBody = "收货地址:%@";
    t.listBodyField = "address";
    t.deliveryMode = courier;
    t.statusRow = "已发货";
  } else if (state == "4") {
    t.listHead = "已领取";
    t.listBody = "%@";
    t.listBodyField = "address";
    t.deliveryMode = self;
  } else if (state == "5") {
    t.listHead = "已过期";
    t.listBody = "%@";
    t.listBodyField = "address";
  } else if (state == "6") {
    // With an openPwd of 385912 this head reads "提取码:385912".
    t.listHead = "提取码:%@";
    t.listHeadField = "openPwd";
    t.listBody = "%@";
    t.listBodyField = "address";
    t.deliveryMode = self;
  } else if (state == "7") {
    t.listHead = "到指定地址领取";
    t.contactNote = true;
    t.listBody = "收货地址:";
    // The body has no "%@" in this state, so listBodyField stays empty and the address is
    // signalled by this flag.
    t.usesPickupAddress = true;
    t.deliveryMode = appointed;
  } else if (state == "8") {
    t.listHead = "未发货";
    t.listBody = "收货地址:%@";
    t.listBodyField = "address";
    t.deliveryMode = courier;
    t.statusRow = "未发货";
  } else if (state == "9") {
    t.listHead = "已签收";
    t.listBody = "收货地址:%@";
    t.listBodyField = "address";
    t.deliveryMode = courier;
    t.statusRow = "已签收";
  } else {
    return std::nullopt;
  }
  return t;
}

}  // namespace nuvrel
