#include "home/sample/sample_deatil_controller.h"

namespace nuvrel {

SampleDeatilController::SampleDeatilController() { setTitle(kTitle); }

void SampleDeatilController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setBackView("返回");
}

}  // namespace nuvrel
