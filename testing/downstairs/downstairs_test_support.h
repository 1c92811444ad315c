#pragma once
// Helpers of the downstairs screen tests (test programs only).
#include "platform/testing/harness.h"
#include "platform/ui/text/label.h"
#include "sim/demo_picture.h"

#include <string>
#include <vector>

namespace nuvrel::testing {

// The font sizes of a label's attributed runs, in order.
inline std::vector<double> runSizes(const ui::Label& label) {
  std::vector<double> sizes;
  for (const auto& run : label.attributedText().runs()) sizes.push_back(run.attributes.font ? run.attributes.font->size : 0);
  return sizes;
}

// Answers every picture asked for so far with the stand-in's picture of its path.
inline void deliverDemoPictures(ui::Harness& harness) {
  for (const std::string& url : harness.imageFetcher().requested()) {
    size_t path = url.find("/upload/");
    if (path != std::string::npos) harness.imageFetcher().deliver(url, sim::demoPicturePng(url.substr(path)));
  }
  harness.runPending();
}

}  // namespace nuvrel::testing
