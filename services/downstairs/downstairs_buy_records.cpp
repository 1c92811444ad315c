/*
 * Turns parameter records into JSON for the downstairs shop's requests, and parsed replies into
 * result records. On the way out, each parameter record collects its set fields, and
 * DownstairsRequest nests them under "paramList". On the way back, the static factories go through
 * one of two templates, which read the reply's status and message first and touch "data" only if
 * that step allows it. A factory returns a record even for an unreadable reply, so callers judge
 * by the status and by whether the model or list was filled. AlixPayOrder stands apart and writes
 * its fields as payment text.
 */
#include "services/downstairs/downstairs_buy_records.h"

#include "core/session/global_utils.h"

namespace nuvrel {
namespace {

using platform::Json;

// Leaves the key out for an unset field, but an empty text counts as set: cabinetId = "" gives
// {"cabinetId": ""}, while an unset one gives {}.
void putIfSet(Json& record, const char* name, const OptionalText& value) {
  if (value) record[name] = *value;
}

// Fills status and message; true when "data" is to be read: a readable
// reply whose status is not the text "0" (a missing status is not "0").
bool readResultHead(DownstairsResult& result, const std::optional<Json>& reply) {
  // Both checks must stay ahead of the reads: dereferencing an empty optional is undefined, and
  // only an object has members to look up. On this exit status and errorMsg keep their defaults.
  if (!reply || !reply->is_object()) return false;
  result.status = platform::Value::member(*reply, "status");
  result.errorMsg = platform::Value::member(*reply, "errorMsg");
  return !result.isRefused();
}

// Call only after readResultHead() returned true, as reply is dereferenced without a check. The
// pointer aims into the reply and lives no longer than it. Null means there is no "data" key; a
// JSON null gives a non-null pointer, which the callers' type tests turn down.
const Json* replyData(const std::optional<Json>& reply) {
  auto it = reply->find("data");
  return it == reply->end() ? nullptr : &*it;
}

// Result and Model are named by the caller; Member is deduced from the pointer to the result's
// model field. That field stays null when the reply is unreadable, is refused or has no object
// under "data".
template <class Result, class Model, class Member>
std::shared_ptr<Result> singleModelResult(const std::optional<Json>& reply, Member member) {
  auto result = std::make_shared<Result>();
  if (!readResultHead(*result, reply)) return result;
  const Json* data = replyData(reply);
  if (data && data->is_object()) (*result).*member = BaseModel::initWithDataDic<Model>(*data);
  return result;
}

// An empty list has several causes, among them a refusal, an absent "data" and a truly empty
// array; isRefused() tells the refusal apart.
template <class Result>
std::shared_ptr<Result> goodListResult(const std::optional<Json>& reply) {
  auto result = std::make_shared<Result>();
  if (!readResultHead(*result, reply)) return result;
  const Json* data = replyData(reply);
  if (!data || !data->is_array()) return result;
  // Elements that are not objects are dropped and the order of the rest is kept: [{...}, null,
  // {...}] gives two goods, so an index in the list need not match the one in the reply.
  for (const Json& element : *data) {
    if (element.is_object()) result->data.push_back(BaseModel::initWithDataDic<Good>(element));
  }
  return result;
}

}  // namespace

Json ParamListFetchGood::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "cabinetId", cabinetId);
  return record;
}

Json GetDownBuyGoodDeatilParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "goodsId", goodsId);
  putIfSet(record, "cabinetId", cabinetId);
  return record;
}

Json LockGoodParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "memberId", memberId);
  putIfSet(record, "cabinetId", cabinetId);
  putIfSet(record, "goodsId", goodsId);
  return record;
}

Json UnLockGoodParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "tradeId", tradeId);
  putIfSet(record, "memberId", memberId);
  return record;
}

// money is in fen while Good::memberPrice is in yuan, so the amount is converted before it gets
// here: 12.50 yuan goes out as "1250". tradeId and timeExpire are texts here but platform::Value
// in DownBuyLockModel.
Json GetDownBuyPayParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "memberId", memberId);
  putIfSet(record, "money", money);
  putIfSet(record, "tradeId", tradeId);
  putIfSet(record, "timeExpire", timeExpire);
  putIfSet(record, "goodsName", goodsName);
  return record;
}

Json GetDownBuyPayStatusParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "memberId", memberId);
  putIfSet(record, "orderId", orderId);
  return record;
}

Json GetWallectMoneyParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "memberId", memberId);
  return record;
}

// Paging values go out as JSON strings, so a page size of 20 is written "20" and not 20.
Json FetchBuyHistoryParamList::dictionary() const {
  Json record = Json::object();
  putIfSet(record, "memberId", memberId);
  putIfSet(record, "pageSize", pageSize);
  putIfSet(record, "pageNumber", pageNumber);
  return record;
}

// The absolute address is worked out on each call and not stored, so iconUrlText keeps what the
// reply or setIconUrl() gave.
std::string Good::iconUrl() const { return GlobalUtils::addBaseUrl(iconUrlText); }

const ModelFieldTable& Good::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("goodsId", &Good::goodsId).mapped(),
      modelField("iconUrl", &Good::iconUrlText).mapped(),
      modelField("name", &Good::name).mapped(),
      modelField("stock", &Good::stock).mapped(),
      modelField("marketPrice", &Good::marketPrice).mapped(),
      modelField("memberPrice", &Good::memberPrice).mapped(),
      modelField("detailUrl", &Good::detailUrl).mapped(),
      modelField("cabinetAddr", &Good::cabinetAddr).mapped(),
      modelField("cost", &Good::cost).mapped(),
      modelField("openCode", &Good::openCode).mapped(),
      modelField("status", &Good::status).mapped(),
      modelField("time", &Good::time).mapped(),
  };
  return kTable;
}

// This status lies inside "data" and is separate from the reply's own. With {"status": "1",
// "data": {"status": "0"}} the head passes and lockModel is set, yet the unit was not locked, so
// both have to be tested.
const ModelFieldTable& DownBuyLockModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &DownBuyLockModel::status).mapped(),
      modelField("errorMsg", &DownBuyLockModel::errorMsg).mapped(),
      modelField("tradeId", &DownBuyLockModel::tradeId).mapped(),
      modelField("timeExpire", &DownBuyLockModel::timeExpire).mapped(),
  };
  return kTable;
}

const ModelFieldTable& DownBuyUnLockModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &DownBuyUnLockModel::status).mapped(),
      modelField("errorMsg", &DownBuyUnLockModel::errorMsg).mapped(),
  };
  return kTable;
}

const ModelFieldTable& DwonBuyZFBPayModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("payParam", &DwonBuyZFBPayModel::payParam).mapped(),
      modelField("orderId", &DwonBuyZFBPayModel::orderId).mapped(),
  };
  return kTable;
}

const ModelFieldTable& DownBuyWXPayModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("appid", &DownBuyWXPayModel::appid).mapped(),
      modelField("partnerid", &DownBuyWXPayModel::partnerid).mapped(),
      modelField("noncestr", &DownBuyWXPayModel::noncestr).mapped(),
      modelField("prepayid", &DownBuyWXPayModel::prepayid).mapped(),
      modelField("timestamp", &DownBuyWXPayModel::timestamp).mapped(),
      modelField("sign", &DownBuyWXPayModel::sign).mapped(),
      modelField("orderId", &DownBuyWXPayModel::orderId).mapped(),
  };
  return kTable;
}

const ModelFieldTable& DownBuyMywalletPayModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &DownBuyMywalletPayModel::status).mapped(),
      modelField("errorMsg", &DownBuyMywalletPayModel::errorMsg).mapped(),
  };
  return kTable;
}

const ModelFieldTable& DownBuyPayResultModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &DownBuyPayResultModel::status).mapped(),
  };
  return kTable;
}

std::shared_ptr<FetchGoodListResult> FetchGoodListResult::fetchGoodListResultWithDict(
    const std::optional<Json>& reply) {
  return goodListResult<FetchGoodListResult>(reply);
}

std::shared_ptr<FetchBuyHistoryResult> FetchBuyHistoryResult::fetchBuyHistoryResultWithDict(
    const std::optional<Json>& reply) {
  return goodListResult<FetchBuyHistoryResult>(reply);
}

std::shared_ptr<GetDownBuyGoodDetailResult> GetDownBuyGoodDetailResult::getDownBuyGoodDetailWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<GetDownBuyGoodDetailResult, Good>(reply, &GetDownBuyGoodDetailResult::goodDetailModel);
}

std::shared_ptr<DownBuyLockGoodResult> DownBuyLockGoodResult::getLockModelResultWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<DownBuyLockGoodResult, DownBuyLockModel>(reply, &DownBuyLockGoodResult::lockModel);
}

std::shared_ptr<DownBuyUnLockGoodResult> DownBuyUnLockGoodResult::getUnLockModelResultWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<DownBuyUnLockGoodResult, DownBuyUnLockModel>(reply, &DownBuyUnLockGoodResult::unlockModel);
}

std::shared_ptr<GetDownBuyOrderZFBPayResult> GetDownBuyOrderZFBPayResult::getDownZFBPayModelResultWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<GetDownBuyOrderZFBPayResult, DwonBuyZFBPayModel>(
      reply, &GetDownBuyOrderZFBPayResult::zfbPayModel);
}

std::shared_ptr<GetDownBuyOrderWXpayResult> GetDownBuyOrderWXpayResult::getDownWxPayModelResultWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<GetDownBuyOrderWXpayResult, DownBuyWXPayModel>(reply,
                                                                          &GetDownBuyOrderWXpayResult::wxPayModel);
}

std::shared_ptr<GetDownBuyOrderMywalletPayResult>
GetDownBuyOrderMywalletPayResult::getDownMyWalletPayModelResultWithDict(const std::optional<Json>& reply) {
  return singleModelResult<GetDownBuyOrderMywalletPayResult, DownBuyMywalletPayModel>(
      reply, &GetDownBuyOrderMywalletPayResult::myWalletPayModel);
}

// A null payResultModel means the payment state is unknown, not unpaid; paid needs a model whose
// own status is "1".
std::shared_ptr<GetDownBuyPayStatusResult> GetDownBuyPayStatusResult::getDownPayResultStatusWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<GetDownBuyPayStatusResult, DownBuyPayResultModel>(
      reply, &GetDownBuyPayStatusResult::payResultModel);
}

std::shared_ptr<GetMyWallectMoneyResult> GetMyWallectMoneyResult::getMyWalletMoneyResultWithDict(
    const std::optional<Json>& reply) {
  return singleModelResult<GetMyWallectMoneyResult, ZRWalletMoney>(reply, &GetMyWallectMoneyResult::moneyModel);
}

// With partner P, total_fee 0.01 and one extra pair k to v, the text is
// partner="P"&total_fee="0.01"&k="v". Fields without a value leave no trace, not even a separator.
std::string AlixPayOrder::description() const {
  // The partner opens the text without a separator; every later pair gets
  // "&", so an order without a partner begins with "&".
  std::string text;
  auto append = [&text](bool separated, std::string_view name, const std::string& value) {
    if (separated) text += "&";
    text.append(name).append("=\"").append(value).append("\"");
  };
  if (partner.hasValue()) append(false, "partner", partner.text());
  // This order fixes the text that gets signed, so moving an entry changes the text of the same
  // payment. sign and sign_type stay out because a signature can't cover itself.
  const std::pair<const char*, const platform::Value*> fields[] = {
      {"seller_id", &seller_id},   {"out_trade_no", &out_trade_no},     {"subject", &subject},
      {"body", &body},             {"total_fee", &total_fee},           {"notify_url", &notify_url},
      {"service", &service},       {"payment_type", &payment_type},     {"_input_charset", &_input_charset},
      {"it_b_pay", &it_b_pay},     {"show_url", &show_url},             {"sign_date", &sign_date},
      {"app_id", &app_id},
  };
  for (const auto& [name, value] : fields) {
    if (value->hasValue()) append(true, name, value->text());
  }
  // A std::map walks its keys in sorted order, so the tail doesn't depend on the order of
  // insertion; a pair with an empty value is still written.
  for (const auto& [name, value] : extraParams) append(true, name, value);
  return text;
}

// sign and sign_type are mapped here though description() skips them, while extraParams is written
// by description() but has no entry in this table.
const ModelFieldTable& AlixPayOrder::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("partner", &AlixPayOrder::partner).mapped(),
      modelField("seller_id", &AlixPayOrder::seller_id).mapped(),
      modelField("out_trade_no", &AlixPayOrder::out_trade_no).mapped(),
      modelField("subject", &AlixPayOrder::subject).mapped(),
      modelField("body", &AlixPayOrder::body).mapped(),
      modelField("total_fee", &AlixPayOrder::total_fee).mapped(),
      modelField("notify_url", &AlixPayOrder::notify_url).mapped(),
      modelField("service", &AlixPayOrder::service).mapped(),
      modelField("payment_type", &AlixPayOrder::payment_type).mapped(),
      modelField("_input_charset", &AlixPayOrder::_input_charset).mapped(),
      modelField("it_b_pay", &AlixPayOrder::it_b_pay).mapped(),
      modelField("show_url", &AlixPayOrder::show_url).mapped(),
      modelField("sign_date", &AlixPayOrder::sign_date).mapped(),
      modelField("app_id", &AlixPayOrder::app_id).mapped(),
      modelField("sign", &AlixPayOrder::sign).mapped(),
      modelField("sign_type", &AlixPayOrder::sign_type).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
