#pragma once
// The records of the downstairs shop's requests and replies. A request
// record is a parameter record whose fields are texts; a field that is not
// set stays out of the envelope. The function code is the operation's, which
// the service names (a screen never writes a code). Each reply becomes one
// result record: the reply's "status" and "errorMsg" and, unless the status
// is the text "0", its model read from "data".
#include "core/model/base_model.h"
#include "core/model/zr_wallet_money.h"  // the wallet balance; the Me tab reads it too
#include "core/net/operations.h"
#include "platform/base/json.h"
#include "platform/base/value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

// ---- parameter records

using OptionalText = std::optional<std::string>;

struct ParamListFetchGood {
  OptionalText cabinetId;
  platform::Json dictionary() const;
};

struct GetDownBuyGoodDeatilParamList {
  OptionalText goodsId;
  OptionalText cabinetId;
  platform::Json dictionary() const;
};

struct LockGoodParamList {
  OptionalText memberId;
  OptionalText cabinetId;
  OptionalText goodsId;
  platform::Json dictionary() const;
};

struct UnLockGoodParamList {
  OptionalText tradeId;
  OptionalText memberId;
  platform::Json dictionary() const;
};

// The Alipay order, the WeChat order and the wallet payment; `money` in fen.
struct GetDownBuyPayParamList {
  OptionalText memberId;
  OptionalText money;
  OptionalText tradeId;
  OptionalText timeExpire;
  OptionalText goodsName;
  platform::Json dictionary() const;
};

struct GetDownBuyPayStatusParamList {
  OptionalText memberId;
  OptionalText orderId;
  platform::Json dictionary() const;
};

struct GetWallectMoneyParamList {
  OptionalText memberId;
  platform::Json dictionary() const;
};

struct FetchBuyHistoryParamList {
  OptionalText memberId;
  OptionalText pageSize;
  OptionalText pageNumber;
  platform::Json dictionary() const;
};

// A request: the parameter record, written only when set, as a nested
// object, always in the same order.
template <class ParamList>
struct DownstairsRequest {
  std::shared_ptr<ParamList> paramList;

  // The record's own part: {"paramList": ...} when set, else {}.
  platform::Json dictionary() const {
    platform::Json record = platform::Json::object();
    if (paramList) record["paramList"] = paramList->dictionary();
    return record;
  }
  // The envelope of the request as `operation`: its function code first.
  platform::Json dictionary(const Operation& operation) const {
    platform::Json record = {{"functionCode", operation.code()}};
    if (paramList) record["paramList"] = paramList->dictionary();
    return record;
  }
};

using FetchGoodListParam = DownstairsRequest<ParamListFetchGood>;
using GetDownBuyGoodDetailParam = DownstairsRequest<GetDownBuyGoodDeatilParamList>;
using DownBuyLockGoodParam = DownstairsRequest<LockGoodParamList>;
using DownBuyUnLockGoodParam = DownstairsRequest<UnLockGoodParamList>;
using GetDownBuyOrderPayParam = DownstairsRequest<GetDownBuyPayParamList>;
using GetDownBuyPayStatusParam = DownstairsRequest<GetDownBuyPayStatusParamList>;
using GetMyWallectMoneyParam = DownstairsRequest<GetWallectMoneyParamList>;
using FetchBuyHistoryParam = DownstairsRequest<FetchBuyHistoryParamList>;

// ---- models

// One good of the sale cabinet, or one bought unit of the history. Every
// field is text; a number in the reply becomes its shortest decimal text.
class Good : public BaseModel {
 public:
  std::string goodsId;
  std::string name;
  std::string stock;
  std::string marketPrice;
  std::string memberPrice;  // what the member pays, yuan
  std::string detailUrl;
  std::string cabinetAddr;  // history
  std::string cost;         // history: paid, yuan
  std::string openCode;     // history: the pick-up code
  std::string status;       // history: "0" not collected yet
  std::string time;         // history

  // The picture's address, made absolute against the API base.
  std::string iconUrl() const;
  void setIconUrl(std::string url) { iconUrlText = std::move(url); }
  // The picture's address as the reply gave it.
  std::string iconUrlText;

  // Only the text "0" is sold out.
  bool isSoldOut() const { return stock == "0"; }

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "Good"; }
};
using GoodList = std::vector<std::shared_ptr<Good>>;

class DownBuyLockModel : public BaseModel {
 public:
  platform::Value status;  // "0": the unit can not be locked
  platform::Value errorMsg;
  platform::Value tradeId;
  platform::Value timeExpire;
  const ModelFieldTable& fieldTable() const override;
};

class DownBuyUnLockModel : public BaseModel {
 public:
  platform::Value status;  // "1": released
  platform::Value errorMsg;
  const ModelFieldTable& fieldTable() const override;
};

class DwonBuyZFBPayModel : public BaseModel {
 public:
  platform::Value payParam;  // the server-signed order text
  platform::Value orderId;
  const ModelFieldTable& fieldTable() const override;
};

class DownBuyWXPayModel : public BaseModel {
 public:
  platform::Value appid;
  platform::Value partnerid;
  platform::Value noncestr;
  platform::Value prepayid;
  platform::Value timestamp;  // decimal text
  platform::Value sign;
  platform::Value orderId;
  const ModelFieldTable& fieldTable() const override;
};

class DownBuyMywalletPayModel : public BaseModel {
 public:
  platform::Value status;  // "1": paid
  platform::Value errorMsg;
  const ModelFieldTable& fieldTable() const override;
};

class DownBuyPayResultModel : public BaseModel {
 public:
  platform::Value status;  // "1": paid
  const ModelFieldTable& fieldTable() const override;
};

// ---- result records

// The reply's own status and message; a reply that could not be read has
// neither.
struct DownstairsResult {
  platform::Value status;
  platform::Value errorMsg;
  // The server said no: the status is the text "0".
  bool isRefused() const { return status.text() == "0"; }
};

struct FetchGoodListResult : DownstairsResult {
  GoodList data;
  static std::shared_ptr<FetchGoodListResult> fetchGoodListResultWithDict(const std::optional<platform::Json>& reply);
};

struct GetDownBuyGoodDetailResult : DownstairsResult {
  std::shared_ptr<Good> goodDetailModel;
  static std::shared_ptr<GetDownBuyGoodDetailResult> getDownBuyGoodDetailWithDict(
      const std::optional<platform::Json>& reply);
};

struct DownBuyLockGoodResult : DownstairsResult {
  std::shared_ptr<DownBuyLockModel> lockModel;
  static std::shared_ptr<DownBuyLockGoodResult> getLockModelResultWithDict(const std::optional<platform::Json>& reply);
};

struct DownBuyUnLockGoodResult : DownstairsResult {
  std::shared_ptr<DownBuyUnLockModel> unlockModel;
  static std::shared_ptr<DownBuyUnLockGoodResult> getUnLockModelResultWithDict(
      const std::optional<platform::Json>& reply);
};

struct GetDownBuyOrderZFBPayResult : DownstairsResult {
  std::shared_ptr<DwonBuyZFBPayModel> zfbPayModel;
  static std::shared_ptr<GetDownBuyOrderZFBPayResult> getDownZFBPayModelResultWithDict(
      const std::optional<platform::Json>& reply);
};

struct GetDownBuyOrderWXpayResult : DownstairsResult {
  std::shared_ptr<DownBuyWXPayModel> wxPayModel;
  static std::shared_ptr<GetDownBuyOrderWXpayResult> getDownWxPayModelResultWithDict(
      const std::optional<platform::Json>& reply);
};

struct GetDownBuyOrderMywalletPayResult : DownstairsResult {
  std::shared_ptr<DownBuyMywalletPayModel> myWalletPayModel;
  static std::shared_ptr<GetDownBuyOrderMywalletPayResult> getDownMyWalletPayModelResultWithDict(
      const std::optional<platform::Json>& reply);
};

struct GetDownBuyPayStatusResult : DownstairsResult {
  std::shared_ptr<DownBuyPayResultModel> payResultModel;
  static std::shared_ptr<GetDownBuyPayStatusResult> getDownPayResultStatusWithDict(
      const std::optional<platform::Json>& reply);
};

struct FetchBuyHistoryResult : DownstairsResult {
  GoodList data;
  static std::shared_ptr<FetchBuyHistoryResult> fetchBuyHistoryResultWithDict(
      const std::optional<platform::Json>& reply);
};

struct GetMyWallectMoneyResult : DownstairsResult {
  std::shared_ptr<ZRWalletMoney> moneyModel;
  static std::shared_ptr<GetMyWallectMoneyResult> getMyWalletMoneyResultWithDict(
      const std::optional<platform::Json>& reply);
};

// ---- the checkout's summary and the Alipay order text

struct DownBuyPayInfoModel {
  std::string addrStr;   // the current community's name
  std::string phoneStr;  // the member's phone
  std::string imgUrlStr;
  std::string priceStr;  // yuan
  std::string nameStr;
  std::string walletMoney;  // the spendable balance, yuan
};

// An Alipay order; description() is the order text a payment signs: each
// set field as name="value", "&" between them, in a fixed order, then the
// extra pairs. The signature fields are not part of it.
class AlixPayOrder : public BaseModel {
 public:
  platform::Value partner;
  platform::Value seller_id;
  platform::Value out_trade_no;
  platform::Value subject;
  platform::Value body;
  platform::Value total_fee;
  platform::Value notify_url;
  platform::Value service;
  platform::Value payment_type;
  platform::Value _input_charset;
  platform::Value it_b_pay;
  platform::Value show_url;
  platform::Value sign_date;
  platform::Value app_id;
  platform::Value sign;
  platform::Value sign_type;
  std::map<std::string, std::string> extraParams;

  std::string description() const override;
  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
