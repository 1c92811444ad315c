#include "lucky/service/my_service.h"

#include "core/net/api_address.h"
#include "member/personal/personal_info_service.h"

namespace nuvrel {
namespace {

std::string myAddress() { return ApiAddress::area("my"); }

}  // namespace

void MyService::sendMyMessage(const std::string& functionCode, const platform::Json& params,
                              DataService::CompleteBlock completeBlock) {
  DataService::sendPostMessage(myAddress(), functionCode, params, std::move(completeBlock), false);
}

void MyService::getPrize(const std::optional<std::string>& listStatus, int64_t pageNumber,
                         std::function<void(const ResponseStatus&, std::optional<PrizeList>)> completeBlock) {
  platform::Json params = DataService::createDefaultParamsWithPaging(pageNumber);
  if (listStatus) params["status"] = *listStatus;
  sendMyMessage("200", params, [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
    if (!completeBlock) return;
    ResponseStatus status = responseStatusFromReply(reply);
    if (!reply) return completeBlock(status, std::nullopt);
    auto data = reply->find("data");
    if (data == reply->end()) return completeBlock(status, std::nullopt);
    completeBlock(status, modelsFromData<Prize>(*data));
  });
}

void MyService::getPrizeDetail(const std::string& prizeId,
                               std::function<void(const ResponseStatus&, std::shared_ptr<PrizeDetail>)> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["prizeId"] = prizeId;
  sendMyMessage("202", params, [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
    if (!completeBlock) return;
    ResponseStatus status = responseStatusFromReply(reply);
    if (!reply || !reply->contains("data")) return completeBlock(status, nullptr);
    completeBlock(status, modelFromData<PrizeDetail>((*reply)["data"]));
  });
}

void MyService::getPersonalInfo(
    std::function<void(const ResponseStatus&, std::shared_ptr<PersonalInfo>)> completeBlock) {
  PersonalInfoService::getPersonalInfo(std::move(completeBlock));
}

void MyService::modifyPersonalInfo(const PersonalInfo& info, std::function<void(const ResponseStatus&)> completeBlock) {
  PersonalInfoService::modifyPersonalInfo(info, std::move(completeBlock));
}

std::optional<PrizeStateTexts> prizeStateTexts(const std::string& state) {
  const std::string courier = " 快递配送 ", self = " 用户自提 ", appointed = " 指定领取 ";
  PrizeStateTexts t;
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
    t.listHead = "提取码:%@";
    t.listHeadField = "openPwd";
    t.listBody = "%@";
    t.listBodyField = "address";
    t.deliveryMode = self;
  } else if (state == "7") {
    t.listHead = "到指定地址领取";
    t.contactNote = true;
    t.listBody = "收货地址:";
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
