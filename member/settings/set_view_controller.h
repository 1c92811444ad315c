#pragma once
// A settings screen with no content of its own: the base screen's bar and
// back button only.
#include "core/ui/controllers/base_view_controller.h"

namespace nuvrel {

class SetViewController : public BaseViewController {};

}  // namespace nuvrel
