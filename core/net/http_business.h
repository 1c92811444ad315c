#pragma once
// The second road's business layer: the calls of the catalogue that go over
// BaseHttp (the home page's service, the sale cabinet's service and the
// my-prizes list) and a multipart upload. Callers name an operation and get
// a Reply; BaseHttp stays the transport underneath, and only this layer hands
// it success and failure callbacks.
//
//   HttpBusiness::call(operation::homeAdverts, params, true, [](const Reply<>& reply) {
//     if (reply.exchangeFailed) return endRefresh();  // the cached answer came first
//     if (reply.isSuccessful()) show(reply.data);
//   });
//
// The prize list's result type belongs to the lucky-draw code, which sits
// above the core, so its request is a template over that type: it needs only
// its static getMyPrizeListResultWithDict(const std::optional<platform::Json>&).
#include "core/net/base_http.h"
#include "core/net/operations.h"
#include "core/net/reply.h"

#include <functional>
#include <memory>
#include <optional>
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
  // What one exchange of this road hands back. With the reply cache on, a
  // failed exchange answers twice: the stored reply (or nothing), then the
  // failure; offline it answers once, from the store.
  struct Answer {
    std::optional<platform::Json> reply;  // deciphered and parsed; nothing when none came or it did not read
    std::optional<std::string> body;      // the body as it came, still enciphered; nothing from the store or a failure
    bool exchangeFailed = false;          // the report of a failed exchange (no reply at all)
  };
  using AnswerBlock = std::function<void(const Answer&)>;

  // The record {"functionCode": the operation's code, "paramList": params}
  // (null params count as {}).
  static platform::Json envelopeOf(const Operation& operation, const platform::Json& params);
  // The enciphered form of one envelope written by the standard JSON writer
  // in its indented form: {"jsonData": cipher text}. Empty when the cipher
  // is misconfigured.
  static BaseHttp::Params envelopeForm(const std::string& functionCode, const platform::Json& paramList);

  // Posts `envelope` (any record; written in the indented form, enciphered,
  // as {"jsonData"}) to the operation's address, with BaseHttp's reply cache
  // when `usingCache` is set. A cipher that is misconfigured sends nothing
  // and reports a failed exchange on a later turn.
  static void post(const Operation& operation, const platform::Json& envelope, bool usingCache, AnswerBlock done);

  // The Reply of an answer: the reply's status under the operation's rule,
  // its "data", and `exchangeFailed` for the report of a failed exchange.
  static Reply<> replyOf(const Operation& operation, const Answer& answer);

  // One operation of the catalogue on this road: envelopeOf(operation,
  // params) posted, the answer handed over as replyOf gives it.
  static void call(const Operation& operation, const platform::Json& params, bool usingCache, ReplyBlock<> done);

  // The my-prizes list with `record` as "paramList"; the Reply's data is the
  // list result (nullptr for the report of a failed exchange).
  template <class Result>
  static void GetMyPrizeListWith(const platform::Json& record, ReplyBlock<std::shared_ptr<Result>> done,
                                 bool usingCache) {
    post(operation::prizeList, envelopeOf(operation::prizeList, record), usingCache,
         [done = std::move(done)](const Answer& answer) {
           if (!done) return;
           std::shared_ptr<Result> result;
           if (!answer.exchangeFailed) result = Result::getMyPrizeListResultWithDict(answer.reply);
           done(replyOf(operation::prizeList, answer).with(std::move(result)));
         });
  }

  // Multipart POST of `fields` and one file part per FormData, in order;
  // success gets the raw reply body.
  static void postWithURL(const std::string& url, const BaseHttp::Params& fields,
                          const std::vector<FormData>& formDataArray, BaseHttp::TextSuccess success,
                          BaseHttp::Failure failure);
};

}  // namespace nuvrel
