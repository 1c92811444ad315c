// Feeds arbitrary text to the desktop app's script parser (the scripts of
// headless runs come from files anyone may hand it). It either refuses the
// text, naming the line, or gives steps that keep the parser's promises:
// plain shot names, finite and bounded numbers, the texts each step needs.
#include "app/script.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using fuzz_support::check;
using nuvrel::app::ScriptStep;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string source(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  auto steps = nuvrel::app::parseScript(source, &error);
  if (!steps) {
    check(error.starts_with("line "));
    return 0;
  }
  check(error.empty());
  int lastLine = 0;
  for (const ScriptStep& step : *steps) {
    check(step.line > lastLine);
    lastLine = step.line;
    using K = ScriptStep::Kind;
    switch (step.kind) {
      case K::Tap:
      case K::Type:
      case K::Expect:
        check(!step.text.empty());
        break;
      case K::Compose:
        check(!step.extra.empty() && !step.text.empty());
        break;
      case K::Shot:
        check(nuvrel::app::isValidShotName(step.text));
        break;
      case K::Open:
        check(!step.text.empty() && step.text.find_first_of(" \t") == std::string::npos);
        break;
      case K::TapAt:
        check(std::isfinite(step.x) && std::isfinite(step.y));
        break;
      case K::Scroll:
        check(std::isfinite(step.distance) && std::abs(step.distance) <= 100000);
        break;
      case K::Wait:
        check(std::isfinite(step.seconds) && step.seconds >= 0 && step.seconds <= 3600);
        break;
      default:
        break;
    }
  }
  // The same text reads the same way again.
  auto again = nuvrel::app::parseScript(source);
  check(again && again->size() == steps->size());
  return 0;
}
