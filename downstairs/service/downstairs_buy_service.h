#pragma once
// The downstairs shop's request set: the sale cabinet's goods and a good's
// detail, locking and releasing a unit, the pay orders (Alipay, WeChat, the
// wallet), an order's state, the buy history and the wallet balance.
//
// Unlike the area services it writes its own envelope from a request record
// (indented JSON, enciphered, posted as {"jsonData"} on the second road) and
// turns each reply into its own result record. A refusal reaches the
// success callback as a record with status "0"; only a failed exchange
// reaches the failure callback. Stateless; every callback runs on the main
// loop, and either may be empty.
#include "core/net/base_http.h"
#include "downstairs/service/downstairs_buy_records.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class DownstairsBuyService {
 public:
  template <class Result>
  using Success = std::function<void(std::shared_ptr<Result> result)>;
  using Failure = BaseHttp::Failure;

  // The balance; never cached, whatever `isCache` says.
  static void getMyWalletMoneyWith(const GetMyWallectMoneyParam& param, Success<GetMyWallectMoneyResult> success,
                                   Failure failure);
  static void getMyWalletMoneyWith(const GetMyWallectMoneyParam& param, Success<GetMyWallectMoneyResult> success,
                                   Failure failure, bool isCache);
  // The goods list. Without `isNeedNewData` a stored reply of the same
  // request answers before the call returns and nothing is sent; otherwise
  // the reply body is stored (under the address followed by the envelope
  // text, in the member's reply cache) and then read. A failed exchange
  // never falls back to the store.
  static void fetchGoodListWith(const FetchGoodListParam& param, Success<FetchGoodListResult> success,
                                Failure failure, bool isNeedNewData);
  static void fetchGoodListWith(const FetchGoodListParam& param, Success<FetchGoodListResult> success,
                                Failure failure);
  static void getGoodDetailWith(const GetDownBuyGoodDetailParam& param, Success<GetDownBuyGoodDetailResult> success,
                                Failure failure);
  static void lockDownBuyGoodWith(const DownBuyLockGoodParam& param, Success<DownBuyLockGoodResult> success,
                                  Failure failure);
  static void unlockDownBuyGoodWith(const DownBuyUnLockGoodParam& param, Success<DownBuyUnLockGoodResult> success,
                                    Failure failure);
  static void getZFBPayInfoWith(const GetDownBuyOrderPayParam& param, Success<GetDownBuyOrderZFBPayResult> success,
                                Failure failure);
  static void getWXPayInfoWith(const GetDownBuyOrderPayParam& param, Success<GetDownBuyOrderWXpayResult> success,
                               Failure failure);
  static void getMyWalletPayInfoWith(const GetDownBuyOrderPayParam& param,
                                     Success<GetDownBuyOrderMywalletPayResult> success, Failure failure);
  static void getPayStatusWith(const GetDownBuyPayStatusParam& param, Success<GetDownBuyPayStatusResult> success,
                               Failure failure);
  // The history takes its parameters as a plain map and writes its function
  // code itself; with `usingCache` the second road's reply cache answers an
  // offline or failed exchange (then the failure callback follows).
  static void getBuyHistoryWith(const platform::Json& params, Success<FetchBuyHistoryResult> success,
                                Failure failure, bool usingCache);

  // The enciphered envelope text of a request, and the form that carries it.
  template <class ParamList>
  static std::string getParamStr(const DownstairsRequest<ParamList>& request) {
    return envelopeText(request.dictionary());
  }
  template <class ParamList>
  static BaseHttp::Params getParamDict(const DownstairsRequest<ParamList>& request) {
    return formOf(getParamStr(request));
  }

  // The checkout's summary; the community's name and the member's phone
  // come from the session.
  static std::shared_ptr<DownBuyPayInfoModel> getDownBuyPayInfoModelWallMoney(const std::string& walletMoney,
                                                                           const std::string& imgUrl,
                                                                           const std::string& goodPrice,
                                                                           const std::string& nameStr);

 private:
  static std::string envelopeText(const platform::Json& record);
  static BaseHttp::Params formOf(const std::string& envelope);
};

}  // namespace nuvrel
