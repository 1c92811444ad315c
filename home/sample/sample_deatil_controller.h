#pragma once
// PLACEHOLDER: the trial-sample detail, a titled screen only keeping what its
// opener sets. It stands here so the activity detail can open it; the
// trial-sample detail replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

#include <string>

namespace nuvrel {

class SampleDeatilController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "样品详情";
  SampleDeatilController() { setTitle(kTitle); }

  std::string sampleId;
  std::string calculateActivityId;
};

}  // namespace nuvrel
