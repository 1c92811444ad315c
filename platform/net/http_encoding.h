#pragma once
// Encodings of request bodies and URLs, shared by every transport.
#include "platform/net/http_client.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (so "+", "/", "=" and
// UTF-8 bytes arrive intact), with upper-case hex digits.
std::string percentEncode(std::string_view text);
// Decodes %XX escapes (a malformed escape is kept as is); with `plusAsSpace`
// a "+" becomes a blank, as in form bodies.
std::string percentDecode(std::string_view text, bool plusAsSpace = false);

// "name=value&name=value", names and values percent-encoded, in order.
std::string formEncode(const HttpFields& fields);
// The URL with `query` appended after "?" (or "&" when it already has a query).
std::string appendQuery(std::string url, const HttpFields& query);

struct MultipartBody {
  std::string boundary;
  std::string contentType;  // "multipart/form-data; boundary=..."
  std::string body;
};
// A random boundary that occurs in none of the parts.
std::string makeBoundary(const std::vector<HttpFormPart>& parts);
MultipartBody encodeMultipart(const std::vector<HttpFormPart>& parts);
MultipartBody encodeMultipart(const std::vector<HttpFormPart>& parts, std::string boundary);

// "text/html; charset=utf-8" gives "text/html".
std::string mimeTypeOf(std::string_view contentType);

// One line of a reply's head as the transport hands it over (line break
// included). A status line ("HTTP/...") starts a new reply, after a redirect
// or an interim reply, and drops the headers kept so far; "Name: value" adds
// the header, both sides trimmed; anything else is left out. True for a
// status line.
bool readReplyHeaderLine(std::string_view line, HttpFields& headers);

}  // namespace platform
