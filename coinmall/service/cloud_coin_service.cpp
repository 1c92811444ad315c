/*
 * Sends the paged goods request and turns the raw reply into models before the caller's block sees
 * it.
 */
#include "coinmall/service/cloud_coin_service.h"

namespace nuvrel {

void CloudCoinService::getExSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  DataService::call(operation::exchangeGoods, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (!completeBlock) return;
    ExSampleList goods;
    // Anything but an array leaves goods as nullopt, so the block can tell it from a list.
    if (reply.data.is_array()) goods = modelsFromData<ExSample>(reply.data);
    completeBlock(reply.with(std::move(goods)));
  });
}

}  // namespace nuvrel
