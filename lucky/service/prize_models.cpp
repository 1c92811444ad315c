/*
 * Ties reply keys to the fields of the prize models, one table per class, so that the shared
 * mapping can fill an object without knowing its type. The mapping asks an object for its table
 * through the virtual fieldTable() and writes through the member pointers found there. The share
 * model also completes its links on reading, leaving what the mapping stored as it was.
 */
#include "lucky/service/prize_models.h"

#include "core/session/global_utils.h"

namespace nuvrel {

// The base is added to a copy on each read, so reading twice cannot prefix the link twice.
std::string MyPrizeShare::shareUrl() const { return GlobalUtils::addBaseUrl(shareUrl_); }
std::string MyPrizeShare::shareIconUrl() const { return GlobalUtils::addBaseUrl(shareIconUrl_); }
std::string MyPrizeShare::sharePicUrl() const { return GlobalUtils::addBaseUrl(sharePicUrl_); }

// The link keys point at the private fields, because the plain names belong to the reader methods.
// The mapping thus stores the raw text without going through the setters.
const ModelFieldTable& MyPrizeShare::fieldTable() const {
  // Built on the first call and shared by all instances afterwards. That works because it holds
  // member pointers, not values of one object.
  static const ModelFieldTable kTable = {
      modelField("shareTitle", &MyPrizeShare::shareTitle, Archived::No),
      modelField("shareSummary", &MyPrizeShare::shareSummary, Archived::No),
      modelField("shareUrl", &MyPrizeShare::shareUrl_, Archived::No),
      modelField("shareIconUrl", &MyPrizeShare::shareIconUrl_, Archived::No),
      modelField("sharePicUrl", &MyPrizeShare::sharePicUrl_, Archived::No),
  };
  return kTable;
}

const ModelFieldTable& MyPrizeQuestionnaire::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("questionnaireId", &MyPrizeQuestionnaire::questionnaireId, Archived::No),
      modelField("questionnaireIdUrl", &MyPrizeQuestionnaire::questionnaireIdUrl, Archived::No),
  };
  return kTable;
}

const ModelFieldTable& Prize::fieldTable() const {
  // A new reply field needs an entry here as well as a member, or it keeps its default. "share"
  // and "questionnaire" are models of their own, filled through their own tables, and stay null
  // when the reply lacks them.
  static const ModelFieldTable kTable = {
      modelField("prizeId", &Prize::prizeId, Archived::No),
      modelField("status", &Prize::status, Archived::No),
      modelField("prizeName", &Prize::prizeName, Archived::No),
      modelField("prizeIconUrl", &Prize::prizeIconUrl, Archived::No),
      modelField("ownTime", &Prize::ownTime, Archived::No),
      modelField("endTime", &Prize::endTime, Archived::No),
      modelField("address", &Prize::address, Archived::No),
      modelField("ownName", &Prize::ownName, Archived::No),
      modelField("openPwd", &Prize::openPwd, Archived::No),
      modelField("expressInfo", &Prize::expressInfo, Archived::No),
      modelField("isWrite", &Prize::isWrite, Archived::No),
      modelField("luckyDrawId", &Prize::luckyDrawId, Archived::No),
      modelField("sampleId", &Prize::sampleId, Archived::No),
      modelField("share", &Prize::share, Archived::No),
      modelField("questionnaire", &Prize::questionnaire, Archived::No),
  };
  return kTable;
}

const ModelFieldTable& PrizeDetail::fieldTable() const {
  // "address", "shopName", "expressCompany" and "expressId" are also the names that
  // prizeStateTexts gives for filling its logistics lines, so the spellings have to stay in step.
  static const ModelFieldTable kTable = {
      modelField("prizeId", &PrizeDetail::prizeId, Archived::No),
      modelField("sampleId", &PrizeDetail::sampleId, Archived::No),
      modelField("luckyDrawId", &PrizeDetail::luckyDrawId, Archived::No),
      modelField("status", &PrizeDetail::status, Archived::No),
      modelField("prizeName", &PrizeDetail::prizeName, Archived::No),
      modelField("prizeIconUrl", &PrizeDetail::prizeIconUrl, Archived::No),
      modelField("price", &PrizeDetail::price, Archived::No),
      modelField("ownTime", &PrizeDetail::ownTime, Archived::No),
      modelField("endTime", &PrizeDetail::endTime, Archived::No),
      modelField("ownName", &PrizeDetail::ownName, Archived::No),
      modelField("telephone", &PrizeDetail::telephone, Archived::No),
      modelField("address", &PrizeDetail::address, Archived::No),
      modelField("openPwd", &PrizeDetail::openPwd, Archived::No),
      modelField("shopName", &PrizeDetail::shopName, Archived::No),
      modelField("expressCompany", &PrizeDetail::expressCompany, Archived::No),
      modelField("expressId", &PrizeDetail::expressId, Archived::No),
      modelField("express100Code", &PrizeDetail::express100Code, Archived::No),
  };
  return kTable;
}

}  // namespace nuvrel
