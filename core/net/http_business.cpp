/*
 * Sends an operation's envelope as an enciphered form field and turns the outcome into an Answer,
 * which replyOf then converts into a Reply. A call runs envelopeOf, post and replyOf in that
 * order, and the callbacks carry what they need by value because they run after the call has
 * returned. Multipart uploads take a separate path that sends plain fields and files without an
 * envelope.
 */
#include "core/net/http_business.h"

#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "platform/base/main_loop.h"

namespace nuvrel {
namespace {

HttpBusiness::Answer failedExchange() {
  HttpBusiness::Answer answer;
  answer.exchangeFailed = true;
  return answer;
}

HttpBusiness::Answer readReply(std::optional<platform::Json> reply, std::optional<std::string> body) {
  HttpBusiness::Answer answer;
  answer.reply = std::move(reply);
  answer.body = std::move(body);
  return answer;
}

}  // namespace

platform::Json HttpBusiness::envelopeOf(const Operation& operation, const platform::Json& params) {
  // Null parameters become an empty object, so paramList is {} and not null.
  return {{"functionCode", operation.code()}, {"paramList", params.is_null() ? platform::Json::object() : params}};
}

BaseHttp::Params HttpBusiness::envelopeForm(const std::string& functionCode, const platform::Json& paramList) {
  platform::Json envelope = {{"functionCode", functionCode},
                             {"paramList", paramList.is_null() ? platform::Json::object() : paramList}};
  std::optional<std::string> cipher = encipherText(platform::toIndentedJson(envelope));
  // An empty form is the only sign that enciphering failed; a successful one has exactly one
  // field.
  if (!cipher) return {};
  return {{std::string(kJsonDataField), std::move(*cipher)}};
}

void HttpBusiness::post(const Operation& operation, const platform::Json& envelope, bool usingCache,
                        AnswerBlock done) {
  std::optional<std::string> cipher = encipherText(platform::toIndentedJson(envelope));
  if (!cipher) {
    // Even this early failure is reported through the main loop, so done does not run inside the
    // caller's own call to post.
    platform::MainLoop::main().post([done] {
      if (done) done(failedExchange());
    });
    return;
  }
  BaseHttp::Params form = {{std::string(kJsonDataField), std::move(*cipher)}};
  // The details of the HTTP result are dropped here; the caller learns only that the exchange
  // failed.
  auto failed = [done](const platform::HttpResult&) {
    if (done) done(failedExchange());
  };
  // The cached route delivers an already parsed map, so its Answer has no body. The other route
  // receives the text, parses it and passes on both.
  if (usingCache) {
    BaseHttp::postWithURL(operation.url(), form, BaseHttp::MapSuccess([done](std::optional<platform::Json> reply) {
                            if (done) done(readReply(std::move(reply), std::nullopt));
                          }),
                          failed, true);
    // Without this return the request would be sent a second time by the code below.
    return;
  }
  BaseHttp::postWithURL(operation.url(), form, BaseHttp::TextSuccess([done](const std::string& body) {
                          if (done) done(readReply(BaseHttp::responseObject2Dict(body), body));
                        }),
                        failed);
}

Reply<> HttpBusiness::replyOf(const Operation& operation, const Answer& answer) {
  Reply<> reply = DataService::replyOf(operation, answer.reply);
  // DataService sees only the parsed reply, which is absent both after a failed exchange and after
  // an unreadable body; copying the flag keeps the two apart.
  reply.exchangeFailed = answer.exchangeFailed;
  return reply;
}

void HttpBusiness::call(const Operation& operation, const platform::Json& params, bool usingCache, ReplyBlock<> done) {
  post(operation, envelopeOf(operation, params), usingCache, [operation, done = std::move(done)](const Answer& answer) {
    if (done) done(replyOf(operation, answer));
  });
}

void HttpBusiness::postWithURL(const std::string& url, const BaseHttp::Params& fields,
                               const std::vector<FormData>& formDataArray, BaseHttp::TextSuccess success,
                               BaseHttp::Failure failure) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.multipart = true;
  // Parts are appended in sending order, with all plain fields ahead of the files.
  for (const auto& [name, value] : fields) request.form.push_back(platform::HttpFormPart::field(name, value));
  for (const FormData& part : formDataArray) {
    request.form.push_back(platform::HttpFormPart::file(part.name, part.filename, part.mimeType, part.data));
  }
  BaseHttp::exchange(std::move(request),
                     [success = std::move(success), failure = std::move(failure)](const platform::HttpResult& result) {
                       // At most one of the two callbacks runs, and either may be empty, in which
                       // case that outcome is dropped silently.
                       if (result.ok()) {
                         if (success) success(result.reply.body);
                       } else if (failure) {
                         failure(result);
                       }
                     });
}

}  // namespace nuvrel
