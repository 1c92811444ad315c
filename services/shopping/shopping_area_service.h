#pragma once
// The shopping area's requests through the request layer, no reply cache.
// Each block gets a Reply: the network-error status when no reply came.
#include "core/model/ad_view_count.h"
#include "core/model/advertisement_model.h"
#include "core/model/shopping_goods.h"
#include "core/net/data_service.h"

#include <memory>
#include <optional>
#include <vector>

namespace nuvrel {

class ShoppingAreaService {
 public:
  using GoodsList = std::optional<std::vector<std::shared_ptr<ShoppingGoods>>>;
  using AdList = std::optional<std::vector<std::shared_ptr<AdvertisementModel>>>;

  // One envelope of a shopping-area operation.
  static void sendShoppingMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  // One envelope of a member-area operation (plain HTTP, no reply cache).
  static void sendMemberMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);
  // operation::shoppingGoods with the default parameters, "pageSize" and
  // "pageNumber": the goods of "data" in reply order; nothing when the reply
  // has no "data".
  static void getGoodsList(int pageSize, int pageNumber, ReplyBlock<GoodsList> completeBlock);
  // operation::shoppingAdverts with the default parameters: the banner's ads
  // of "data" in reply order; nothing when the reply has no "data".
  static void getAdvertisementList(ReplyBlock<AdList> completeBlock);
  // operation::adViewReport with "contentList": one {"id", "viewCount"} per
  // count, in list order.
  static void reportAdViewCountList(const std::vector<AdViewCount>& counts, ReplyBlock<> completeBlock);
};

}  // namespace nuvrel
