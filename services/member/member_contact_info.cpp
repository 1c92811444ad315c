/*
 * Ties the three contact keys to the fields of the same names for mapping a reply into
 * MemberContactInfo.
 */
#include "services/member/member_contact_info.h"

namespace nuvrel {

const ModelFieldTable& MemberContactInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("contactName", &MemberContactInfo::contactName),
      modelField("contactPhone", &MemberContactInfo::contactPhone),
      modelField("contactAddress", &MemberContactInfo::contactAddress),
  };
  return kTable;
}

}  // namespace nuvrel
