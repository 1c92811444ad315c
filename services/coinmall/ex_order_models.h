#pragma once
// The member's exchange orders: real goods (operation::exchangeOrders,
// exchangeOrderDetail) and experience vouchers (exchangeVouchers,
// exchangeVoucherDetail). Every field keeps the reply's own value under its
// name.
#include "core/model/base_model.h"

namespace nuvrel {

class ExOrderSample : public BaseModel {
 public:
  platform::Value exOrderId;
  platform::Value orderStatus;  // "1" paid, "2" shipped, "3" received
  platform::Value exSamplePicUrl;
  platform::Value exSampleName;
  platform::Value exSampleExPrice;
  platform::Value exSampleFreight;  // yuan
  platform::Value exSampleTime;
  platform::Value isComment;  // "1" evaluated

  const ModelFieldTable& fieldTable() const override;
};

class ExOrderSampleDetail : public BaseModel {
 public:
  platform::Value exSampleId;
  platform::Value exSamplePicUrl;
  platform::Value exSampleName;
  platform::Value exSampleExPrice;
  platform::Value exSampleFreight;
  platform::Value createTime;
  platform::Value orderNo;
  platform::Value orderStatus;
  platform::Value receiverName;
  platform::Value receiverPhone;
  platform::Value receiverAddress;
  platform::Value expressNo;       // empty before shipment
  platform::Value expressCompany;  // empty before shipment
  platform::Value expressCode;

  const ModelFieldTable& fieldTable() const override;
};

class ExOrderVirtual : public BaseModel {
 public:
  platform::Value exOrderId;
  platform::Value exSampleId;
  platform::Value exSampleName;
  platform::Value exSampleExPrice;
  platform::Value ticketExpiryTime;
  platform::Value exSampleTime;
  platform::Value ticketStatus;  // "1" no longer valid
  platform::Value isComment;     // "1" evaluated

  const ModelFieldTable& fieldTable() const override;
};

class ExOrderVirtualDetail : public BaseModel {
 public:
  platform::Value exSampleId;
  platform::Value exSamplePicUrl;
  platform::Value exSampleName;
  platform::Value exSampleExPrice;
  platform::Value exSampleFreight;
  platform::Value createTime;
  platform::Value exSampleExplain;
  platform::Value ticketCode;
  platform::Value ticketExpiryTime;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
