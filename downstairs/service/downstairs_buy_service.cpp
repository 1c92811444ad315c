/*
 * Sends the downstairs shop's requests and turns each reply into its result type before calling
 * back. The plain calls go through postForRecord and differ just in operation, parameters and
 * reader. The goods list adds a store of its own, looked up by member and request, while the buy
 * history leaves caching to the request layer through a flag. A success callback may be empty and
 * is then skipped; failure is handed on to the request layer as it is. The payment info model
 * needs no request and is filled from the arguments and the session.
 */
#include "downstairs/service/downstairs_buy_service.h"

#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"

namespace nuvrel {
namespace {

// Gives a null value when there is no current member, so lists fetched then are filed under no
// member.
platform::Value cacheOwner() {
  std::optional<std::string> id = DataService::currentMemberId();
  return id ? platform::Value(*id) : platform::Value();
}

// Posts `form` to `url`; the reply is deciphered and read by `make`.
template <class Result>
void postForRecord(const std::string& url, const BaseHttp::Params& form,
                   std::shared_ptr<Result> (*make)(const std::optional<platform::Json>&),
                   DownstairsBuyService::Success<Result> success, DownstairsBuyService::Failure failure) {
  BaseHttp::postWithURL(
      url, form,
      BaseHttp::TextSuccess([make, success = std::move(success)](const std::string& body) {
        // make takes an optional, so a body that yields no record still goes through make and on
        // to success, not to failure.
        std::shared_ptr<Result> result = make(BaseHttp::responseObject2Dict(body));
        if (success) success(std::move(result));
      }),
      std::move(failure));
}

}  // namespace

std::string DownstairsBuyService::envelopeText(const platform::Json& record) {
  // The standard writer's indented form, without the request layer's
  // backslash doubling; the same record always gives the same text.
  return encipherText(platform::toIndentedJson(record)).value_or("");
}

BaseHttp::Params DownstairsBuyService::formOf(const std::string& envelope) {
  return {{std::string(kJsonDataField), envelope}};
}

void DownstairsBuyService::getMyWalletMoneyWith(const GetMyWallectMoneyParam& param,
                                                Success<GetMyWallectMoneyResult> success, Failure failure) {
  postForRecord(operation::walletBalance.url(), getParamDict(param),
                &GetMyWallectMoneyResult::getMyWalletMoneyResultWithDict, std::move(success), std::move(failure));
}

// The flag is ignored: the balance is asked from the server with or without it.
void DownstairsBuyService::getMyWalletMoneyWith(const GetMyWallectMoneyParam& param,
                                                Success<GetMyWallectMoneyResult> success, Failure failure, bool) {
  getMyWalletMoneyWith(param, std::move(success), std::move(failure));
}

void DownstairsBuyService::fetchGoodListWith(const FetchGoodListParam& param, Success<FetchGoodListResult> success,
                                             Failure failure, bool isNeedNewData) {
  // The same text serves as the request body and as part of the key, so a stored reply is found
  // again only for the same URL and parameters.
  const std::string envelope = getParamStr(param);
  const std::string key = DataService::cacheKeyDigest(operation::saleCabinetGoods.url() + envelope);
  // Taken before the request and captured by value: the reply is stored for the member who asked,
  // even if another logs in before it comes.
  const platform::Value owner = cacheOwner();
  // isNeedNewData skips the lookup alone; the fresh reply is stored all the same and can serve
  // later calls without the flag.
  if (!isNeedNewData) {
    std::optional<std::string> cached = DBManage::selectJsonByUser(owner, key);
    // An empty stored text counts as a miss and leads to a request.
    if (cached && !cached->empty()) {
      auto result = FetchGoodListResult::fetchGoodListResultWithDict(BaseHttp::responseObject2Dict(*cached));
      // On a hit the callback runs before this method returns, and no request follows.
      if (success) success(std::move(result));
      return;
    }
  }
  BaseHttp::postWithURL(operation::saleCabinetGoods.url(), formOf(envelope),
                        BaseHttp::TextSuccess([success = std::move(success), owner, key](const std::string& body) {
                          // Stored as it came, before it is read.
                          DBManage::insertNewUrlAndJsonByUser(owner, key, body);
                          // What is stored is the body itself, so the lookup above has to read it
                          // through the same two calls.
                          auto result =
                              FetchGoodListResult::fetchGoodListResultWithDict(BaseHttp::responseObject2Dict(body));
                          if (success) success(std::move(result));
                        }),
                        std::move(failure));
}

void DownstairsBuyService::fetchGoodListWith(const FetchGoodListParam& param, Success<FetchGoodListResult> success,
                                             Failure failure) {
  fetchGoodListWith(param, std::move(success), std::move(failure), false);
}

void DownstairsBuyService::getGoodDetailWith(const GetDownBuyGoodDetailParam& param,
                                             Success<GetDownBuyGoodDetailResult> success, Failure failure) {
  postForRecord(operation::saleCabinetGoodDetail.url(), getParamDict(param),
                &GetDownBuyGoodDetailResult::getDownBuyGoodDetailWithDict, std::move(success), std::move(failure));
}

// Locking and unlocking are separate requests; nothing here unlocks a good when a later step
// fails, so that is left to the caller.
void DownstairsBuyService::lockDownBuyGoodWith(const DownBuyLockGoodParam& param,
                                               Success<DownBuyLockGoodResult> success, Failure failure) {
  postForRecord(operation::lockGood.url(), getParamDict(param), &DownBuyLockGoodResult::getLockModelResultWithDict,
                std::move(success), std::move(failure));
}

void DownstairsBuyService::unlockDownBuyGoodWith(const DownBuyUnLockGoodParam& param,
                                                 Success<DownBuyUnLockGoodResult> success, Failure failure) {
  postForRecord(operation::unlockGood.url(), getParamDict(param),
                &DownBuyUnLockGoodResult::getUnLockModelResultWithDict, std::move(success), std::move(failure));
}

// Like the two payment methods after it, this takes GetDownBuyOrderPayParam; the operation and the
// result type alone set them apart.
void DownstairsBuyService::getZFBPayInfoWith(const GetDownBuyOrderPayParam& param,
                                             Success<GetDownBuyOrderZFBPayResult> success, Failure failure) {
  postForRecord(operation::alipayGoodOrder.url(), getParamDict(param),
                &GetDownBuyOrderZFBPayResult::getDownZFBPayModelResultWithDict, std::move(success),
                std::move(failure));
}

void DownstairsBuyService::getWXPayInfoWith(const GetDownBuyOrderPayParam& param,
                                            Success<GetDownBuyOrderWXpayResult> success, Failure failure) {
  postForRecord(operation::weChatGoodOrder.url(), getParamDict(param),
                &GetDownBuyOrderWXpayResult::getDownWxPayModelResultWithDict, std::move(success), std::move(failure));
}

void DownstairsBuyService::getMyWalletPayInfoWith(const GetDownBuyOrderPayParam& param,
                                                  Success<GetDownBuyOrderMywalletPayResult> success,
                                                  Failure failure) {
  postForRecord(operation::walletGoodPay.url(), getParamDict(param),
                &GetDownBuyOrderMywalletPayResult::getDownMyWalletPayModelResultWithDict, std::move(success),
                std::move(failure));
}

// One call asks once; repeating the question until the order settles is up to the caller.
void DownstairsBuyService::getPayStatusWith(const GetDownBuyPayStatusParam& param,
                                            Success<GetDownBuyPayStatusResult> success, Failure failure) {
  postForRecord(operation::goodOrderState.url(), getParamDict(param),
                &GetDownBuyPayStatusResult::getDownPayResultStatusWithDict, std::move(success), std::move(failure));
}

void DownstairsBuyService::getBuyHistoryWith(const platform::Json& params, Success<FetchBuyHistoryResult> success,
                                             Failure failure, bool usingCache) {
  // A null params becomes an empty object, so null does not go out as the paramList.
  platform::Json record = {{"functionCode", operation::buyHistory.code()},
                           {"paramList", params.is_null() ? platform::Json::object() : params}};
  // MapSuccess delivers the reply already read, where the goods list takes the text in order to
  // store it; here usingCache hands that task to BaseHttp.
  BaseHttp::postWithURL(operation::buyHistory.url(), formOf(envelopeText(record)),
                        BaseHttp::MapSuccess([success = std::move(success)](std::optional<platform::Json> reply) {
                          auto result = FetchBuyHistoryResult::fetchBuyHistoryResultWithDict(reply);
                          if (success) success(std::move(result));
                        }),
                        std::move(failure), usingCache);
}

std::shared_ptr<DownBuyPayInfoModel> DownstairsBuyService::getDownBuyPayInfoModelWallMoney(
    const std::string& walletMoney, const std::string& imgUrl, const std::string& goodPrice,
    const std::string& nameStr) {
  auto model = std::make_shared<DownBuyPayInfoModel>();
  model->walletMoney = walletMoney;
  model->imgUrlStr = imgUrl;
  model->priceStr = goodPrice;
  model->nameStr = nameStr;
  // The address and the phone come from the session; without an area or a member the field keeps
  // its initial value.
  GlobalUtils& session = GlobalUtils::getInstance();
  if (auto area = session.getCurrAreaGroup()) model->addrStr = area->areaName.text();
  if (auto member = session.getMember()) model->phoneStr = member->memberPhone.text();
  return model;
}

}  // namespace nuvrel
