#pragma once
// Pushes for the shell's tests: a push as the operator sends it, its payload
// enciphered under "parameter".
#include "core/net/my_encrypt.h"
#include "platform/base/json.h"
#include "platform/store/config.h"

namespace nuvrel {

inline platform::Json pushWith(const platform::Json& payload) {
  auto cipher = MyEncrypt::encryptUseDES(platform::toCompactJson(payload), platform::Config::current().requestKey);
  return platform::Json{{"aps", {{"alert", "新消息"}}}, {"parameter", cipher.value_or("")}};
}

}  // namespace nuvrel
