/*
 * Turns field lists into requests and splits each outcome into a success or a failure callback.
 * The cached post adds a second path: it fixes owner and key text, asks for reachability, then
 * either answers from the stored body or sends the request and stores what comes back. Bodies are
 * stored still enciphered, so cached and fresh replies pass through the same deciphering step.
 */
#include "core/net/base_http.h"

#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/store/db_manage.h"
#include "platform/net/reachability.h"
#include "platform/store/config.h"

#include <algorithm>

namespace nuvrel {
namespace {

platform::HttpRequest formPost(const std::string& url, const BaseHttp::Params& params) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = url;
  for (const auto& [name, value] : params) request.form.push_back(platform::HttpFormPart::field(name, value));
  return request;
}

// The first field of that name wins. Without one the text is empty, so such calls by the same
// owner would share one cache entry.
std::string jsonDataOf(const BaseHttp::Params& params) {
  auto it = std::find_if(params.begin(), params.end(), [](const auto& p) { return p.first == kJsonDataField; });
  return it == params.end() ? std::string() : it->second;
}

platform::Value ownerNow() {
  std::optional<std::string> id = DataService::currentMemberId();
  return id ? platform::Value(*id) : platform::Value();
}

}  // namespace

platform::HttpHandle BaseHttp::exchange(platform::HttpRequest request,
                                        std::function<void(const platform::HttpResult&)> done) {
  // Set here for every request, replacing whatever timeout and mode the caller had put in.
  request.timeout = kTimeout;
  request.mode = platform::HttpMode::Standalone;
  return platform::HttpClient::shared()->send(std::move(request), std::move(done));
}

void BaseHttp::postWithURL(const std::string& url, const Params& params, TextSuccess success, Failure failure) {
  exchange(formPost(url, params), [success = std::move(success), failure = std::move(failure)](const auto& result) {
    if (result.ok()) {
      if (success) success(result.reply.body);
    } else if (failure) {
      failure(result);
    }
  });
}

void BaseHttp::getWithURL(const std::string& url, const Params& params, TextSuccess success, Failure failure) {
  // Goes to the client directly instead of through exchange(), so it has to pass the same timeout
  // and mode itself.
  platform::HttpClient::shared()->get(
      url, params,
      [success = std::move(success), failure = std::move(failure)](const platform::HttpResult& result) {
        if (result.ok()) {
          if (success) success(result.reply.body);
        } else if (failure) {
          failure(result);
        }
      },
      platform::HttpOptions{kTimeout, platform::HttpMode::Standalone, {}});
}

void BaseHttp::postWithURL(const std::string& url, const Params& params, MapSuccess success, Failure failure,
                           bool usingCache) {
  // Owner and key are fixed when the call starts: a reply that lands after a
  // switch of member still belongs to the member who asked.
  const platform::Value owner = ownerNow();
  const std::string keyText = jsonDataOf(params);

  // Without the cache nothing is read from the store or written to it, and reachability is not
  // asked.
  if (!usingCache) {
    exchange(formPost(url, params), [success = std::move(success), failure = std::move(failure)](const auto& result) {
      if (result.ok()) {
        if (success) success(responseObject2Dict(result.reply.body));
      } else if (failure) {
        failure(result);
      }
    });
    return;
  }
  // No request is sent while the probe host is out of reach. Only success is called, with nothing
  // when no usable copy is stored, so the caller must handle an empty reply; failure stays silent.
  if (!isNetConnect()) {
    if (success) success(getDBDataByUserName(owner, keyText));
    return;
  }
  // Owner and key text travel by value with the callback, because the reply may arrive after this
  // function has returned.
  exchange(formPost(url, params), [success = std::move(success), failure = std::move(failure), owner,
                                   keyText](const platform::HttpResult& result) {
    if (result.ok()) {
      // Without a success callback the body is neither deciphered nor stored.
      if (!success) return;
      std::optional<platform::Json> reply = responseObject2Dict(result.reply.body);
      // Only a body that deciphers and parses replaces the last good one.
      if (reply) DBManage::insertNewUrlAndJsonByUser(owner, DataService::cacheKeyDigest(keyText), result.reply.body);
      // A body that can not be read still counts as a success of the exchange and reaches the
      // callback as nothing; the stored copy is not offered in its place.
      success(std::move(reply));
      return;
    }
    if (!failure) return;
    // Both callbacks run in this case, success first with the stored reply or nothing, so a call
    // to success alone does not prove that the exchange worked.
    if (success) success(getDBDataByUserName(owner, keyText));
    failure(result);
  });
}

bool BaseHttp::isNetConnect() {
  return platform::Reachability::shared()->isHostReachable(platform::Config::current().reachabilityHost);
}

std::optional<platform::Json> BaseHttp::getDBDataByUserName(const platform::Value& owner, std::string_view keyText) {
  // The digest must be made the same way as when the reply was stored, or the entry would not be
  // found.
  std::optional<std::string> body = DBManage::selectJsonByUser(owner, DataService::cacheKeyDigest(keyText));
  if (!body) return std::nullopt;
  return responseObject2Dict(*body);
}

std::optional<platform::Json> BaseHttp::responseObject2Dict(std::string_view body) { return decipherJson(body); }

}  // namespace nuvrel
