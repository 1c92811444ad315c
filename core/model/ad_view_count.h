#pragma once
// One row of the ad view counts.
#include <string>

namespace nuvrel {

struct AdViewCount {
  std::string id;         // the ad's id
  std::string viewCount;  // views since the last report, as decimal text
};

}  // namespace nuvrel
