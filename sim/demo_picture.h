#pragma once
// Pictures the stand-in serves for its demo data: a PNG drawn from the
// picture's path (its colours follow the path, so pictures differ), in the
// proportion of the frame the client shows it in and as large as that frame
// at `scale` pixels a point (start pictures by the size in their names, ads
// by their banners, coin-mall goods by their detail, the rest square).
#include <string>

namespace sim {

class ApiServer;
struct State;

std::string demoPicturePng(const std::string& path, double scale = 2);

// The scale the stand-in draws its pictures at (the screen's; 2 unless set).
void setDemoPictureScale(ApiServer& server, double scale);
double demoPictureScale(const State& state);

}  // namespace sim
