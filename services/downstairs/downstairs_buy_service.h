#pragma once
// The downstairs shop's request set: the sale cabinet's goods and a good's
// detail, locking and releasing a unit, the pay orders (Alipay, WeChat, the
// wallet), an order's state, the buy history and the wallet balance.
//
// Unlike the area services it writes its own envelope from a request record
// and the operation each call names (indented JSON, enciphered, posted as
// {"jsonData"} on the second road, HttpBusiness) and turns each reply into
// its own result record. Every call answers with a Reply whose data is that
// record: a refusal is a record with status "0", a body that does not read a
// record without status (the Reply then unanswered), and a failed exchange a
// Reply with `exchangeFailed` and no record. The Reply's status follows the
// catalogue's rule; the screens judge the record's own fields. Stateless;
// every Reply comes on the main loop, and the block may be empty.
#include "core/net/base_http.h"
#include "core/net/envelope.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <memory>
#include <string>

namespace nuvrel {

class DownstairsBuyService {
 public:
  template <class Result>
  using Done = ReplyBlock<std::shared_ptr<Result>>;

  // The balance; never cached, whatever `isCache` says.
  static void getMyWalletMoneyWith(const GetMyWallectMoneyParam& param, Done<GetMyWallectMoneyResult> done);
  static void getMyWalletMoneyWith(const GetMyWallectMoneyParam& param, Done<GetMyWallectMoneyResult> done,
                                   bool isCache);
  // The goods list. Without `isNeedNewData` a stored reply of the same
  // request answers before the call returns and nothing is sent; otherwise
  // the reply body is stored (under the address followed by the envelope
  // text, in the member's reply cache) and then read. A failed exchange
  // never falls back to the store.
  static void fetchGoodListWith(const FetchGoodListParam& param, Done<FetchGoodListResult> done, bool isNeedNewData);
  static void fetchGoodListWith(const FetchGoodListParam& param, Done<FetchGoodListResult> done);
  static void getGoodDetailWith(const GetDownBuyGoodDetailParam& param, Done<GetDownBuyGoodDetailResult> done);
  static void lockDownBuyGoodWith(const DownBuyLockGoodParam& param, Done<DownBuyLockGoodResult> done);
  static void unlockDownBuyGoodWith(const DownBuyUnLockGoodParam& param, Done<DownBuyUnLockGoodResult> done);
  static void getZFBPayInfoWith(const GetDownBuyOrderPayParam& param, Done<GetDownBuyOrderZFBPayResult> done);
  static void getWXPayInfoWith(const GetDownBuyOrderPayParam& param, Done<GetDownBuyOrderWXpayResult> done);
  static void getMyWalletPayInfoWith(const GetDownBuyOrderPayParam& param,
                                     Done<GetDownBuyOrderMywalletPayResult> done);
  static void getPayStatusWith(const GetDownBuyPayStatusParam& param, Done<GetDownBuyPayStatusResult> done);
  // The history takes its parameters as a plain map; with `usingCache` the
  // second road's reply cache answers an offline or failed exchange (then
  // the failure report follows).
  static void getBuyHistoryWith(const platform::Json& params, Done<FetchBuyHistoryResult> done, bool usingCache);

  // The enciphered envelope text of a request as `operation`, and the form
  // that carries it.
  template <class ParamList>
  static std::string getParamStr(const Operation& operation, const DownstairsRequest<ParamList>& request) {
    return envelopeText(request.dictionary(operation));
  }
  template <class ParamList>
  static BaseHttp::Params getParamDict(const Operation& operation, const DownstairsRequest<ParamList>& request) {
    return {{std::string(kJsonDataField), getParamStr(operation, request)}};
  }

  // The checkout's summary; the community's name and the member's phone
  // come from the session.
  static std::shared_ptr<DownBuyPayInfoModel> getDownBuyPayInfoModelWallMoney(const std::string& walletMoney,
                                                                           const std::string& imgUrl,
                                                                           const std::string& goodPrice,
                                                                           const std::string& nameStr);

 private:
  static std::string envelopeText(const platform::Json& record);
};

}  // namespace nuvrel
