#pragma once
// What a tap on a carousel ad does, for every screen that shows a carousel: an
// ad without a target ("clickUrl" empty, missing or null) does nothing; any
// other sends the click report (`operation::adClick`, reply not read) and at
// once pushes the ad's web page on the owner's stack, bottom bar hidden.
#include "core/model/advertisement_model.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>

namespace nuvrel {

void openAdvertisement(ui::ViewController& owner, const AdvertisementModel& ad);

}  // namespace nuvrel
