#include "core/net/api_address.h"

#include "platform/store/config.h"

namespace nuvrel {
namespace {

constexpr std::string_view kApiVersion = "?apiVersion=5";

std::string areaOf(std::string base, std::string_view area) {
  base += "/manage/";
  base += area;
  base += kApiVersion;
  return base;
}

}  // namespace

std::string ApiAddress::area(std::string_view area) { return areaOf(platform::Config::current().apiBase, area); }

std::string ApiAddress::secureArea(std::string_view area) {
  return areaOf(platform::Config::current().secureApiBase(), area);
}

std::string ApiAddress::access() { return platform::Config::current().apiBase + "/access" + std::string(kApiVersion); }

std::string ApiAddress::version() {
  return platform::Config::current().apiBase + "/version" + std::string(kApiVersion);
}

std::string ApiAddress::push(std::string_view operation) {
  return platform::Config::current().pushBase + "/" + std::string(operation);
}

}  // namespace nuvrel
