#pragma once
// The screen-test fixture: the UI harness (temporary home, manual clock,
// screen profile, application, recording notifications) with the stand-in
// and its demo data mounted on the harness's fake transport, a fake
// reachability, the default configuration and an empty session.
#include "platform/net/reachability.h"
#include "platform/store/config.h"
#include "platform/testing/harness.h"
#include "sim/api_server.h"
#include "sim/fake_mount.h"

#include <memory>
#include <optional>
#include <vector>

namespace sim {

class ScreenFixture {
 public:
  explicit ScreenFixture(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667());
  ~ScreenFixture();
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  ui::Harness& harness() { return harness_; }
  ApiServer& server() { return *server_; }
  platform::FakeReachability& reachability() { return *reachability_; }

  // Replaces the handler of one address tail and function code.
  void override(const std::string& pathTail, const std::string& functionCode, Handler handler);
  void override(const std::string& pathTail, const std::string& functionCode, Answer answer);
  // The same for an operation of the catalogue.
  void override(const nuvrel::Operation& operation, Handler handler);
  void override(const nuvrel::Operation& operation, Answer answer);

  // Logs the demo member in as the login road leaves it: the session's
  // member, its communities (the first current) and "isOnline".
  void loginDemoMember();

  std::vector<Call> calls() const { return server_->calls(); }
  // The calls of one function code, in arrival order.
  std::vector<Call> calls(const std::string& functionCode) const;
  // The calls of one operation (its address and code), in arrival order.
  std::vector<Call> calls(const nuvrel::Operation& operation) const;
  std::optional<Call> lastCall() const;

 private:
  platform::ScopedConfig config_;
  ui::Harness harness_;
  std::shared_ptr<ApiServer> server_;
  std::shared_ptr<platform::FakeReachability> reachability_;
  std::unique_ptr<FakeMount> mount_;
};

}  // namespace sim
