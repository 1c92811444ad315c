#pragma once
// For screen pictures in tests: answers the captcha fetches the harness
// recorded with a drawn picture of the demo captcha text.
#include "platform/render/renderer.h"
#include "platform/store/app_folders.h"
#include "platform/testing/harness.h"
#include "platform/ui/text/label.h"
#include "sim/handlers.h"

namespace nuvrel::testing {

inline void deliverCaptchaPictures(ui::Harness& h) {
  ui::Label picture(ui::Rect{0, 0, 80, 30});
  picture.setBackgroundColor(ui::Color::rgb(230, 236, 250));
  picture.setText(sim::kDemoCaptchaText);
  picture.setFont(ui::Font::boldSystem(20));
  picture.setTextColor(ui::Color::rgb(60, 90, 170));
  picture.setTextAlignment(ui::TextAlignment::Center);
  const auto path = h.home() / "captcha.png";
  if (!platform::render::writePng(picture, path.string(), 2)) return;
  auto bytes = platform::readFile(path);
  if (!bytes) return;
  for (const std::string& url : h.imageFetcher().requested()) h.imageFetcher().deliver(url, *bytes);
  h.runPending();
}

}  // namespace nuvrel::testing
