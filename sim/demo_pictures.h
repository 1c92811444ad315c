#pragma once
// Pictures for the demo data: every picture path the stand-in hands out
// ("/upload/...png") is served as a generated PNG, a soft colour picked from
// the path with a lighter box in the middle, so each item shows a picture of
// its own in the desktop app and the screenshots.
#include <string>

namespace sim {

// A 160 x 160 PNG for `path`; the same path always gives the same bytes.
std::string demoPicturePng(const std::string& path);

}  // namespace sim
