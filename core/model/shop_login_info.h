#pragma once
// The shop login record of the shopping area's single sign-on, kept by the
// session store in the credential store.
#include "platform/base/json.h"
#include "platform/store/keyed_archive.h"

#include <cstdint>
#include <string>

namespace nuvrel {

class ShopLoginInfo : public platform::Archivable {
 public:
  std::string memId;    // the login name the record belongs to
  std::string tokenId;  // the shop sign-on token
  // Maps of "idx" (the key's index) and "key" (the shop cipher's key text).
  platform::Json keyDics = platform::Json::array();
  // Expiry of token and keys, milliseconds since 1970; 0 = none.
  int64_t deadtime = 0;

  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // A missing or mistyped key reads empty (deadtime 0).
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;
  std::string archiveClassName() const override { return "ShopLoginInfo"; }
};

}  // namespace nuvrel
