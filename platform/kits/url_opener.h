#pragma once
// Opens URLs outside the app: "tel:" numbers, the store page.
#include <string>
#include <string_view>

namespace platform::kits {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  virtual bool canOpenURL(const std::string& url) const = 0;
  // True when something took the URL.
  virtual bool openURL(const std::string& url) = 0;
};

// "tel:" and the number reduced to digits, "+", "-" and ",", so no other
// character of a listed number reaches the dialler.
std::string telUrl(std::string_view number);

}  // namespace platform::kits
