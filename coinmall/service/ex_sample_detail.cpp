/*
 * Ties both fields to keys spelled like them, in a static table built on first use.
 */
#include "coinmall/service/ex_sample_detail.h"

namespace nuvrel {

const ModelFieldTable& ExSampleDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("exSampleId", &ExSampleDetail::exSampleId),
      modelField("exSampleName", &ExSampleDetail::exSampleName),
  };
  return kTable;
}

}  // namespace nuvrel
