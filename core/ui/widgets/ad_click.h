#pragma once
// What a tap on a carousel ad does, for every screen that shows a carousel: an
// ad without a target does nothing; any other sends the click report
// (`operation::adClick`, reply not read) and at once pushes the ad's web page
// on the owner's stack, bottom bar hidden.
#include "core/model/advertisement_model.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>

namespace nuvrel {

// Which ads have no target.
enum class AdWithoutTarget {
  EmptyOrMissing,  // "clickUrl" empty, missing or null
  EmptyText,       // only "clickUrl" "": a missing or null one opens the page without an address
};

void openAdvertisement(ui::ViewController& owner, const AdvertisementModel& ad,
                       AdWithoutTarget withoutTarget = AdWithoutTarget::EmptyOrMissing);

}  // namespace nuvrel
