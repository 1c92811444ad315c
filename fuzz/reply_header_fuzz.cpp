// Feeds an arbitrary reply head, line by line as libcurl hands it over, to
// the reader of reply headers, then reads it as the client does: headers by
// name in any case, and the MIME type of the content type, both as the
// libcurl transport keeps them and as a reply through the fake transport
// reaches its caller.
#include "fuzz_support.h"
#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "platform/net/http_client.h"
#include "platform/net/http_encoding.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fuzz_support::check;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

void checkMimeType(std::string_view contentType) {
  const std::string mime = platform::mimeTypeOf(contentType);
  check(mime.find(';') == std::string::npos);
  check(mime.empty() || (!isBlank(mime.front()) && !isBlank(mime.back())));
  for (char c : mime) check(!(c >= 'A' && c <= 'Z'));
  check(platform::mimeTypeOf(mime) == mime);
}

// What the client's own reply makes of the headers, through the fake
// transport and the client's completion.
void throughTheClient(const platform::HttpFields& headers) {
  static std::shared_ptr<platform::FakeTransport> transport = [] {
    auto fake = std::make_shared<platform::FakeTransport>();
    platform::HttpClient::setShared(std::make_shared<platform::HttpClient>(fake));
    return fake;
  }();
  transport->clearRequests();
  std::optional<platform::HttpResult> got;
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:18080/x";
  platform::HttpClient::shared()->send(request, [&](const platform::HttpResult& result) { got = result; });
  check(transport->pending().size() == 1);
  transport->answer(transport->pending().front().id, 200, "body", headers);
  platform::MainLoop::main().runPending();
  check(got.has_value() && got->ok());
  platform::HttpReply expected;
  expected.headers = headers;
  const auto type = expected.header("Content-Type");
  check(got->reply.mimeType == (type ? platform::mimeTypeOf(*type) : std::string()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  platform::HttpFields headers;
  for (size_t from = 0; from < input.size();) {
    const size_t end = input.find('\n', from);
    const size_t next = end == std::string_view::npos ? input.size() : end + 1;
    const bool statusLine = platform::readReplyHeaderLine(input.substr(from, next - from), headers);
    if (statusLine) check(headers.empty());
    from = next;
  }

  platform::HttpReply reply;
  reply.headers = headers;
  for (const auto& [name, value] : headers) {
    check(!name.empty() && name.find(':') == std::string::npos);
    check(!isBlank(name.front()) && !isBlank(name.back()));
    check(value.empty() || (!isBlank(value.front()) && !isBlank(value.back())));
    // Any spelling of a name finds the first header of that name.
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto found = reply.header(upper);
    check(found.has_value());
    for (const auto& [other, first] : headers) {
      if (sameIgnoringCase(other, name)) {
        check(*found == first);
        break;
      }
    }
    checkMimeType(value);
  }
  checkMimeType(input);
  throughTheClient(headers);
  return 0;
}
