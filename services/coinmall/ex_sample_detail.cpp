/*
 * Binds reply names to the members of a good and of its parameter rows, through one table per
 * class that is built on first use and then shared.
 */
#include "services/coinmall/ex_sample_detail.h"

namespace nuvrel {

const ModelFieldTable& ExSampleParam::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleParamName", &ExSampleParam::exSampleParamName),
      modelField("exSampleParamValue", &ExSampleParam::exSampleParamValue),
  };
  return kTable;
}

// exSampleParamList is left out because it holds model objects and not a platform::Value;
// ExSampleParam has its own table for a row. Reading a reply through this table alone therefore
// leaves the parameter list empty.
const ModelFieldTable& ExSampleDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleId", &ExSampleDetail::exSampleId),
      modelField("exSamplePicUrl", &ExSampleDetail::exSamplePicUrl),
      modelField("exSampleName", &ExSampleDetail::exSampleName),
      modelField("exSampleExPrice", &ExSampleDetail::exSampleExPrice),
      modelField("exSamplePrice", &ExSampleDetail::exSamplePrice),
      modelField("exSampleFreight", &ExSampleDetail::exSampleFreight),
      modelField("exSampleStock", &ExSampleDetail::exSampleStock),
      modelField("exSampleMsgType", &ExSampleDetail::exSampleMsgType),
      modelField("exSampleMsgDetail", &ExSampleDetail::exSampleMsgDetail),
      modelField("exSampleExplain", &ExSampleDetail::exSampleExplain),
      modelField("exSampleUrl", &ExSampleDetail::exSampleUrl),
      modelField("status", &ExSampleDetail::status),
      modelField("exSampleType", &ExSampleDetail::exSampleType),
  };
  return kTable;
}

}  // namespace nuvrel
