#pragma once
// The demo style package: the five tab icons (quiet and lit) and the
// lucky-draw entrance, festive red and gold, at 2x and 3x in their folders
// of a zip. The drawing takes a while, so the stand-in does not draw it: the
// build does (tools/style_package_painter.cpp) and the stand-in serves those
// bytes.
#include <string>

namespace sim {

std::string drawDemoStylePackage();

}  // namespace sim
