#pragma once
// The request envelope and the enciphered JSON that travels both ways:
//   {"functionCode":"<code>","paramList":{"memberId":"7",...}}
// enciphered with the text cipher and the request key, carried as Base64 in
// the form field "jsonData". Replies come back enciphered the same way.
#include "platform/base/json_fwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// The form field that carries the enciphered envelope.
inline constexpr std::string_view kJsonDataField = "jsonData";

namespace envelope {

// The value writer of the request layer (DataService::convertObject forwards
// here). Appends the JSON form of `value` to `jsonString`, under `pairName`
// when it is not empty:
// - a map as a JSON object, each member under its own key (an empty key
//   included, so the object stays valid JSON), in the map's own order;
// - a list as a JSON array of unnamed elements;
// - any other value by its text form (Value::text()): under a name always
//   quoted, so numbers and flags go out as "1"; as a list element a number or
//   flag stays bare (1, 0 for NO) while a text or null is quoted and escaped.
// Names and quoted texts are escaped as JSON requires (backslash, quote,
// control characters); slashes and non-ASCII text go out as they are.
// Never fails.
void convertObject(const platform::Json& value, std::string& jsonString, std::string_view pairName = {});

}  // namespace envelope

// The envelope text of one request. `params` is the parameter map; null
// counts as an empty map. No blanks or line breaks of its own.
std::string envelopeText(std::string_view functionCode, const platform::Json& params);

// A text enciphered with the request key, as Base64 (the "jsonData" value of
// a request, or a reply body). Nothing only when the configured key is short.
std::optional<std::string> encipherText(std::string_view text);

// Lists and maps nested deeper than this are refused (see platform::parseJson).
inline constexpr size_t kMaxReplyNesting = platform::kMaxJsonNesting;

// A deciphered reply text parsed as JSON; nothing when it is not JSON or
// nests deeper than kMaxReplyNesting.
std::optional<platform::Json> parseReplyJson(std::string_view text);

// A Base64 body (reply, cached reply, or a request's "jsonData") deciphered
// with the request key and parsed by parseReplyJson. Nothing when either step
// fails.
std::optional<platform::Json> decipherJson(std::string_view body);

}  // namespace nuvrel
