// Feeds arbitrary bytes to the reply road: the Base64 + DES decipher, the
// JSON parse, the status and model mapping, model archiving, and the
// envelope writer (whose output must always parse back).
//
// The first byte picks the road; the rest is the input:
//   0  an enciphered reply body (decipherJson)
//   1  a deciphered reply text (parsed, then enciphered and deciphered again)
//   2  the other decoders (strict and forgiving Base64, shop and helper ciphers)
#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/model/response_status.h"
#include "core/model/shop_login_info.h"
#include "core/model/shop_type.h"
#include "core/net/base64.h"
#include "core/net/base64_code_func.h"
#include "core/net/des_encrypt.h"
#include "core/net/envelope.h"
#include "core/net/my_encrypt.h"
#include "platform/base/main_loop.h"
#include "platform/store/config.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using platform::Json;

void check(bool condition) {
  if (!condition) std::abort();
}

template <class T>
void fillAndArchive(const Json& data) {
  auto filled = nuvrel::BaseModel::initWithDataDic<T>(data);
  auto byName = nuvrel::modelFromData<T>(data);
  for (const auto& model : nuvrel::modelsFromData<T>(data)) check(model != nullptr);
  const std::string bytes = platform::KeyedArchiver::archivedData(*filled);
  check(platform::KeyedUnarchiver::unarchiveObject<T>(bytes) != nullptr);
  if (byName) platform::KeyedArchiver::archivedData(*byName);
}

void exerciseReply(const Json& reply) {
  auto status = nuvrel::responseStatusFromReply(reply);
  check(!(status.isSuccessful() && status.isFailed()));

  const Json& data = reply.is_object() && reply.contains("data") ? reply["data"] : reply;
  fillAndArchive<nuvrel::Member>(data);
  fillAndArchive<nuvrel::MemberExt>(data);
  fillAndArchive<nuvrel::AreaGroup>(data);
  fillAndArchive<nuvrel::ShopType>(data);
  fillAndArchive<nuvrel::MemberInfo>(data);

  // The writer's output is always valid JSON, whatever the parameters hold.
  check(platform::parseJson(nuvrel::envelopeText("1", reply)).has_value());
  std::string list;
  nuvrel::envelope::convertObject(Json::array({reply}), list);
  check(platform::parseJson(list).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool ready = [] {
    platform::MainLoop::main();  // the fuzzing thread is the main thread
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
  const std::string& key = platform::Config::current().requestKey;

  switch (bytes[0] % 3) {
    case 0: {
      if (auto reply = nuvrel::decipherJson(input)) exerciseReply(*reply);
      break;
    }
    case 1: {
      auto reply = nuvrel::parseReplyJson(input);
      if (!reply) break;
      auto body = nuvrel::encipherText(input);
      check(body.has_value());
      auto again = nuvrel::decipherJson(*body);
      check(again.has_value() && *again == *reply);
      exerciseReply(*reply);
      break;
    }
    default: {
      if (auto decoded = nuvrel::base64::decode(input)) check(nuvrel::base64::encode(*decoded).size() == input.size());
      nuvrel::base64::decodeSkippingBlanks(input);
      nuvrel::MyEncrypt::decryptUseDES(input, key);
      nuvrel::MyEncrypt::decryptShopUseDES(input, key);
      nuvrel::Base64codeFunc::textFromBase64String(input);
      const std::string text(input);
      nuvrel::DesEncrypt::shared().decrypt(text.c_str());
      if (auto plain = nuvrel::MyEncrypt::decrypt(input, key)) {
        check(nuvrel::MyEncrypt::encryptUseDES(*plain, key) == std::string(input));
      }
      break;
    }
  }
  return 0;
}
