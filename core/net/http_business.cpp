#include "core/net/http_business.h"

#include "core/net/envelope.h"

namespace nuvrel {

BaseHttp::Params HttpBusiness::envelopeForm(const std::string& functionCode, const platform::Json& paramList) {
  platform::Json envelope = {{"functionCode", functionCode},
                             {"paramList", paramList.is_null() ? platform::Json::object() : paramList}};
  std::optional<std::string> cipher = encipherText(platform::toIndentedJson(envelope));
  if (!cipher) return {};
  return {{std::string(kJsonDataField), std::move(*cipher)}};
}

void HttpBusiness::postWithURL(const std::string& url, const BaseHttp::Params& fields,
                               const std::vector<FormData>& formDataArray, BaseHttp::TextSuccess success,
                               BaseHttp::Failure failure) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.multipart = true;
  for (const auto& [name, value] : fields) request.form.push_back(platform::HttpFormPart::field(name, value));
  for (const FormData& part : formDataArray) {
    request.form.push_back(platform::HttpFormPart::file(part.name, part.filename, part.mimeType, part.data));
  }
  BaseHttp::exchange(std::move(request),
                     [success = std::move(success), failure = std::move(failure)](const platform::HttpResult& result) {
                       if (result.ok()) {
                         if (success) success(result.reply.body);
                       } else if (failure) {
                         failure(result);
                       }
                     });
}

}  // namespace nuvrel
