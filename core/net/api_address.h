#pragma once
// The server API's addresses, built from the configured bases. An address
// that always goes over HTTPS takes the secure form of the API base (the
// base's host and path with the secure scheme); every other address uses the
// base exactly as configured, so an https base is never turned into http.
#include <string>
#include <string_view>

namespace nuvrel {

class ApiAddress {
 public:
  // "<base><tail>?apiVersion=5", over the secure base when `secure` is set
  // (the catalogue's operations are addressed this way).
  static std::string api(std::string_view tail, bool secure);
  // "<base>/manage/<area>?apiVersion=5".
  static std::string area(std::string_view area);
  // The same over HTTPS.
  static std::string secureArea(std::string_view area);
  // "<base>/access?apiVersion=5" (action reports).
  static std::string access();
  // "<base>/version?apiVersion=5".
  static std::string version();
};

}  // namespace nuvrel
