#pragma once
// The records of the parcel lockers: a parcel as the courier and as the
// recipient sees it, a courier with the parcels put in and a rating, the free
// cells and the pick-up counts of a cabinet, and a courier's identity. Each
// field is filled from the reply key of its own name and keeps the reply's
// own value; derived fields are recomputed whenever their source is set, from
// a reply or from an archive.
#include "core/model/base_model.h"
#include "core/model/member.h"

#include <memory>
#include <string>

namespace nuvrel {

class MailCourier : public BaseModel {
 public:
  platform::Value occurringTime;
  platform::Value trackingNo;
  platform::Value labelId;
  platform::Value cabinetId;  // number
  platform::Value slaveId;    // number
  platform::Value cellId;     // number
  platform::Value overdueDays;  // number
  platform::Value courierPhone;
  platform::Value courierName;
  platform::Value recipientName;
  platform::Value recipientPhone;
  platform::Value expressCompanyName;
  platform::Value companyCode;
  platform::Value status;  // number
  platform::Value dynamicPwd;
  // Points the address takes in font 14 within the screen width less 110.
  double addrHeight = 0;

  const platform::Value& cabinetAddress() const { return cabinetAddress_; }
  void setCabinetAddress(platform::Value address);

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MailCourier"; }

 private:
  void computeAddrHeight();
  platform::Value cabinetAddress_;
};

class MailRecipient : public BaseModel {
 public:
  platform::Value occurringTime;
  platform::Value trackingNo;
  platform::Value labelId;
  platform::Value cabinetId;  // number
  platform::Value cabinetAddress;
  platform::Value slaveId;   // number
  platform::Value cellType;  // number
  platform::Value overdueDays;  // text here
  platform::Value cellId;    // number
  platform::Value expressCompanyName;
  platform::Value recipientPhone;
  platform::Value recipientName;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MailRecipient"; }
};

class CourierPutCount : public BaseModel {
 public:
  platform::Value headImage;
  platform::Value courierPhone;  // number here
  platform::Value courierName;
  platform::Value expressCompanyName;
  // The rating, 0.5 to 5.0 in half steps, from the count.
  double level = 0.5;

  const platform::Value& count() const { return count_; }
  void setCount(platform::Value count);
  // The rating of `count` parcels put in.
  static double levelForCount(int64_t count);

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CourierPutCount"; }

 private:
  platform::Value count_;  // number
};

class CabinetInfo : public BaseModel {
 public:
  platform::Value bigCellOverplus;     // number
  platform::Value middleCellOverplus;  // number
  platform::Value smallCellOverplus;   // number
  platform::Value labelId;
  platform::Value cabinetId;  // number
  platform::Value cabinetAddress;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CabinetInfo"; }
};

class CabinetHistoryCount : public BaseModel {
 public:
  platform::Value gotCount;    // number
  platform::Value totalCount;  // number
  // Set by code only, never from a reply.
  platform::Value cabinetId;
  platform::Value labelId;
  platform::Value cabinetAddress;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CabinetHistoryCount"; }
};

class CourierInfo : public BaseModel {
 public:
  platform::Value name;
  platform::Value companyName;
  platform::Value idCardNo;
  platform::Value idCardNoUrl;
  platform::Value memberId;  // number
  platform::Value memberPhone;
  platform::Value memberType;  // number
  // Set by code only.
  std::shared_ptr<Member> member;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CourierInfo"; }
};

}  // namespace nuvrel
