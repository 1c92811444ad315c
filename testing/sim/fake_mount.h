#pragma once
// Carries the stand-in over the in-process fake transport: every exchange the
// client starts is served by the ApiServer one loop turn later. A delayed
// answer leaves the exchange pending for that many seconds of main-loop time;
// no reply leaves it pending until the client's timeout fails it.
#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "sim/api_server.h"

#include <memory>
#include <set>
#include <vector>

namespace sim {

class FakeMount {
 public:
  FakeMount(std::shared_ptr<ApiServer> server, std::shared_ptr<platform::FakeTransport> transport);
  // Takes the handler off the transport; delayed answers not yet sent are dropped.
  ~FakeMount();
  FakeMount(const FakeMount&) = delete;
  FakeMount& operator=(const FakeMount&) = delete;

  static platform::FakeReply toFakeReply(const Answer& answer);

 private:
  std::optional<platform::FakeReply> handle(const platform::HttpRequest& request);

  std::shared_ptr<ApiServer> server_;
  std::shared_ptr<platform::FakeTransport> transport_;
  std::set<uint64_t> claimed_;  // pending exchanges already served
  std::vector<platform::TimerHandle> delayed_;
};

}  // namespace sim
