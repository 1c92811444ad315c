#include "testing/sim/fake_mount.h"

namespace sim {

FakeMount::FakeMount(std::shared_ptr<ApiServer> server, std::shared_ptr<platform::FakeTransport> transport)
    : server_(std::move(server)), transport_(std::move(transport)) {
  transport_->setHandler([this](const platform::HttpRequest& request) { return handle(request); });
}

FakeMount::~FakeMount() { transport_->setHandler({}); }

platform::FakeReply FakeMount::toFakeReply(const Answer& answer) {
  platform::FakeReply reply;
  reply.status = answer.status;
  reply.body = ApiServer::bodyOf(answer);
  reply.headers.emplace_back("Content-Type", answer.contentType);
  for (const auto& header : answer.headers) reply.headers.push_back(header);
  return reply;
}

std::optional<platform::FakeReply> FakeMount::handle(const platform::HttpRequest& request) {
  // File parts reach the handlers as fields holding their bytes, as the
  // loopback server gives them.
  platform::HttpFields fields = request.fields();
  for (const auto& part : request.files()) fields.emplace_back(part.name, part.value);
  Answer answer = server_->serve(request.method, request.url, fields);
  if (answer.kind == Answer::Kind::NoReply) return std::nullopt;
  if (answer.delay <= 0) return toFakeReply(answer);

  // The fake hands the handler a copy without the exchange's id: the oldest
  // pending exchange with this request that is not served yet is this one.
  uint64_t id = 0;
  for (const auto& pending : transport_->pending()) {
    if (claimed_.count(pending.id) || pending.request.url != request.url || pending.request.form != request.form) {
      continue;
    }
    id = pending.id;
    break;
  }
  if (id == 0) return std::nullopt;
  claimed_.insert(id);
  platform::FakeReply reply = toFakeReply(answer);
  delayed_.push_back(platform::MainLoop::main().after(answer.delay, [this, id, reply]() mutable {
    claimed_.erase(id);
    transport_->answer(id, std::move(reply));  // false when the timeout came first
  }));
  return std::nullopt;
}

}  // namespace sim
