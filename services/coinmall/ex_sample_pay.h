#pragma once
// The postage order of a real coin-mall good: the lock's result
// (operation::exchangeLock), the request the three pay operations send, and
// the two kits' order data (exchangeAlipayPostage, exchangeWeChatPostage).
// Every reply field keeps the reply's own value under its name.
#include "core/model/base_model.h"
#include "core/model/response_status.h"

#include <string>

namespace nuvrel {

// The data part of the lock reply, with a status of its own.
class LockExSampleResult : public ResponseStatus {
 public:
  platform::Value exOrderId;
  platform::Value overTime;  // sent back unchanged with the postage order

  const ModelFieldTable& fieldTable() const override;
};

// Never filled from a reply.
struct ExSamplePayRequest {
  std::string money;  // postage in fen, decimal text
  std::string exOrderId;
  std::string overTime;
};

class ExSampleAlipayPayParam : public BaseModel {
 public:
  platform::Value payParam;  // the signed order string, handed to the kit unchanged
  platform::Value orderId;   // the key of the state query

  const ModelFieldTable& fieldTable() const override;
};

class ExSampleWebChatPayParam : public BaseModel {
 public:
  platform::Value appid;
  platform::Value partnerid;
  platform::Value noncestr;
  platform::Value prepayid;
  platform::Value timestamp;  // seconds
  platform::Value sign;
  platform::Value orderId;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
