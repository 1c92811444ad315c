// Feeds arbitrary bytes to the push road: the "parameter" of a remote
// notification is deciphered and parsed, then the notification is routed
// as the application delegate does in each application state.
//
// The first byte picks the road; the rest is the input:
//   0  the enciphered "parameter" text as it arrives
//   1  a whole notification dictionary (JSON)
//   2  a payload text, enciphered here first so the parse is reached
#include "core/net/my_encrypt.h"
#include "shell/app_delegate.h"
#include "fuzz_support.h"
#include "platform/base/json.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/application.h"

#include <cstdint>
#include <string_view>

namespace {

using fuzz_support::check;
using platform::Json;

void route(const Json& userInfo) {
  auto payload = nuvrel::AppDelegate::pushPayload(userInfo);
  if (payload) check(payload->is_object());
  auto delegate = std::make_shared<nuvrel::AppDelegate>();
  ui::Application& app = ui::Application::shared();
  app.becomeActive();
  delegate->didReceiveRemoteNotification(app, userInfo);
  app.resignActive();
  delegate->didReceiveRemoteNotification(app, userInfo);
  app.enterBackground();
  delegate->didReceiveRemoteNotification(app, userInfo);
  platform::MainLoop::main().runPending();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
  const std::string& key = platform::Config::current().requestKey;
  switch (bytes[0] % 3) {
    case 0:
      route(Json{{"parameter", std::string(input)}, {"aps", {{"alert", "x"}}}});
      break;
    case 1:
      if (auto userInfo = platform::parseJson(input)) route(*userInfo);
      break;
    default:
      if (auto parameter = nuvrel::MyEncrypt::encryptUseDES(input, key)) route(Json{{"parameter", *parameter}});
      break;
  }
  return 0;
}
