#pragma once
// Pictures the stand-in serves for its demo data: a PNG drawn from the
// picture's path (its colours follow the path, so pictures differ), wide for
// ads and start pictures, square for everything else.
#include <string>

namespace sim {

std::string demoPicturePng(const std::string& path);

}  // namespace sim
