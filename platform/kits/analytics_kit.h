#pragma once
// Usage-analytics kit: started once with the application key, then told the
// start and end of every page view under a page name.
#include <string>

namespace platform::kits {

class AnalyticsKit {
 public:
  virtual ~AnalyticsKit() = default;

  virtual void start(const std::string& appKey, int reportPolicy, const std::string& channelId) = 0;
  virtual void beginLogPageView(const std::string& pageName) = 0;
  virtual void endLogPageView(const std::string& pageName) = 0;
};

}  // namespace platform::kits
