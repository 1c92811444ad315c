/*
 * Stores the shop login record in a keyed archive and restores it under the same four key names,
 * so a key changed in one function must change in the other.
 */
#include "core/model/shop_login_info.h"

namespace nuvrel {

void ShopLoginInfo::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeText("memId", memId);
  coder.encodeText("tokenId", tokenId);
  // Anything but an array is archived as an empty list.
  coder.encodeList("keyDics", keyDics.is_array() ? keyDics : platform::Json::array());
  coder.encodeInt64("deadtime", deadtime);
}

void ShopLoginInfo::initWithCoder(const platform::KeyedUnarchiver& coder) {
  memId = coder.decodeText("memId").value_or("");
  tokenId = coder.decodeText("tokenId").value_or("");
  keyDics = coder.decodeList("keyDics").value_or(platform::Json::array());
  deadtime = coder.decodeInt64("deadtime");
}

}  // namespace nuvrel
