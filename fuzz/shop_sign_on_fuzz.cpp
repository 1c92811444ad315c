// Feeds arbitrary replies to the shop system's sign-on: its readers of a
// reply and of a refreshed key list, and whole sign-ons answered with the
// input, reply after reply.
//
// The first byte picks the road:
//   0  one reply body (the second byte picks its status and content type)
//      to the reply reader, and to the key-list reader as deciphered text
//   1  a sign-on whose requests are answered with the input's parts
//      (separated by "@@@@") as 200 "text/html", in turn; the second byte
//      picks what the session holds at its start. However the replies go,
//      the sign-on ends, with exactly one callback.
#include "core/model/shop_login_info.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "fuzz_support.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "platform/net/http_client.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "shopping/sso/shop_login_manage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz_support::check;
using platform::Json;

constexpr const char* kUser = "13800138000";

void readers(uint8_t choice, std::string_view body) {
  platform::HttpResult result;
  result.reply.status = choice & 1 ? 200 : 404 + choice;
  result.reply.mimeType = choice & 2 ? "text/html" : "text/plain";
  result.reply.body = std::string(body);
  if (auto reply = nuvrel::ShopLoginManage::readSignOnReply(result)) {
    check(reply->is_object() && reply->contains("code"));
    check(result.reply.status == 200 && result.reply.mimeType == "text/html");
  }
  if (auto keys = nuvrel::ShopLoginManage::readKeyList(body)) {
    check(keys->is_array() && !keys->empty());
    for (const Json& entry : *keys) check(entry.is_object() && entry.contains("idx") && entry["key"].is_string());
  }
}

std::shared_ptr<nuvrel::ShopLoginInfo> storedRecord(size_t keys, int64_t deadtime) {
  auto info = std::make_shared<nuvrel::ShopLoginInfo>();
  info->memId = kUser;
  info->tokenId = "tok-1";
  for (size_t i = 1; i <= keys; ++i) info->keyDics.push_back({{"idx", std::to_string(i)}, {"key", "key-one-" + std::to_string(i)}});
  info->deadtime = deadtime;
  return info;
}

void signOn(uint8_t start, std::string_view input) {
  static std::shared_ptr<platform::FakeTransport> transport = [] {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>(1700000000000));
    platform::SettingsStore::standard().setText(nuvrel::settings_keys::kUserName, kUser);
    platform::CredentialStore::standard().setItem(nuvrel::settings_keys::kPassWordItem, "A1B2C3D4");
    return platform::FakeTransport::installShared();
  }();
  std::vector<std::string> replies;
  for (size_t from = 0;;) {
    const size_t end = input.find("@@@@", from);
    replies.emplace_back(input.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos || replies.size() == 16) break;
    from = end + 4;
  }
  size_t next = 0;
  transport->clearRequests();
  transport->setHandler([&](const platform::HttpRequest&) -> std::optional<platform::FakeReply> {
    if (next == replies.size()) return platform::FakeReply::failure(platform::HttpError::Connection);
    return platform::FakeReply::ok(replies[next++], "text/html");
  });

  const int64_t now = platform::MainLoop::main().clock().wallMilliseconds();
  switch (start % 4) {
    case 0: nuvrel::GlobalUtils::getInstance().setShopLoginInfo(nullptr); break;
    case 1: nuvrel::GlobalUtils::getInstance().setShopLoginInfo(storedRecord(3, now - 1)); break;  // token expired
    case 2: nuvrel::GlobalUtils::getInstance().setShopLoginInfo(storedRecord(1, now + 60000)); break;  // last key
    default: nuvrel::GlobalUtils::getInstance().setShopLoginInfo(storedRecord(0, now + 60000)); break;
  }
  int callbacks = 0;
  auto manager = nuvrel::ShopLoginManage::create();
  manager->setSucessblock([&](const std::string&, const std::string&, const std::string&) { ++callbacks; });
  manager->goShopLogin();
  manager.reset();
  // Every reply and retry is due within a few seconds of the clock.
  for (int step = 0; step < 40 && callbacks == 0; ++step) platform::MainLoop::main().advance(0.5);
  check(callbacks == 1);
  platform::MainLoop::main().advance(30);
  check(callbacks == 1);
  transport->setHandler({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes + 2), size - 2);
  if (bytes[0] % 2 == 0) {
    readers(bytes[1], input);
  } else {
    signOn(bytes[1], input);
  }
  return 0;
}
