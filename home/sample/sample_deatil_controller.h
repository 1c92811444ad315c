#pragma once
// PLACEHOLDER: the trial-sample detail, a titled screen that keeps the sample
// it was opened for. It stands here so the lucky-draw page's prize tiles can
// open it; the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

#include <string>

namespace nuvrel {

class SampleDeatilController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "试用详情";
  SampleDeatilController();
  void viewDidLoad() override;

  std::string sampleId;
  std::string calculateActivityId;
};

}  // namespace nuvrel
