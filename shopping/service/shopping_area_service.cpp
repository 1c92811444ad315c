/*
 * Wraps the shopping requests around DataService: the goods list and the ad view report start from
 * the default parameters, add their own fields and go out through sendShoppingMessage, which hands
 * them to DataService::call. Replies come back through the caller's block, which may be empty.
 */
#include "shopping/service/shopping_area_service.h"

namespace nuvrel {

void ShoppingAreaService::sendShoppingMessage(const Operation& operation, const platform::Json& params,
                                              ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock));
}

void ShoppingAreaService::getGoodsList(int pageSize, int pageNumber, ReplyBlock<GoodsList> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  sendShoppingMessage(operation::shoppingGoods, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    // An empty block ends it before the list is parsed; calling an empty std::function would
    // throw.
    if (!completeBlock) return;
    GoodsList goods;
    // Data that is not an array gives an empty list, and the caller is still told.
    if (reply.data.is_array()) goods = modelsFromData<ShoppingGoods>(reply.data);
    completeBlock(reply.with(std::move(goods)));
  });
}

void ShoppingAreaService::reportAdViewCountList(const std::vector<AdViewCount>& counts, ReplyBlock<> completeBlock) {
  platform::Json contentList = platform::Json::array();
  // No counts still send a report, with an empty contentList.
  for (const AdViewCount& count : counts) contentList.push_back({{"id", count.id}, {"viewCount", count.viewCount}});
  platform::Json params = DataService::createDefaultParams();
  params["contentList"] = std::move(contentList);
  sendShoppingMessage(operation::adViewReport, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (completeBlock) completeBlock(reply);
  });
}

}  // namespace nuvrel
