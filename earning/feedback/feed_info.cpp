/*
 * Ties each server key to the field of the same name in one table, built on the first call and
 * shared by all FeedInfo objects.
 */
#include "earning/feedback/feed_info.h"

namespace nuvrel {

const ModelFieldTable& FeedInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("dataName", &FeedInfo::dataName).mapped(),
      modelField("dataScore", &FeedInfo::dataScore).mapped(),
      modelField("questionnaireId", &FeedInfo::questionnaireId).mapped(),
      modelField("questionnaireUrl", &FeedInfo::questionnaireUrl).mapped(),
      modelField("prizeIconUrl", &FeedInfo::prizeIconUrl).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
