// Feeds arbitrary JSON to every reply model: filling from the table, mapping
// by name, lists of models, and the keyed-archive round trip (archiving what
// was read back must give the same bytes).
#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/model/shop_type.h"
#include "core/model/zr_wallet_money.h"
#include "core/style/style_info_model.h"
#include "fuzz_support.h"
#include "lucky/older/my_prize.h"
#include "lucky/service/prize_models.h"
#include "member/address/address_models.h"
#include "member/customer_service/customer_help.h"
#include "member/message/message_info.h"
#include "platform/base/json.h"
#include "platform/store/keyed_archive.h"
#include "services/coinmall/ex_sample_detail.h"
#include "services/home/lucky_draw_model.h"
#include "services/member/personal_info.h"

#include <cstdint>
#include <string_view>

namespace {

using fuzz_support::check;
using platform::Json;

// Compares archives as bytes, so the models need no equality operator. A field the archiver never
// writes goes unnoticed here, since it is absent from both sides.
template <class T>
void roundTrip(const T& model) {
  const std::string bytes = platform::KeyedArchiver::archivedData(model);
  auto back = platform::KeyedUnarchiver::unarchiveObject<T>(bytes);
  // Must come before the next check, which dereferences the result.
  check(back != nullptr);
  check(platform::KeyedArchiver::archivedData(*back) == bytes);
}

// Filling from the table must give a model for any JSON, while mapping by name may give none, so
// only the first is checked for null.
template <class T>
void mapOne(const Json& data) {
  auto filled = nuvrel::BaseModel::initWithDataDic<T>(data);
  check(filled != nullptr);
  // The text is discarded; the call only has to survive whatever values were filled in.
  filled->description();
  roundTrip(*filled);
  if (auto byName = nuvrel::modelFromData<T>(data)) roundTrip(*byName);
  // An empty list passes, but a list may not hold a null entry.
  for (const auto& model : nuvrel::modelsFromData<T>(data)) {
    check(model != nullptr);
    roundTrip(*model);
  }
}

// The comma fold runs the types left to right on the same input.
template <class... T>
void mapAll(const Json& data) {
  (mapOne<T>(data), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  auto reply = platform::parseJson(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!reply) return 0;
  // {"data": [1]} maps the array [1], while a bare [1] or an object without "data" is mapped
  // whole.
  const Json& data = reply->is_object() && reply->contains("data") ? (*reply)["data"] : *reply;
  // A model type gets this coverage only by being listed here.
  mapAll<nuvrel::Member, nuvrel::MemberExt, nuvrel::MemberInfo, nuvrel::AreaGroup, nuvrel::ShopType,
         nuvrel::ZRWalletMoney, nuvrel::StyleInfoModel, nuvrel::CustomerHelp,
         nuvrel::MessageInfo, nuvrel::Province, nuvrel::City, nuvrel::District, nuvrel::Area, nuvrel::Community,
         nuvrel::PersonalInfo, nuvrel::MyPrizeShare, nuvrel::MyPrizeQuestionnaire, nuvrel::Prize,
         nuvrel::PrizeDetail, nuvrel::MyPrize, nuvrel::ExSampleDetail, nuvrel::LuckyDrawModel>(data);
  return 0;
}
