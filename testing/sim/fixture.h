#pragma once
// Test fixture: a temporary app home, a manual clock on the main loop, the
// fake transport installed as the shared HTTP client, and the stand-in with
// its demo data mounted on it. A test overrides single handlers to get a
// refusal, a broken body, a lost reply or a slow one.
#include "platform/base/clock.h"
#include "platform/net/fake_transport.h"
#include "platform/net/reachability.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "sim/api_server.h"
#include "testing/sim/fake_mount.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One envelope of `operation` with `params`, enciphered as the client sends
// it, straight to `server` at operation.url(): the answer (a reply in
// `reply`).
Answer post(ApiServer& server, const nuvrel::Operation& operation, const platform::Json& params);

// A member in the session for the life of the object (none after it), with
// a login phone when one is given.
class LoggedInMember {
 public:
  explicit LoggedInMember(int64_t memberId, const std::string& phone = {});
  ~LoggedInMember();
  LoggedInMember(const LoggedInMember&) = delete;
  LoggedInMember& operator=(const LoggedInMember&) = delete;
};

class Fixture {
 public:
  Fixture();
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  ApiServer& server() { return *server_; }
  platform::FakeTransport& transport() { return *transport_; }
  platform::FakeReachability& reachability() { return *reachability_; }
  const std::filesystem::path& home() const { return home_.path(); }

  // Replaces the handler of one address tail and function code.
  void override(const std::string& pathTail, const std::string& functionCode, Handler handler);
  // Answers every call of that address and code with `answer`.
  void override(const std::string& pathTail, const std::string& functionCode, Answer answer);
  // The same for an operation of the catalogue.
  void override(const nuvrel::Operation& operation, Handler handler);
  void override(const nuvrel::Operation& operation, Answer answer);

  // The same envelope through the shared HTTP client, answered before it
  // returns: the deciphered reply, null when none came or it does not
  // decipher.
  platform::Json post(const nuvrel::Operation& operation, const platform::Json& params);

  // Runs the main loop until nothing is due now (posted work, loop-turn timers).
  void settle();
  // Advances the manual clock, running what falls due.
  void advance(double seconds);

  // The calls the stand-in deciphered, in arrival order.
  std::vector<Call> calls() const { return server_->calls(); }
  // The calls of one operation (its address and code), in arrival order.
  std::vector<Call> calls(const nuvrel::Operation& operation) const;
  std::optional<Call> lastCall() const;
  size_t callCount() const { return server_->calls().size(); }

 private:
  platform::TempHome home_;
  platform::ScopedConfig config_;
  std::shared_ptr<platform::ManualClock> clock_;
  std::shared_ptr<ApiServer> server_;
  std::shared_ptr<platform::FakeTransport> transport_;
  std::shared_ptr<platform::FakeReachability> reachability_;
  std::unique_ptr<FakeMount> mount_;
};

}  // namespace sim
