/*
 * Builds the shopping area's requests and passes them to DataService. The two list requests wrap
 * the caller's block in shoppingListReply, which turns the raw "data" into typed models and keeps
 * the reply's status. The view report forwards its reply unchanged.
 */
#include "services/shopping/shopping_area_service.h"

#include "core/net/ad_manager.h"

namespace nuvrel {
namespace {

// The reply's "data" entries mapped by name onto T, in order; no list when
// the reply has no "data". The status is left to the caller.
template <class T>
ReplyBlock<> shoppingListReply(ReplyBlock<std::optional<std::vector<std::shared_ptr<T>>>> completeBlock) {
  return [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (!completeBlock) return;
    std::optional<std::vector<std::shared_ptr<T>>> list;
    // An empty array gives an empty list, while missing data or data of another type leaves the
    // optional unset, so callers can tell "no entries" from "no list".
    if (reply.data.is_array()) list = modelsFromData<T>(reply.data);
    completeBlock(reply.with(std::move(list)));
  };
}

}  // namespace

void ShoppingAreaService::sendShoppingMessage(const Operation& operation, const platform::Json& params,
                                              ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

void ShoppingAreaService::sendMemberMessage(const Operation& operation, const platform::Json& params,
                                            ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

void ShoppingAreaService::getGoodsList(int pageSize, int pageNumber, ReplyBlock<GoodsList> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  // The default parameters are a fresh object for this request, so adding the paging keys affects
  // no other call.
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  sendShoppingMessage(operation::shoppingGoods, params, shoppingListReply<ShoppingGoods>(std::move(completeBlock)));
}

void ShoppingAreaService::getAdvertisementList(ReplyBlock<AdList> completeBlock) {
  sendShoppingMessage(operation::shoppingAdverts, DataService::createDefaultParams(),
                      shoppingListReply<AdvertisementModel>(std::move(completeBlock)));
}

void ShoppingAreaService::reportAdViewCountList(const std::vector<AdViewCount>& counts, ReplyBlock<> completeBlock) {
  sendShoppingMessage(operation::adViewReport, adViewReportParams(counts), [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    // The wrapper makes a null block harmless here, as shoppingListReply does for the lists.
    if (completeBlock) completeBlock(reply);
  });
}

}  // namespace nuvrel
