/*
 * Turns parameters into one enciphered form field, sends it and turns the reply back into JSON.
 * The calls for a named operation and sendPostMessage meet in requestWithURL, which builds and
 * enciphers the envelope; requestWithURLParams then makes the HTTP request and handles the reply
 * cache. The cache owner and key are worked out when the request is sent and carried in the
 * completion, which stores a usable body or, after a failed exchange, reads the stored one.
 */
#include "core/net/data_service.h"

#include "core/net/envelope.h"
#include "core/net/sso_util.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "platform/base/main_loop.h"
#include "platform/base/value.h"
#include "platform/store/config.h"

#include <nettle/sha2.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <algorithm>
#include <cctype>

namespace nuvrel {

void DataService::convertObject(const platform::Json& value, std::string& jsonString, std::string_view pairName) {
  envelope::convertObject(value, jsonString, pairName);
}

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test must come first, because std::equal reads as many characters of b as a has.
  // tolower needs the unsigned cast, since a negative char is undefined there.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<platform::Json> parseReply(std::string_view body) {
  std::optional<platform::Json> reply = decipherJson(body);
  if (reply && reply->is_discarded()) return std::nullopt;
  return reply;
}

}  // namespace

platform::Json DataService::createDefaultParams() {
  platform::Json params = platform::Json::object();
  if (auto memberId = currentMemberId()) params["memberId"] = *memberId;
  return params;
}

platform::Json DataService::createDefaultParamsWithPaging(int64_t pageNumber) {
  platform::Json params = createDefaultParams();
  params["pageSize"] = "10";
  params["pageNumber"] = pageNumber;
  return params;
}

void DataService::sendPostMessage(const std::string& url, const std::string& functionCode,
                                  const platform::Json& params, CompleteBlock completeBlock, bool isCache) {
  requestWithURL(url, functionCode, params, "POST", std::move(completeBlock), isCache);
}

platform::HttpHandle DataService::call(const Operation& operation, const platform::Json& params,
                                       ReplyBlock<> completeBlock) {
  return call(operation, params, std::move(completeBlock), operation.cached);
}

platform::HttpHandle DataService::call(const Operation& operation, const platform::Json& params,
                                       ReplyBlock<> completeBlock, bool isCache) {
  CompleteBlock raw;
  // An absent block stays absent: wrapped, it would look to the transport like a waiting caller
  // and throw when run. The operation is captured by copy, because the reply comes after this call
  // has returned.
  if (completeBlock) {
    raw = [operation, completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
      completeBlock(replyOf(operation, reply));
    };
  }
  return requestWithURL(operation.url(), operation.code(), params, "POST", std::move(raw), isCache);
}

Reply<> DataService::replyOf(const Operation& operation, const std::optional<platform::Json>& reply) {
  Reply<> answer;
  answer.rule = operation.success;
  // Every reply of the API is a map; anything else answers nothing.
  if (!reply || !reply->is_object()) return answer;
  answer.answered = true;
  answer.status = responseStatusFromReply(*reply);
  // A map without "data" still counts as answered and leaves answer.data at its default.
  auto data = reply->find("data");
  if (data != reply->end()) answer.data = *data;
  return answer;
}

platform::HttpHandle DataService::requestWithURL(const std::string& url, const std::string& functionCode,
                                                 const platform::Json& params, const std::string& /*httpMethod*/,
                                                 CompleteBlock completeBlock, bool isCache) {
  std::string envelope = envelopeText(functionCode, params);
  // The cipher fails only on a key shorter than 8 bytes: a broken
  // configuration, reported like any failed exchange.
  std::optional<std::string> cipher = encipherText(envelope);
  if (!cipher) {
    if (completeBlock) {
      // Posted to the main loop instead of run here, so that the block runs only after the caller
      // has its (empty) handle.
      platform::MainLoop::main().post([completeBlock] { completeBlock(std::nullopt); });
    }
    return {};
  }
  return requestWithURLParams(url, {FormValue::field(std::string(kJsonDataField), std::move(*cipher))}, "POST", {},
                              std::move(completeBlock), isCache);
}

platform::HttpHandle DataService::requestWithURLParams(const std::string& url, const FormParams& params,
                                                       const std::string& httpMethod, const std::string& fileName,
                                                       CompleteBlock completeBlock, bool isCache) {
  platform::HttpRequest request;
  request.timeout = kTimeout;
  request.mode = platform::HttpMode::Queued;
  request.url = url;
  std::string cacheKey = url;
  const bool isGet = equalsIgnoringCase(httpMethod, "GET");
  const bool isPost = equalsIgnoringCase(httpMethod, "POST");
  request.method = isGet ? "GET" : "POST";
  if (isGet && !params.empty()) {
    std::string query;
    for (const FormValue& value : params) {
      if (!query.empty()) query += "&";
      query += value.name + "=" + value.text;
    }
    // Joined with "&", so the address must already carry a query: "x?apiVersion=5" with a=1
    // becomes "x?apiVersion=5&a=1".
    request.url += "&" + query;
    cacheKey = request.url;
  }
  if (isPost) {
    for (const FormValue& value : params) {
      if (value.isData) {
        request.form.push_back(platform::HttpFormPart::file(value.name, fileName, "contentType", value.text));
        cacheKey += "?" + value.name + "=" + fileName;
      } else {
        request.form.push_back(platform::HttpFormPart::field(value.name, value.text));
        cacheKey += "?" + value.name + "=" + value.text;
      }
    }
  }
  SsoUtil::setCookieForHttpUtilRequest(request, url);

  // The cache belongs to the member who sent the request, even when the
  // reply arrives after a switch of member.
  std::optional<std::string> owner = currentMemberId();
  std::string key = isCache ? cacheKeyDigest(cacheKey) : std::string();
  // An empty Value is the owner while nobody is logged in, so those replies are stored and found
  // under an owner of their own.
  auto ownerValue = [owner] { return owner ? platform::Value(*owner) : platform::Value(); };

  return platform::HttpClient::shared()->send(
      std::move(request), [completeBlock = std::move(completeBlock), isCache, key, ownerValue,
                           url](const platform::HttpResult& result) {
        // ok() tells that the exchange brought a reply, not that the status was 2xx: a 500 with a
        // body comes this way too, and the body decides whether it is usable.
        if (result.ok()) {
          SsoUtil::setCookieForHttpUtilResponse(result.reply, url);
          std::optional<platform::Json> reply = parseReply(result.reply.body);
          // Without a block nothing is stored, though the cookies have been taken over above.
          if (!completeBlock) return;
          // Only a reply that deciphers and parses replaces the stored one:
          // an error page must not wipe out the offline fallback.
          if (isCache && reply) DBManage::insertNewUrlAndJsonByUser(ownerValue(), key, result.reply.body);
          completeBlock(std::move(reply));
          return;
        }
        if (!completeBlock) return;
        if (!isCache) {
          completeBlock(std::nullopt);
          return;
        }
        // The stored text is the body as it was received, still enciphered, so it passes through
        // parseReply like a fresh one. No row, or one that does not open, gives nothing.
        std::optional<std::string> cached = DBManage::selectJsonByUser(ownerValue(), key);
        completeBlock(cached ? parseReply(*cached) : std::nullopt);
      });
}

// Stricter than extractResponseData: a missing or null errorMsg fails here, while there only a
// non-empty text blocks the data. So {"data":[1]} gives false here and [1] there.
bool DataService::checkResponse(const platform::Json& reply) {
  if (!reply.is_object()) return false;
  auto it = reply.find("errorMsg");
  return it != reply.end() && it->is_string() && it->get_ref<const std::string&>().empty();
}

std::optional<platform::Json> DataService::extractResponseData(const platform::Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  auto message = reply.find("errorMsg");
  if (message != reply.end() && message->is_string() && !message->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  auto data = reply.find("data");
  if (data == reply.end() || data->is_null()) return std::nullopt;
  return *data;
}

std::string DataService::getSaveUrl(std::string_view url, std::string_view key, std::string_view value) {
  std::string text(url);
  text += "?";
  text += key;
  text += "=";
  text += value;
  return text;
}

// identity is written only on success. The OpenSSL free functions accept null, so the cleanup
// needs no tests for what was not created.
bool DataService::extractIdentity(std::string_view pkcs12Data, Identity& identity) {
  BIO* in = BIO_new_mem_buf(pkcs12Data.data(), static_cast<int>(pkcs12Data.size()));
  PKCS12* bundle = in ? d2i_PKCS12_bio(in, nullptr) : nullptr;
  BIO_free(in);
  if (!bundle) return false;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  // PKCS12_parse can succeed on a bundle that lacks the key or the certificate, so both pointers
  // are tested as well.
  bool ok = PKCS12_parse(bundle, platform::Config::current().pkcs12Passphrase.c_str(), &key, &cert, nullptr) == 1 &&
            key && cert;
  PKCS12_free(bundle);
  if (ok) {
    auto pem = [](auto write) {
      BIO* out = BIO_new(BIO_s_mem());
      write(out);
      char* data = nullptr;
      long size = BIO_get_mem_data(out, &data);
      // Copied out before BIO_free, because data points into the BIO's own memory.
      std::string text(data, static_cast<size_t>(size));
      BIO_free(out);
      return text;
    };
    identity.certificatePem = pem([&](BIO* out) { PEM_write_bio_X509(out, cert); });
    identity.privateKeyPem =
        pem([&](BIO* out) { PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr); });
  }
  EVP_PKEY_free(key);
  X509_free(cert);
  // The error queue belongs to the thread; an entry left there could be taken for the failure of a
  // later OpenSSL call.
  ERR_clear_error();
  return ok;
}

std::string DataService::cacheKeyDigest(std::string_view keyText) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, keyText.size(), reinterpret_cast<const uint8_t*>(keyText.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * sizeof digest);
  // High half first: the byte 0xa7 becomes "a7", and the 32 digest bytes give 64 characters.
  for (uint8_t byte : digest) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0f]);
  }
  return hex;
}

}  // namespace nuvrel

namespace nuvrel {

std::optional<std::string> DataService::currentMemberId() {
  std::shared_ptr<Member> member = GlobalUtils::getInstance().getMember();
  // A member whose id is empty counts as logged out, so no request or cache row is tied to an
  // empty id.
  if (!member || !GlobalUtils::notEmpty(member->memberId)) return std::nullopt;
  return member->memberId.text();
}

}  // namespace nuvrel
