#pragma once
// The request layer of the server API: default parameters, one enciphered
// envelope per request posted as the form field "jsonData", the reply
// deciphered and parsed on the main thread, and an optional reply cache in
// the member's SQLite file that answers for a failed exchange.
//
// Stateless; every operation is class-level. Completions run on the main
// loop: with the parsed reply map, or with nothing when no usable reply came.
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "platform/base/json_fwd.h"
#include "platform/net/http_client.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

class DataService {
 public:
  // The parsed reply map, or nothing (no reply, an undecipherable body, no JSON).
  using CompleteBlock = std::function<void(std::optional<platform::Json> reply)>;

  // One value of a posted form: a text field, or raw data sent as a file part.
  struct FormValue {
    std::string name;
    std::string text;  // the field's text, or the file's bytes
    bool isData = false;

    static FormValue field(std::string name, std::string text) { return {std::move(name), std::move(text), false}; }
    static FormValue data(std::string name, std::string bytes) { return {std::move(name), std::move(bytes), true}; }
  };
  using FormParams = std::vector<FormValue>;

  static constexpr double kTimeout = 10.0;

  // Appends the JSON form of `value` to `jsonString`, under `pairName` when
  // it is not empty. Maps and lists are written as JSON objects and arrays
  // (map members always under their own keys); any other value by its text
  // form: quoted under a name (numbers too: "pageNumber":"1"); in a list a
  // text is quoted and escaped while numbers and flags stay bare (1, 0 for
  // NO). Null goes out as the empty text. Never fails.
  static void convertObject(const platform::Json& value, std::string& jsonString, std::string_view pairName = {});

  // {"memberId": the logged-in member's id as text}, or {} when logged out.
  static platform::Json createDefaultParams();
  // The default map plus "pageSize" "10" and "pageNumber" as a number.
  static platform::Json createDefaultParamsWithPaging(int64_t pageNumber);

  // An operation of the catalogue: its envelope posted to its address, with
  // the reply cache as the catalogue says (or as `isCache` overrides it), the
  // reply handed over as a Reply whose data is the reply's "data".
  static platform::HttpHandle call(const Operation& operation, const platform::Json& params,
                                   ReplyBlock<> completeBlock);
  static platform::HttpHandle call(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                                   bool isCache);
  // The Reply of a parsed reply under the operation's success rule; nothing,
  // or a reply that is not a map, gives the unanswered, network-error Reply.
  static Reply<> replyOf(const Operation& operation, const std::optional<platform::Json>& reply);

  // The area services' entry: an envelope POST; the exchange is not kept.
  static void sendPostMessage(const std::string& url, const std::string& functionCode, const platform::Json& params,
                              CompleteBlock completeBlock, bool isCache);
  // An envelope request: the envelope (null params count as {}) enciphered
  // into {"jsonData": cipher text} and posted; `httpMethod` is not used.
  static platform::HttpHandle requestWithURL(const std::string& url, const std::string& functionCode,
                                             const platform::Json& params, const std::string& httpMethod,
                                             CompleteBlock completeBlock, bool isCache = false);
  // The transport: a form POST (multipart when a value is raw data) or a GET
  // with the values as query, with the reply cache when `isCache` is set.
  static platform::HttpHandle requestWithURLParams(const std::string& url, const FormParams& params,
                                                   const std::string& httpMethod, const std::string& fileName,
                                                   CompleteBlock completeBlock, bool isCache);

  // YES exactly when the reply has an "errorMsg" member that is the empty text.
  static bool checkResponse(const platform::Json& reply);
  // Nothing when "errorMsg" is a non-empty text; else "data", the null
  // marker and a missing member giving nothing.
  static std::optional<platform::Json> extractResponseData(const platform::Json& reply);
  // "<url>?<key>=<value>".
  static std::string getSaveUrl(std::string_view url, std::string_view key, std::string_view value);

  // The certificate and key of a PKCS#12 bundle opened with the configured
  // passphrase, as PEM texts. False when the bundle does not open.
  struct Identity {
    std::string certificatePem;
    std::string privateKeyPem;
  };
  static bool extractIdentity(std::string_view pkcs12Data, Identity& identity);

  // The reply-cache key as stored: the SHA-256 digest (lowercase hex) of the
  // key text. The key text of an envelope request holds the enciphered
  // envelope, which a login carries its password in, so the text itself
  // never goes into the cache file.
  static std::string cacheKeyDigest(std::string_view keyText);
  // The logged-in member's id as decimal text, or nothing.
  static std::optional<std::string> currentMemberId();
};

}  // namespace nuvrel
