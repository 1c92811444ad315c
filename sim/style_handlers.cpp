#include "sim/handlers.h"

#include "platform/base/value.h"

#include <string>

namespace sim {

using platform::Json;

namespace {

constexpr const char* kDemoStyleVersion = "2026.12";
constexpr const char* kDemoStylePath = "/download/style/Style-2026.12.zip";

// The package as tools/style_package_painter drew it at build time.
const std::string& demoStylePackage() {
  static const unsigned char bytes[] = {
#include "demo_style_package.inc"
  };
  static const std::string package(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return package;
}

}  // namespace

void installStyleHandlers(ApiServer& server) {
  // The package on offer: valid from 2025-12-01 to 2027-01-01 (UTC).
  server.withState([](State& state) {
    state.data["style"] = {{"newVersion", kDemoStyleVersion},
                           {"startTime", "1764547200000"},
                           {"endTime", "1798761600000"},
                           {"downloadUrl", kDemoStylePath}};
  });
  // The client sends the version it holds; the same version needs nothing.
  server.route(nuvrel::operation::styleVersion, [](const Call& call, State& state) {
    const Json& style = state.data["style"];
    if (!style.is_object()) return Answer::ok(Json{{"isNeedDownload", "0"}});
    Json data = style;
    bool current = call.param("version") == platform::Value::member(style, "newVersion").text();
    data["isNeedDownload"] = current ? "0" : "1";
    return Answer::ok(data);
  });
  server.routeAll(kDemoStylePath, [](const Call&, State&) {
    return Answer::drawn([] { return demoStylePackage(); }, "application/zip");
  });
}

}  // namespace sim
