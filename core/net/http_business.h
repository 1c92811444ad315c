#pragma once
// Requests of the second road that are not tied to one screen: the my-prizes
// list and a multipart upload. The prize list's result type belongs to the
// lucky-draw code, which sits above the core, so the list request is a
// template over that type: it needs only its static
// getMyPrizeListResultWithDict(const std::optional<platform::Json>&).
#include "core/net/base_http.h"
#include "core/net/operations.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// One part of a multipart upload.
struct FormData {
  std::string data;  // the part's bytes
  std::string name;  // form field name
  std::string filename;
  std::string mimeType;
};

class HttpBusiness {
 public:
  // The enciphered form of one envelope written by the standard JSON writer
  // in its indented form: {"jsonData": cipher text}. Empty when the cipher
  // is misconfigured.
  static BaseHttp::Params envelopeForm(const std::string& functionCode, const platform::Json& paramList);

  // The my-prizes list with `record` as "paramList".
  template <class Result>
  static void GetMyPrizeListWith(const platform::Json& record, std::function<void(std::shared_ptr<Result>)> success,
                                 BaseHttp::Failure failure, bool usingCache) {
    BaseHttp::postWithURL(operation::prizeList.url(),
                          envelopeForm(std::string(operation::prizeList.functionCode), record),
                          BaseHttp::MapSuccess([success = std::move(success)](std::optional<platform::Json> reply) {
                            if (success) success(Result::getMyPrizeListResultWithDict(reply));
                          }),
                          std::move(failure), usingCache);
  }

  // Multipart POST of `fields` and one file part per FormData, in order;
  // success gets the raw reply body.
  static void postWithURL(const std::string& url, const BaseHttp::Params& fields,
                          const std::vector<FormData>& formDataArray, BaseHttp::TextSuccess success,
                          BaseHttp::Failure failure);
};

}  // namespace nuvrel
