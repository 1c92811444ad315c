/*
 * Turns fields and parts into request text, and reply header lines back into fields. Query strings
 * and form bodies share one path: appendQuery calls formEncode, which passes each name and value
 * through percentEncode. Multipart bodies are framed by a boundary, either supplied by the caller
 * or drawn by makeBoundary, and their values are copied in unescaped. The random generator behind
 * the boundaries is the one state kept between calls, and each thread has its own.
 */
#include "platform/net/http_encoding.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace platform {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Takes an unsigned char because std::isalnum is undefined for negative values, which bytes from
// 0x80 up can be as plain char.
bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Gives -1 for a character that is not a hex digit, which percentDecode uses to spot a malformed
// escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Names and file names go inside a quoted header parameter: a quote or a line
// break there would end the header early, so they are escaped as browsers do.
std::string quoteParameter(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

// A content type is a single header value: line breaks are dropped.
std::string headerValue(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string out;
  // The worst case is three characters for each byte.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: "+" is 0x2B, so it gives "%", "2", "B".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string percentDecode(std::string_view text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie inside the text. In "%zz%4" the first "%" fails on its digits and the
    // second has one character after it, so both are copied as they stand.
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step skips the "%".
        i += 2;
        continue;
      }
    }
    out += (plusAsSpace && c == '+') ? ' ' : c;
  }
  return out;
}

std::string formEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // An empty `out` marks the first field, since even an empty name and value add a "=".
    if (!out.empty()) out += '&';
    out += percentEncode(name);
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

std::string appendQuery(std::string url, const HttpFields& query) {
  if (query.empty()) return url;
  url += url.find('?') == std::string::npos ? '?' : '&';
  url += formEncode(query);
  return url;
}

std::string makeBoundary(const std::vector<HttpFormPart>& parts) {
  // One generator per thread needs no lock, and it is seeded once, on the thread's first call.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (;;) {
    std::string boundary = "Boundary+";
    // Two 64-bit draws give 16 hex digits each, so a boundary is 9 + 32 = 41 characters long.
    for (int i = 0; i < 2; ++i) {
      uint64_t bits = random();
      for (int j = 0; j < 16; ++j, bits >>= 4) boundary += kHex[bits & 15];
    }
    bool clash = std::any_of(parts.begin(), parts.end(), [&](const HttpFormPart& part) {
      return part.value.find(boundary) != std::string::npos;
    });
    // A candidate found inside a part's value is thrown away and a new one drawn, as it would cut
    // that part short.
    if (!clash) return boundary;
  }
}

MultipartBody encodeMultipart(const std::vector<HttpFormPart>& parts) {
  return encodeMultipart(parts, makeBoundary(parts));
}

// Uses the boundary as given, without looking for it in the parts. Callers that pass their own
// must choose one that does not occur there.
MultipartBody encodeMultipart(const std::vector<HttpFormPart>& parts, std::string boundary) {
  MultipartBody out;
  size_t size = 0;
  // 160 is an allowance for each part's fixed header text. The sum merely sizes the buffer, and
  // the string still grows if escaping makes names longer.
  for (const auto& part : parts) size += part.value.size() + part.name.size() + part.fileName.size() + 160;
  out.body.reserve(size + boundary.size() * (parts.size() + 1));
  for (const auto& part : parts) {
    out.body += "--" + boundary + "\r\n";
    out.body += "Content-Disposition: form-data; name=\"" + quoteParameter(part.name) + "\"";
    if (part.isFile) {
      out.body += "; filename=\"" + quoteParameter(part.fileName) + "\"\r\n";
      std::string type = headerValue(part.contentType);
      out.body += "Content-Type: " + (type.empty() ? std::string("application/octet-stream") : type) + "\r\n";
    } else {
      out.body += "\r\n";
    }
    // The empty line ends the part's headers; the value begins right after it.
    out.body += "\r\n";
    out.body += part.value;
    out.body += "\r\n";
  }
  out.body += "--" + boundary + "--\r\n";
  out.contentType = "multipart/form-data; boundary=" + boundary;
  // Moved last, because the lines above still read it.
  out.boundary = std::move(boundary);
  return out;
}

std::string mimeTypeOf(std::string_view contentType) {
  // Without a ";" this is npos, and substr then takes the whole text.
  size_t end = contentType.find(';');
  std::string_view type = contentType.substr(0, end);
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front()))) type.remove_prefix(1);
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.remove_suffix(1);
  std::string out(type);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool readReplyHeaderLine(std::string_view line, HttpFields& headers) {
  if (line.starts_with("HTTP/")) {
    // After a redirect, the headers of the 302 must not mix with those of the final reply.
    headers.clear();
    return true;
  }
  auto trimmed = [](std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
  };
  // The first colon divides the line, so "Set-Cookie: a=b: c" keeps "a=b: c" as its value.
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = trimmed(line.substr(0, colon));
  // An empty value is kept but an empty name is not. Repeated names are added again rather than
  // merged.
  if (!name.empty()) headers.emplace_back(std::string(name), std::string(trimmed(line.substr(colon + 1))));
  return false;
}

}  // namespace platform
