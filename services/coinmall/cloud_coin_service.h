#pragma once
// The coin mall's requests. Every block gets a Reply: the reply's status and
// the records made from its "data", `answered` false with the network-error
// status when no reply came (the postage payment tells a lost reply from a
// refusal by it). A reply without "data" (or with null) gives nothing, a list
// operation included. The service judges no status: callers ask the reply
// (the operation's rule) and, where a reply carries one, look at the data
// part's own status.
#include "core/model/ex_sample.h"
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "services/coinmall/ex_order_models.h"
#include "services/coinmall/ex_sample_detail.h"
#include "services/coinmall/ex_sample_pay.h"
#include "services/coinmall/goods_comment.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nuvrel {

class CloudCoinService {
 public:
  template <class T>
  using List = std::optional<std::vector<std::shared_ptr<T>>>;
  using ExSampleList = List<ExSample>;
  // The data part's own status (exchangeUnlock, exchangeWalletPostage, exchangeVirtual).
  using DataStatus = std::optional<ResponseStatus>;
  // The operations that answer with their status alone.
  using StatusBlock = ReplyBlock<std::monostate>;

  // The senders, one address each; the operation names its code, and the
  // exchange area's cache flag comes from the catalogue unless overridden.
  static void sendExchangeMessage(const Operation& operation, const platform::Json& params,
                                  ReplyBlock<> completeBlock, bool isCache);
  static void sendAlipayPayMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  static void sendWebChatPayMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  static void sendBalancePayMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  static void sendOrderMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);

  // operation::exchangeGoods: the goods in reply order.
  static void getExSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock);
  static void getExSampleList(int pageNumber, ReplyBlock<ExSampleList> completeBlock);  // pages of 10
  // The very request of getExSampleList, as the order list once was.
  static void getExOrderSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock);
  // operation::exchangeOrders and exchangeVouchers: the member's real-goods
  // orders and vouchers, pages of 10.
  static void getExOrderSampleList(int pageNumber, ReplyBlock<List<ExOrderSample>> completeBlock);
  static void getExOrderVirtualList(int pageNumber, ReplyBlock<List<ExOrderVirtual>> completeBlock);
  // operation::exchangeGoodDetail: the good in full; its parameter list is
  // empty when the reply has none.
  static void getExSampleDetail(const std::string& exSampleId,
                                ReplyBlock<std::shared_ptr<ExSampleDetail>> completeBlock);
  static void getExOrderSampleDetail(const std::string& exOrderId,
                                     ReplyBlock<std::shared_ptr<ExOrderSampleDetail>> completeBlock);
  static void getExOrderVirtualDetail(const std::string& exOrderId,
                                      ReplyBlock<std::shared_ptr<ExOrderVirtualDetail>> completeBlock);
  static void lockExSample(const std::string& exSampleId,
                           ReplyBlock<std::shared_ptr<LockExSampleResult>> completeBlock);
  static void unLockExSample(const std::string& exOrderId, ReplyBlock<DataStatus> completeBlock);
  static void payByAlipay(const ExSamplePayRequest& request,
                          ReplyBlock<std::shared_ptr<ExSampleAlipayPayParam>> completeBlock);
  static void payByWebChat(const ExSamplePayRequest& request,
                           ReplyBlock<std::shared_ptr<ExSampleWebChatPayParam>> completeBlock);
  // Sends no "overTime".
  static void payByBalance(const ExSamplePayRequest& request, ReplyBlock<DataStatus> completeBlock);
  // operation::exchangePostageState: the text under "status" in the data
  // part ("1": paid).
  static void getPayResult(const std::string& orderId, ReplyBlock<std::optional<std::string>> completeBlock);
  static void getExSampleAd(ReplyBlock<List<ExSampleAd>> completeBlock);
  static void exchangeExVirtual(const std::string& exSampleId, ReplyBlock<DataStatus> completeBlock);
  static void confirmReceiptionWithExOrderId(const std::string& exOrderId, StatusBlock completionBlock);
  static void submitCommentWithexOrderId(const std::string& exOrderId, const std::string& commentContent,
                                         const std::string& commentStar, StatusBlock completionBlock);
  static void getEvaluableGoodsList(ReplyBlock<List<EvaluableGoods>> completeBlock);
  static void getCommentListWithExSampleId(const std::string& exSampleId, int pageSize, int pageNumber,
                                           ReplyBlock<List<GoodsComment>> completionBlock);
  static void reportWithCommentId(const std::string& commentId, StatusBlock completionBlock);
};

}  // namespace nuvrel
