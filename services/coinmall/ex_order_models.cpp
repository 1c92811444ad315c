/*
 * Maps the fields of real-goods orders and experience vouchers, each as a summary and a detail
 * record, to the names the reply uses. Each method returns one table shared by all objects of its
 * class, since an entry pairs a name with a pointer to a member and not with a value. The four
 * tables are independent, so a field common to several classes has to be changed in each.
 */
#include "services/coinmall/ex_order_models.h"

namespace nuvrel {

const ModelFieldTable& ExOrderSample::fieldTable() const {
  // Built on the first call and, by the language rule for local statics, only once even if threads
  // race; the returned reference stays usable after the object that was asked is gone.
  static const ModelFieldTable kTable = {
      modelField("exOrderId", &ExOrderSample::exOrderId),
      modelField("orderStatus", &ExOrderSample::orderStatus),
      modelField("exSamplePicUrl", &ExOrderSample::exSamplePicUrl),
      modelField("exSampleName", &ExOrderSample::exSampleName),
      modelField("exSampleExPrice", &ExOrderSample::exSampleExPrice),
      modelField("exSampleFreight", &ExOrderSample::exSampleFreight),
      modelField("exSampleTime", &ExOrderSample::exSampleTime),
      modelField("isComment", &ExOrderSample::isComment),
  };
  return kTable;
}

// The detail has orderNo and createTime where ExOrderSample has exOrderId and exSampleTime, so the
// two tables can't stand in for each other.
const ModelFieldTable& ExOrderSampleDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleId", &ExOrderSampleDetail::exSampleId),
      modelField("exSamplePicUrl", &ExOrderSampleDetail::exSamplePicUrl),
      modelField("exSampleName", &ExOrderSampleDetail::exSampleName),
      modelField("exSampleExPrice", &ExOrderSampleDetail::exSampleExPrice),
      modelField("exSampleFreight", &ExOrderSampleDetail::exSampleFreight),
      modelField("createTime", &ExOrderSampleDetail::createTime),
      modelField("orderNo", &ExOrderSampleDetail::orderNo),
      modelField("orderStatus", &ExOrderSampleDetail::orderStatus),
      modelField("receiverName", &ExOrderSampleDetail::receiverName),
      modelField("receiverPhone", &ExOrderSampleDetail::receiverPhone),
      modelField("receiverAddress", &ExOrderSampleDetail::receiverAddress),
      modelField("expressNo", &ExOrderSampleDetail::expressNo),
      modelField("expressCompany", &ExOrderSampleDetail::expressCompany),
      modelField("expressCode", &ExOrderSampleDetail::expressCode),
  };
  return kTable;
}

const ModelFieldTable& ExOrderVirtual::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exOrderId", &ExOrderVirtual::exOrderId),
      modelField("exSampleId", &ExOrderVirtual::exSampleId),
      modelField("exSampleName", &ExOrderVirtual::exSampleName),
      modelField("exSampleExPrice", &ExOrderVirtual::exSampleExPrice),
      modelField("ticketExpiryTime", &ExOrderVirtual::ticketExpiryTime),
      modelField("exSampleTime", &ExOrderVirtual::exSampleTime),
      modelField("ticketStatus", &ExOrderVirtual::ticketStatus),
      modelField("isComment", &ExOrderVirtual::isComment),
  };
  return kTable;
}

// No ticketStatus is read here: of the two voucher models only ExOrderVirtual carries it, so the
// detail alone gives no status to tell whether the voucher is still valid.
const ModelFieldTable& ExOrderVirtualDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleId", &ExOrderVirtualDetail::exSampleId),
      modelField("exSamplePicUrl", &ExOrderVirtualDetail::exSamplePicUrl),
      modelField("exSampleName", &ExOrderVirtualDetail::exSampleName),
      modelField("exSampleExPrice", &ExOrderVirtualDetail::exSampleExPrice),
      modelField("exSampleFreight", &ExOrderVirtualDetail::exSampleFreight),
      modelField("createTime", &ExOrderVirtualDetail::createTime),
      modelField("exSampleExplain", &ExOrderVirtualDetail::exSampleExplain),
      modelField("ticketCode", &ExOrderVirtualDetail::ticketCode),
      modelField("ticketExpiryTime", &ExOrderVirtualDetail::ticketExpiryTime),
  };
  return kTable;
}

}  // namespace nuvrel
