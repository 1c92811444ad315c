/*
 * Supplies the field tables of the postage flow: the lock's result first, then the order data for
 * each payment kit.
 */
#include "services/coinmall/ex_sample_pay.h"

namespace nuvrel {

const ModelFieldTable& LockExSampleResult::fieldTable() const {
  // The base table comes first so that the status fields it lists are kept; this override replaces
  // the base method, and a table of just these two entries would lose them. The temporary
  // ResponseStatus is there only because fieldTable() needs an object.
  static const ModelFieldTable kTable =
      extendFieldTable(ResponseStatus().fieldTable(), {modelField("exOrderId", &LockExSampleResult::exOrderId),
                                                       modelField("overTime", &LockExSampleResult::overTime)});
  return kTable;
}

const ModelFieldTable& ExSampleAlipayPayParam::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("payParam", &ExSampleAlipayPayParam::payParam),
      modelField("orderId", &ExSampleAlipayPayParam::orderId),
  };
  return kTable;
}

const ModelFieldTable& ExSampleWebChatPayParam::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("appid", &ExSampleWebChatPayParam::appid),
      modelField("partnerid", &ExSampleWebChatPayParam::partnerid),
      modelField("noncestr", &ExSampleWebChatPayParam::noncestr),
      modelField("prepayid", &ExSampleWebChatPayParam::prepayid),
      modelField("timestamp", &ExSampleWebChatPayParam::timestamp),
      modelField("sign", &ExSampleWebChatPayParam::sign),
      modelField("orderId", &ExSampleWebChatPayParam::orderId),
  };
  return kTable;
}

}  // namespace nuvrel
