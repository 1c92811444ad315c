/*
 * Ties the fields of the parcel and courier records to their names in a reply. Two records also
 * keep a value derived from one of their fields: a text height from the cabinet address, and a
 * level from a count. Such a field can be written by its setter or, through the table's member
 * pointer, by the mapping, which does not pass through the setter. Both roads therefore recompute
 * the derived value, and a change to one has to be made in the other.
 */
#include "lucky/older/parcel_models.h"

#include "core/ui/helpers/theme.h"
#include "platform/store/device_profile.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_metrics.h"

#include <cmath>

namespace nuvrel {

using platform::Value;

namespace {

// Mapped under its own name: every field of these records is.
template <class T, class M>
ModelField replyField(const char* name, M T::*member) {
  return modelField(name, member).mapped();
}

}  // namespace

void MailCourier::setCabinetAddress(Value address) {
  // The address is stored first because the measuring step reads the member, not the argument.
  cabinetAddress_ = std::move(address);
  computeAddrHeight();
}

void MailCourier::computeAddrHeight() {
  // The text is measured for the screen width at this moment, for example 375 - 110 = 265 points.
  // The height is not measured again until the address is next set.
  const double width = ui::Screen::mainScreen().bounds().width() - 110;
  // A height limit of 9999 leaves the text practically free to grow, so the result is its full
  // wrapped height.
  addrHeight = ui::text::boundingSize(cabinetAddress_.text(), theme::detailFont(), {width, 9999}).height;
  // The older system rounded the measure up to whole points.
  if (Value(platform::DeviceProfile::current().systemVersion).doubleValue() == 7.0) addrHeight = std::ceil(addrHeight);
}

const ModelFieldTable& MailCourier::fieldTable() const {
  // A function-local static is built once, on first use, so the returned reference stays valid for
  // later callers.
  static const ModelFieldTable kTable = {
      replyField("occurringTime", &MailCourier::occurringTime),
      replyField("trackingNo", &MailCourier::trackingNo),
      replyField("labelId", &MailCourier::labelId),
      replyField("cabinetId", &MailCourier::cabinetId),
      replyField("cabinetAddress", &MailCourier::cabinetAddress_).whenSet([](Mappable& m) {
        // Mapping writes cabinetAddress_ directly, so without this hook addrHeight would still
        // belong to the previous address. The cast holds because this table describes MailCourier
        // objects.
        static_cast<MailCourier&>(m).computeAddrHeight();
      }),
      replyField("slaveId", &MailCourier::slaveId),
      replyField("cellId", &MailCourier::cellId),
      replyField("overdueDays", &MailCourier::overdueDays),
      replyField("courierPhone", &MailCourier::courierPhone),
      replyField("courierName", &MailCourier::courierName),
      replyField("recipientName", &MailCourier::recipientName),
      replyField("recipientPhone", &MailCourier::recipientPhone),
      replyField("expressCompanyName", &MailCourier::expressCompanyName),
      replyField("companyCode", &MailCourier::companyCode),
      replyField("status", &MailCourier::status),
      replyField("dynamicPwd", &MailCourier::dynamicPwd),
  };
  return kTable;
}

const ModelFieldTable& MailRecipient::fieldTable() const {
  // This record derives nothing from its address, so cabinetAddress has no hook here, unlike in
  // MailCourier.
  static const ModelFieldTable kTable = {
      replyField("occurringTime", &MailRecipient::occurringTime),
      replyField("trackingNo", &MailRecipient::trackingNo),
      replyField("labelId", &MailRecipient::labelId),
      replyField("cabinetId", &MailRecipient::cabinetId),
      replyField("cabinetAddress", &MailRecipient::cabinetAddress),
      replyField("slaveId", &MailRecipient::slaveId),
      replyField("cellType", &MailRecipient::cellType),
      replyField("overdueDays", &MailRecipient::overdueDays),
      replyField("cellId", &MailRecipient::cellId),
      replyField("expressCompanyName", &MailRecipient::expressCompanyName),
      replyField("recipientPhone", &MailRecipient::recipientPhone),
      replyField("recipientName", &MailRecipient::recipientName),
  };
  return kTable;
}

void CourierPutCount::setCount(Value count) {
  count_ = std::move(count);
  // Uses the stored count, since the argument has been moved from by now.
  level = levelForCount(count_.intValue());
}

double CourierPutCount::levelForCount(int64_t count) {
  // Counts below 100, zero and negative ones included, share the lowest level.
  if (count < 100) return 0.5;
  // The level stops growing at 5.0, so 500 and 5000 give the same result.
  if (count >= 500) return 5.0;
  // Each hundred is a whole step; past its first fifty, half a step more.
  const double hundreds = static_cast<double>(count / 100);
  // The integer division above has dropped the remainder, which is judged here. 150 gives 1, 151
  // gives 1.5, 200 gives 2 and 499 gives 4.5. Exactly fifty still belongs to the lower step.
  return count % 100 <= 50 ? hundreds : hundreds + 0.5;
}

const ModelFieldTable& CourierPutCount::fieldTable() const {
  static const ModelFieldTable kTable = {
      replyField("count", &CourierPutCount::count_).whenSet([](Mappable& m) {
        auto& self = static_cast<CourierPutCount&>(m);
        // Repeats what setCount does, for counts that arrive by mapping. Without it a mapped
        // record would keep its old level.
        self.level = levelForCount(self.count_.intValue());
      }),
      replyField("headImage", &CourierPutCount::headImage),
      replyField("courierPhone", &CourierPutCount::courierPhone),
      replyField("courierName", &CourierPutCount::courierName),
      replyField("expressCompanyName", &CourierPutCount::expressCompanyName),
  };
  return kTable;
}

const ModelFieldTable& CabinetInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      replyField("bigCellOverplus", &CabinetInfo::bigCellOverplus),
      replyField("middleCellOverplus", &CabinetInfo::middleCellOverplus),
      replyField("smallCellOverplus", &CabinetInfo::smallCellOverplus),
      replyField("labelId", &CabinetInfo::labelId),
      replyField("cabinetId", &CabinetInfo::cabinetId),
      replyField("cabinetAddress", &CabinetInfo::cabinetAddress),
  };
  return kTable;
}

const ModelFieldTable& CabinetHistoryCount::fieldTable() const {
  // Just the two counts are marked as mapped. The three cabinet fields are listed through plain
  // modelField without that mark, so switching them to replyField would change how they are
  // treated.
  static const ModelFieldTable kTable = {
      replyField("gotCount", &CabinetHistoryCount::gotCount),
      replyField("totalCount", &CabinetHistoryCount::totalCount),
      modelField("cabinetId", &CabinetHistoryCount::cabinetId),
      modelField("labelId", &CabinetHistoryCount::labelId),
      modelField("cabinetAddress", &CabinetHistoryCount::cabinetAddress),
  };
  return kTable;
}

const ModelFieldTable& CourierInfo::fieldTable() const {
  // The string is the name in the reply and the pointer is the member that receives it. When a
  // member is renamed, the string has to stay as the reply spells it.
  static const ModelFieldTable kTable = {
      replyField("name", &CourierInfo::name),
      replyField("companyName", &CourierInfo::companyName),
      replyField("idCardNo", &CourierInfo::idCardNo),
      replyField("idCardNoUrl", &CourierInfo::idCardNoUrl),
      replyField("memberId", &CourierInfo::memberId),
      replyField("memberPhone", &CourierInfo::memberPhone),
      replyField("memberType", &CourierInfo::memberType),
  };
  return kTable;
}

}  // namespace nuvrel
