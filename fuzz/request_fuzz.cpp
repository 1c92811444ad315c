// Feeds arbitrary requests to the operator stand-in the way its HTTP port
// takes them: the request head, a URL-encoded or multipart form, the
// enciphered envelope in "jsonData" and the handlers behind it. Whatever
// comes in, the answer is nothing (the head never ended) or an HTTP answer.
//
// The first byte picks how the rest arrives:
//   0  a whole request, head and body
//   1  a URL-encoded form body, posted to an address of the catalogue
//   2  a multipart body (boundary "b"), posted likewise
//   3  an envelope's text, enciphered here as the client would and posted as
//      "jsonData", so that the envelope parse and the handlers see any params
// For 1 to 3 the second byte picks the address from the catalogue.
#include "core/net/envelope.h"
#include "core/net/operations.h"
#include "fuzz_support.h"
#include "platform/net/http_encoding.h"
#include "sim/api_server.h"
#include "sim/loopback_server.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using fuzz_support::check;

// The stand-in with its demo data; made afresh now and then, so what the
// handlers store (members, topics, orders) does not pile up over a run.
sim::LoopbackServer& standIn() {
  static std::unique_ptr<sim::LoopbackServer> server;
  static int uses = 0;
  if (!server || ++uses % 5000 == 0) server = std::make_unique<sim::LoopbackServer>(sim::ApiServer::withDemoData());
  return *server;
}

std::string post(std::string_view path, std::string_view type, std::string_view body) {
  std::string request = "POST /nuvrel";
  request += path;
  request += "?apiVersion=5 HTTP/1.1\r\nHost: 127.0.0.1:18080\r\nContent-Type: ";
  request += type;
  request += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  request += body;
  return request;
}

void answer(std::string_view request) {
  const std::string written = standIn().answerRequestBytes(request);
  check(written.empty() || written.starts_with("HTTP/1.1 "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  if (size < 2) return 0;
  const auto operations = nuvrel::allOperations();
  const std::string_view path = operations[bytes[1] % operations.size()]->path;
  const std::string_view input(reinterpret_cast<const char*>(bytes + 2), size - 2);
  switch (bytes[0] % 4) {
    case 0:
      answer(std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1));
      break;
    case 1:
      answer(post(path, "application/x-www-form-urlencoded", input));
      break;
    case 2:
      answer(post(path, "multipart/form-data; boundary=b", input));
      break;
    default:
      if (auto cipher = nuvrel::encipherText(input)) {
        answer(post(path, "application/x-www-form-urlencoded", "jsonData=" + platform::percentEncode(*cipher)));
      }
      break;
  }
  return 0;
}
