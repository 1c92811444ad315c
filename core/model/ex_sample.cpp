/*
 * Binds the members of both models to reply keys of the same name. No entry is marked mapped, so
 * neither table yields an attribute map and a fill goes by name over the keys the reply holds.
 */
#include "core/model/ex_sample.h"

namespace nuvrel {

const ModelFieldTable& ExSample::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleId", &ExSample::exSampleId),
      modelField("exSamplePicUrl", &ExSample::exSamplePicUrl),
      modelField("exSampleName", &ExSample::exSampleName),
      modelField("exSampleTag", &ExSample::exSampleTag),
      modelField("exSampleExPrice", &ExSample::exSampleExPrice),
  };
  return kTable;
}

const ModelFieldTable& ExSampleAd::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &ExSampleAd::id),
      modelField("url", &ExSampleAd::url),
      modelField("clickUrl", &ExSampleAd::clickUrl),
  };
  return kTable;
}

}  // namespace nuvrel
