/*
 * Posts each downstairs shop request as an enciphered envelope and hands the reply, read into a
 * typed record, to the caller's block. Most calls go through postForRecord, which pairs an
 * operation with the static reader of its result. The goods list keeps its own store of raw bodies
 * and the buy history takes a plain map and a cache flag, so these two post by themselves. Stored
 * and live answers alike pass through recordReply and reach the block in the same shape. Nothing
 * is kept here between calls; what a reply needs later is captured in its completion lambda.
 */
#include "services/downstairs/downstairs_buy_service.h"

#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/net/http_business.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"

namespace nuvrel {
namespace {

// The owner under which goods lists are stored: the current member's id, or a default Value when
// there is none.
platform::Value cacheOwner() {
  std::optional<std::string> id = DataService::currentMemberId();
  return id ? platform::Value(*id) : platform::Value();
}

// A plain function pointer, so the static readers of the result records can be passed as they are.
// A reader must accept nullopt, which is what it gets when the body could not be read.
template <class Result>
using MakeResult = std::shared_ptr<Result> (*)(const std::optional<platform::Json>&);

// The Reply of one answer: the record `make` reads from the reply (none for
// the report of a failed exchange).
template <class Result>
Reply<std::shared_ptr<Result>> recordReply(const Operation& operation, const HttpBusiness::Answer& answer,
                                           MakeResult<Result> make) {
  // Stays null after a failed exchange, so a block must test exchangeFailed before it dereferences
  // the data. A body that cannot be read still goes through the reader and gives a record.
  std::shared_ptr<Result> result;
  if (!answer.exchangeFailed) result = make(answer.reply);
  return HttpBusiness::replyOf(operation, answer).with(std::move(result));
}

// Posts the request as `operation`; the reply is read by `make`.
template <class Result, class ParamList>
void postForRecord(const Operation& operation, const DownstairsRequest<ParamList>& request, MakeResult<Result> make,
                   DownstairsBuyService::Done<Result> done) {
  // The dictionary is built before this returns, so the request record need not outlive the call.
  // The false is the argument that getBuyHistoryWith fills with usingCache: these calls ask for no
  // cached answer.
  HttpBusiness::post(operation, request.dictionary(operation), false,
                     [operation, make, done = std::move(done)](const HttpBusiness::Answer& answer) {
                       // With an empty block the request is still sent; only the reading of the
                       // reply is skipped.
                       if (done) done(recordReply(operation, answer, make));
                     });
}

}  // namespace

// This text is also part of the goods list's store key, so a change in how it is written gives new
// keys, and lists stored before are no longer found.
std::string DownstairsBuyService::envelopeText(const platform::Json& record) {
  // The standard writer's indented form, without the request layer's
  // backslash doubling; the same record always gives the same text.
  return encipherText(platform::toIndentedJson(record)).value_or("");
}

void DownstairsBuyService::getMyWalletMoneyWith(const GetMyWallectMoneyParam& param,
                                                Done<GetMyWallectMoneyResult> done) {
  postForRecord(operation::walletBalance, param, &GetMyWallectMoneyResult::getMyWalletMoneyResultWithDict,
                std::move(done));
}

void DownstairsBuyService::getMyWalletMoneyWith(const GetMyWallectMoneyParam& param,
                                                Done<GetMyWallectMoneyResult> done, bool) {
  getMyWalletMoneyWith(param, std::move(done));
}

void DownstairsBuyService::fetchGoodListWith(const FetchGoodListParam& param, Done<FetchGoodListResult> done,
                                             bool isNeedNewData) {
  const Operation& list = operation::saleCabinetGoods;
  // The cabinetId is inside the enciphered text, so a request for C-0101 and one for another
  // cabinet have different keys at the same address.
  const std::string key = DataService::cacheKeyDigest(list.url() + getParamStr(list, param));
  const platform::Value owner = cacheOwner();
  if (!isNeedNewData) {
    // An empty stored text counts as nothing stored and falls through to the post.
    std::optional<std::string> cached = DBManage::selectJsonByUser(owner, key);
    if (cached && !cached->empty()) {
      // A default Answer with only its reply filled passes for a completed exchange, so the live
      // path's reader serves here too. The stored text is the raw body and has to be turned into a
      // dictionary first.
      HttpBusiness::Answer stored;
      stored.reply = BaseHttp::responseObject2Dict(*cached);
      if (done) done(recordReply(list, stored, &FetchGoodListResult::fetchGoodListResultWithDict));
      return;
    }
  }
  // The false keeps the post layer's cache out, as this method has its own store. Owner and key
  // are captured by value: they are needed after the call has returned, and the reply must go
  // under the member who asked, even if another is current by then.
  HttpBusiness::post(list, param.dictionary(list), false,
                     [done = std::move(done), owner, key](const HttpBusiness::Answer& answer) {
                       // Stored as it came, before it is read.
                       if (answer.body) DBManage::insertNewUrlAndJsonByUser(owner, key, *answer.body);
                       // Tested only after the body is stored, so a call with an empty block still
                       // refreshes the list. An answer without a body leaves the stored one in
                       // place.
                       if (!done) return;
                       done(recordReply(operation::saleCabinetGoods, answer,
                                        &FetchGoodListResult::fetchGoodListResultWithDict));
                     });
}

void DownstairsBuyService::fetchGoodListWith(const FetchGoodListParam& param, Done<FetchGoodListResult> done) {
  fetchGoodListWith(param, std::move(done), false);
}

void DownstairsBuyService::getGoodDetailWith(const GetDownBuyGoodDetailParam& param,
                                             Done<GetDownBuyGoodDetailResult> done) {
  postForRecord(operation::saleCabinetGoodDetail, param, &GetDownBuyGoodDetailResult::getDownBuyGoodDetailWithDict,
                std::move(done));
}

// The record's own status covers the request; whether the unit was really locked is told by the
// status inside its lockModel.
void DownstairsBuyService::lockDownBuyGoodWith(const DownBuyLockGoodParam& param, Done<DownBuyLockGoodResult> done) {
  postForRecord(operation::lockGood, param, &DownBuyLockGoodResult::getLockModelResultWithDict, std::move(done));
}

void DownstairsBuyService::unlockDownBuyGoodWith(const DownBuyUnLockGoodParam& param,
                                                 Done<DownBuyUnLockGoodResult> done) {
  postForRecord(operation::unlockGood, param, &DownBuyUnLockGoodResult::getUnLockModelResultWithDict,
                std::move(done));
}

// The three pay calls share one parameter record. The operation tells them apart, as it sets the
// address and the code in the envelope, together with the reader of the result.
void DownstairsBuyService::getZFBPayInfoWith(const GetDownBuyOrderPayParam& param,
                                             Done<GetDownBuyOrderZFBPayResult> done) {
  postForRecord(operation::alipayGoodOrder, param, &GetDownBuyOrderZFBPayResult::getDownZFBPayModelResultWithDict,
                std::move(done));
}

void DownstairsBuyService::getWXPayInfoWith(const GetDownBuyOrderPayParam& param,
                                            Done<GetDownBuyOrderWXpayResult> done) {
  postForRecord(operation::weChatGoodOrder, param, &GetDownBuyOrderWXpayResult::getDownWxPayModelResultWithDict,
                std::move(done));
}

void DownstairsBuyService::getMyWalletPayInfoWith(const GetDownBuyOrderPayParam& param,
                                                  Done<GetDownBuyOrderMywalletPayResult> done) {
  postForRecord(operation::walletGoodPay, param,
                &GetDownBuyOrderMywalletPayResult::getDownMyWalletPayModelResultWithDict, std::move(done));
}

void DownstairsBuyService::getPayStatusWith(const GetDownBuyPayStatusParam& param,
                                            Done<GetDownBuyPayStatusResult> done) {
  postForRecord(operation::goodOrderState, param, &GetDownBuyPayStatusResult::getDownPayResultStatusWithDict,
                std::move(done));
}

void DownstairsBuyService::getBuyHistoryWith(const platform::Json& params, Done<FetchBuyHistoryResult> done,
                                             bool usingCache) {
  const Operation& history = operation::buyHistory;
  // A plain map cannot build its own dictionary, so envelopeOf wraps it for the operation. With
  // usingCache the lambda may run twice for one call, first with the cached page and then with the
  // failure, so it must not use up the block on its first run.
  HttpBusiness::post(history, HttpBusiness::envelopeOf(history, params), usingCache,
                     [done = std::move(done)](const HttpBusiness::Answer& answer) {
                       if (!done) return;
                       done(recordReply(operation::buyHistory, answer,
                                        &FetchBuyHistoryResult::fetchBuyHistoryResultWithDict));
                     });
}

std::shared_ptr<DownBuyPayInfoModel> DownstairsBuyService::getDownBuyPayInfoModelWallMoney(
    const std::string& walletMoney, const std::string& imgUrl, const std::string& goodPrice,
    const std::string& nameStr) {
  // The texts are taken as given, without parsing or rounding: "108.50" stays "108.50".
  auto model = std::make_shared<DownBuyPayInfoModel>();
  model->walletMoney = walletMoney;
  model->imgUrlStr = imgUrl;
  model->priceStr = goodPrice;
  model->nameStr = nameStr;
  GlobalUtils& session = GlobalUtils::getInstance();
  // Without a current area or member the field keeps its default, and the model is returned all
  // the same.
  if (auto area = session.getCurrAreaGroup()) model->addrStr = area->areaName.text();
  if (auto member = session.getMember()) model->phoneStr = member->memberPhone.text();
  return model;
}

}  // namespace nuvrel
