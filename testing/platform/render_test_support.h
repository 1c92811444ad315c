#pragma once
// Pixel checks shared by the render tests.
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_client.h"
#include "platform/render/canvas.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/geometry.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::render {

inline bool closeTo(ui::Color got, ui::Color want, double tolerance = 0.03) {
  return std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
         std::fabs(got.b - want.b) <= tolerance && std::fabs(got.a - want.a) <= tolerance;
}

// Pixels in `r` (points) that differ from `background`.
inline int inkIn(const Canvas& canvas, ui::Rect r, ui::Color background) {
  int n = 0;
  const double s = canvas.scale();
  for (int y = static_cast<int>(r.y() * s); y < static_cast<int>(r.maxY() * s); ++y)
    for (int x = static_cast<int>(r.x() * s); x < static_cast<int>(r.maxX() * s); ++x)
      if (!closeTo(canvas.pixel(x, y), background, 0.1)) ++n;
  return n;
}

// Keeps a picture for a look by eye under $NUVREL_SHOTS (the folder screen
// tests write their pictures to); nothing when it is not set.
inline void keepPicture(const Canvas& canvas, const std::string& name) {
  if (const char* folder = std::getenv("NUVREL_SHOTS"); folder && *folder)
    canvas.writePng((std::filesystem::path(folder) / name).string());
}
inline void keepPicture(const std::filesystem::path& file, const std::string& name) {
  if (const char* folder = std::getenv("NUVREL_SHOTS"); folder && *folder)
    std::filesystem::copy_file(file, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// The real road for tests that fetch over loopback: the system clock, the
// libcurl client and the HTTP picture fetcher with an empty memory cache.
// leaveRealNetwork() drops the client (and its kept-alive connections) first,
// so the test's servers can stop at once after it.
inline void useRealNetwork() {
  MainLoop::main().reset(std::make_shared<SystemClock>());
  HttpClient::setShared(std::make_shared<HttpClient>(std::make_shared<CurlTransport>()));
  ui::RemoteImageLoader::shared().useDefaultFetcher();
  ui::RemoteImageLoader::shared().clearMemory();
}
inline void leaveRealNetwork() {
  HttpClient::setShared(nullptr);
  ui::RemoteImageLoader::shared().clearMemory();
  MainLoop::main().reset(std::make_shared<ManualClock>());
}

}  // namespace platform::render
