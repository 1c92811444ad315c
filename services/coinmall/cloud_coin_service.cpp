/*
 * Turns each coin mall request into an operation, its parameters and a conversion for the reply.
 * The public methods build the parameters and pass the caller's typed block to the local
 * templates, which wrap it in a raw block and hand that to a sender. Every sender ends in
 * DataService::call, and the reply comes back through the wrapper, which converts "data" before
 * calling the caller. Nothing is stored here between calls, so calls are independent of one
 * another as far as this code goes.
 */
#include "services/coinmall/cloud_coin_service.h"

#include <utility>

namespace nuvrel {
namespace {

using Sender = void (*)(const Operation&, const platform::Json&, ReplyBlock<>);

// Gives sendExchangeMessage the three-argument shape of Sender: the pointer type has no place for
// the cache flag, so it is filled in here from the operation.
void sendToExchange(const Operation& operation, const platform::Json& params, ReplyBlock<> block) {
  CloudCoinService::sendExchangeMessage(operation, params, std::move(block), operation.cached);
}

// One request whose "data" becomes the caller's result through `make`;
// nothing when the reply has no "data" or null. No completion: the request
// still goes out and its reply is dropped.
template <class T, class Make>
void sendMapped(Sender send, const Operation& operation, const platform::Json& params, ReplyBlock<T> completeBlock,
                Make make) {
  // Stays empty when the caller passed no block, so no wrapper is made that would later call an
  // empty one. DataService::call then receives the empty block.
  ReplyBlock<> raw;
  if (completeBlock) {
    // The caller's block and the conversion are moved into the wrapper, which owns them, because
    // the reply may come after this function has returned.
    raw = [completeBlock = std::move(completeBlock), make = std::move(make)](const Reply<>& reply) {
      // The conversions run only on data that is not null, so none of them checks for it. T{} is
      // an empty optional for lists and statuses, and a null pointer for records.
      if (reply.data.is_null()) return completeBlock(reply.with(T{}));
      completeBlock(reply.with(make(reply.data)));
    };
  }
  send(operation, params, std::move(raw));
}

// The optional is filled whenever "data" is there, even if the conversion yields no records. A
// caller can thus tell an empty list from a reply that carried no list.
template <class Model>
void sendList(const Operation& operation, const platform::Json& params,
              ReplyBlock<CloudCoinService::List<Model>> completeBlock) {
  sendMapped(&sendToExchange, operation, params, std::move(completeBlock), [](const platform::Json& data) {
    return CloudCoinService::List<Model>(modelsFromData<Model>(data));
  });
}

// Takes the sender as an argument because the payment records travel by senders of their own,
// while the order details use the exchange one.
template <class Model>
void sendRecord(Sender send, const Operation& operation, const platform::Json& params,
                ReplyBlock<std::shared_ptr<Model>> completeBlock) {
  sendMapped(send, operation, params, std::move(completeBlock),
             [](const platform::Json& data) { return modelFromData<Model>(data); });
}

// Reads the data part as if it were a whole reply. For {"status":"1","data":{"status":"0"}} the
// Reply keeps "1" and the result holds "0", so callers have to look at both.
void sendDataStatus(Sender send, const Operation& operation, const platform::Json& params,
                    ReplyBlock<CloudCoinService::DataStatus> completeBlock) {
  sendMapped(send, operation, params, std::move(completeBlock), [](const platform::Json& data) {
    return CloudCoinService::DataStatus(responseStatusFromReply(data));
  });
}

// Does not go through sendMapped: there is no result to convert, so "data" is ignored whether
// present or not, and the caller learns the outcome from the reply alone.
void sendStatusOnly(const Operation& operation, const platform::Json& params,
                    CloudCoinService::StatusBlock completionBlock) {
  ReplyBlock<> raw;
  if (completionBlock) {
    raw = [completionBlock = std::move(completionBlock)](const Reply<>& reply) {
      completionBlock(reply.with(std::monostate{}));
    };
  }
  sendToExchange(operation, params, std::move(raw));
}

// Starts from the default parameters, which every request here carries, and returns them by value
// so that callers can add further keys.
platform::Json withParam(const char* key, const std::string& value) {
  platform::Json params = DataService::createDefaultParams();
  params[key] = value;
  return params;
}

// Both numbers go out as given, with no range check: zero or a negative page would be sent as it
// is.
platform::Json pageParams(int pageNumber, int pageSize) {
  platform::Json params = DataService::createDefaultParams();
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  return params;
}

// When withOverTime is false the key is left out altogether, not sent empty, so the balance
// payment has one parameter fewer than the other two.
platform::Json payParams(const ExSamplePayRequest& request, bool withOverTime) {
  platform::Json params = DataService::createDefaultParams();
  params["money"] = request.money;
  params["exOrderId"] = request.exOrderId;
  if (withOverTime) params["overTime"] = request.overTime;
  return params;
}

}  // namespace

// Only isCache decides here, and operation.cached is not consulted. A caller that wants the
// catalogue's setting must pass it, as sendToExchange does.
void CloudCoinService::sendExchangeMessage(const Operation& operation, const platform::Json& params,
                                           ReplyBlock<> completeBlock, bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

// Passes false whatever operation.cached says. With the flag on, a lost reply can be answered from
// a stored one, and a payment needs the answer to its own request. The same holds for the two
// payment senders below.
void CloudCoinService::sendAlipayPayMessage(const Operation& operation, const platform::Json& params,
                                            ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock), false);
}

void CloudCoinService::sendWebChatPayMessage(const Operation& operation, const platform::Json& params,
                                             ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock), false);
}

void CloudCoinService::sendBalancePayMessage(const Operation& operation, const platform::Json& params,
                                             ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock), false);
}

// Uncached as well: an order's payment state can change between two questions, so an earlier
// answer must not stand in for a lost one.
void CloudCoinService::sendOrderMessage(const Operation& operation, const platform::Json& params,
                                        ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock), false);
}

void CloudCoinService::getExSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock) {
  sendList<ExSample>(operation::exchangeGoods, pageParams(pageNumber, pageSize), std::move(completeBlock));
}

void CloudCoinService::getExSampleList(int pageNumber, ReplyBlock<ExSampleList> completeBlock) {
  getExSampleList(pageNumber, 10, std::move(completeBlock));
}

// The two overloads of this name ask different things. This one sends the goods request and gives
// ExSample records; the one without a page size sends the orders request and gives ExOrderSample
// records. Dropping the size from a call therefore changes the operation too.
void CloudCoinService::getExOrderSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock) {
  getExSampleList(pageNumber, pageSize, std::move(completeBlock));
}

// The page size is not set here: it comes from createDefaultParamsWithPaging, unlike the goods
// list, which writes its own through pageParams.
void CloudCoinService::getExOrderSampleList(int pageNumber, ReplyBlock<List<ExOrderSample>> completeBlock) {
  sendList<ExOrderSample>(operation::exchangeOrders, DataService::createDefaultParamsWithPaging(pageNumber),
                          std::move(completeBlock));
}

void CloudCoinService::getExOrderVirtualList(int pageNumber, ReplyBlock<List<ExOrderVirtual>> completeBlock) {
  sendList<ExOrderVirtual>(operation::exchangeVouchers, DataService::createDefaultParamsWithPaging(pageNumber),
                           std::move(completeBlock));
}

void CloudCoinService::getExSampleDetail(const std::string& exSampleId,
                                         ReplyBlock<std::shared_ptr<ExSampleDetail>> completeBlock) {
  sendMapped(&sendToExchange, operation::exchangeGoodDetail, withParam("exSampleId", exSampleId),
             std::move(completeBlock), [](const platform::Json& data) {
               auto detail = modelFromData<ExSampleDetail>(data);
               // The conversion can give no record even though there was data. The caller then
               // gets a null pointer, and the list below must not be written through it.
               if (!detail) return detail;
               // The parameter list is read from the raw data in a second step, which fills it
               // with typed records. When the key is missing the step is skipped; when it is there
               // but null, modelsFromData makes an empty list of it.
               auto list = data.find("exSampleParamList");
               if (list != data.end()) detail->exSampleParamList = modelsFromData<ExSampleParam>(*list);
               return detail;
             });
}

void CloudCoinService::getExOrderSampleDetail(const std::string& exOrderId,
                                              ReplyBlock<std::shared_ptr<ExOrderSampleDetail>> completeBlock) {
  sendRecord<ExOrderSampleDetail>(&sendToExchange, operation::exchangeOrderDetail, withParam("exOrderId", exOrderId),
                                  std::move(completeBlock));
}

void CloudCoinService::getExOrderVirtualDetail(const std::string& exOrderId,
                                               ReplyBlock<std::shared_ptr<ExOrderVirtualDetail>> completeBlock) {
  sendRecord<ExOrderVirtualDetail>(&sendToExchange, operation::exchangeVoucherDetail,
                                   withParam("exOrderId", exOrderId), std::move(completeBlock));
}

void CloudCoinService::lockExSample(const std::string& exSampleId,
                                    ReplyBlock<std::shared_ptr<LockExSampleResult>> completeBlock) {
  sendMapped(&sendToExchange, operation::exchangeLock, withParam("exSampleId", exSampleId), std::move(completeBlock),
             [](const platform::Json& data) -> std::shared_ptr<LockExSampleResult> {
               // Data of another kind, such as a string or an array, gives a null pointer and not
               // a result with nothing in it. The return type is spelled out because nullptr and
               // make_shared would otherwise be deduced as different types.
               if (!data.is_object()) return nullptr;
               return std::make_shared<LockExSampleResult>(responseStatusFromReply<LockExSampleResult>(data));
             });
}

// Takes the order's id, whereas lockExSample takes the good's. Both are plain strings, so mixing
// them up compiles.
void CloudCoinService::unLockExSample(const std::string& exOrderId, ReplyBlock<DataStatus> completeBlock) {
  sendDataStatus(&sendToExchange, operation::exchangeUnlock, withParam("exOrderId", exOrderId),
                 std::move(completeBlock));
}

// Goes through sendRecord with the Alipay sender, so the caller gets a record read from "data", or
// a null pointer. payByBalance gives a status in its place.
void CloudCoinService::payByAlipay(const ExSamplePayRequest& request,
                                   ReplyBlock<std::shared_ptr<ExSampleAlipayPayParam>> completeBlock) {
  sendRecord<ExSampleAlipayPayParam>(&CloudCoinService::sendAlipayPayMessage, operation::exchangeAlipayPostage,
                                     payParams(request, true), std::move(completeBlock));
}

void CloudCoinService::payByWebChat(const ExSamplePayRequest& request,
                                    ReplyBlock<std::shared_ptr<ExSampleWebChatPayParam>> completeBlock) {
  sendRecord<ExSampleWebChatPayParam>(&CloudCoinService::sendWebChatPayMessage, operation::exchangeWeChatPostage,
                                      payParams(request, true), std::move(completeBlock));
}

void CloudCoinService::payByBalance(const ExSamplePayRequest& request, ReplyBlock<DataStatus> completeBlock) {
  sendDataStatus(&CloudCoinService::sendBalancePayMessage, operation::exchangeWalletPostage,
                 payParams(request, false), std::move(completeBlock));
}

void CloudCoinService::getPayResult(const std::string& orderId,
                                    ReplyBlock<std::optional<std::string>> completeBlock) {
  sendMapped(&CloudCoinService::sendOrderMessage, operation::exchangePostageState, withParam("orderId", orderId),
             std::move(completeBlock), [](const platform::Json& data) {
               // text() gives the state as text even when the reply holds a number, so
               // {"status":1} and {"status":"1"} both come out as "1".
               return std::optional<std::string>(platform::Value::member(data, "status").text());
             });
}

void CloudCoinService::getExSampleAd(ReplyBlock<List<ExSampleAd>> completeBlock) {
  sendList<ExSampleAd>(operation::exchangeAds, DataService::createDefaultParams(), std::move(completeBlock));
}

void CloudCoinService::exchangeExVirtual(const std::string& exSampleId, ReplyBlock<DataStatus> completeBlock) {
  sendDataStatus(&sendToExchange, operation::exchangeVirtual, withParam("exSampleId", exSampleId),
                 std::move(completeBlock));
}

void CloudCoinService::confirmReceiptionWithExOrderId(const std::string& exOrderId, StatusBlock completionBlock) {
  sendStatusOnly(operation::exchangeConfirmReceipt, withParam("exOrderId", exOrderId), std::move(completionBlock));
}

void CloudCoinService::submitCommentWithexOrderId(const std::string& exOrderId, const std::string& commentContent,
                                                  const std::string& commentStar, StatusBlock completionBlock) {
  // The order id goes in with the defaults and the comment's two fields are added after. The star
  // rating is sent as text, and neither field is checked here for being empty or out of range.
  platform::Json params = withParam("exOrderId", exOrderId);
  params["commentContent"] = commentContent;
  params["commentStar"] = commentStar;
  sendStatusOnly(operation::exchangeSubmitComment, params, std::move(completionBlock));
}

void CloudCoinService::getEvaluableGoodsList(ReplyBlock<List<EvaluableGoods>> completeBlock) {
  sendList<EvaluableGoods>(operation::exchangeEvaluableGoods, DataService::createDefaultParams(),
                           std::move(completeBlock));
}

// The size comes before the number here, the reverse of getExSampleList. Both are int, so swapped
// arguments compile and quietly ask for another page.
void CloudCoinService::getCommentListWithExSampleId(const std::string& exSampleId, int pageSize, int pageNumber,
                                                    ReplyBlock<List<GoodsComment>> completionBlock) {
  platform::Json params = withParam("exSampleId", exSampleId);
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  sendList<GoodsComment>(operation::exchangeComments, params, std::move(completionBlock));
}

void CloudCoinService::reportWithCommentId(const std::string& commentId, StatusBlock completionBlock) {
  sendStatusOnly(operation::exchangeReportComment, withParam("commentId", commentId), std::move(completionBlock));
}

}  // namespace nuvrel
