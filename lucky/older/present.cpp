/*
 * Lists which reply key fills which field of a present, in one table that the base model reads
 * through fieldTable().
 */
#include "lucky/older/present.h"

namespace nuvrel {

const ModelFieldTable& Present::fieldTable() const {
  // Built on the first call and then shared: the entries point to members of the class, not of one
  // object. cellHeight has no entry, so a reply leaves the list's measured height alone.
  static const ModelFieldTable kTable = {
      modelField("id", &Present::id).mapped(),
      modelField("imgUrl", &Present::imgUrl).mappedFrom("prizeIconUrl"),
      modelField("address", &Present::address).mappedFrom("cabinetAddress"),
      modelField("codeStr", &Present::codeStr).mappedFrom("openPwd"),
      modelField("dateStr", &Present::dateStr).mappedFrom("ownTime"),
      modelField("isGet", &Present::isGet).mapped(),
      modelField("prizeName", &Present::prizeName).mapped(),
      modelField("prizeUrl", &Present::prizeUrl).mapped(),
      modelField("shareTitle", &Present::shareTitle).mapped(),
      modelField("shareIconUrl", &Present::shareIconUrl).mapped(),
      modelField("sharePicUrl", &Present::sharePicUrl).mapped(),
      modelField("shareUrl", &Present::shareUrl).mapped(),
      modelField("buyUrl", &Present::buyUrl).mapped(),
      modelField("questionnaireUrl", &Present::questionnaireUrl).mapped(),
      modelField("activityId", &Present::activityId).mapped(),
      modelField("clickType", &Present::clickType).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
