#pragma once
// The image captcha of a form: asks for a picture (message area),
// holds the id of the picture on show (sent back with the next request and
// with the form), shows the picture through the remote-image loader, and
// pauses the refresh button ("换一张") for 1.5 seconds after each request.
//
// How to use (a member of the screen; replies that come after it is gone do
// nothing):
//   CaptchaLoader captcha_{{CaptchaLoader::Road::Plain, CaptchaLoader::Pause::Disable}};
//   captcha_.attach(imgCodeView, refreshImgCodeBtn);   // in viewDidLoad / initView
//   captcha_.refresh();                                // at load and as the button's action
//   captcha_.captchaId()                               // the held id, nothing before the first picture
// Roads:
//   Plain: a bare request with only "captchaId" (when one is held); a reply
//     with "status" 1 replaces the id and the picture, anything else (a
//     refusal, a lost reply) leaves both as they were.
//   DefaultParams: the session's default parameters plus "captchaId" (when a
//     non-empty one is held); every reply replaces the id and the picture, so
//     a reply without a captcha drops the id and clears the picture.
// Pauses (for 1.5 s after each request):
//   Disable: the button at alpha 0.4 and disabled, and refresh() sends
//     nothing: at most one request per 1.5 seconds.
//   DimOnly: the button only at alpha 0.4; it still takes taps and each
//     refresh() sends.
// onChange runs after a reply changed the id and the picture.
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class CaptchaLoader {
 public:
  static constexpr double kRefreshPause = 1.5;

  enum class Road { Plain, DefaultParams };
  enum class Pause { Disable, DimOnly };
  struct Options {
    Road road = Road::Plain;
    Pause pause = Pause::Disable;
  };

  CaptchaLoader() : CaptchaLoader(Options{}) {}
  explicit CaptchaLoader(Options options);
  CaptchaLoader(const CaptchaLoader&) = delete;
  CaptchaLoader& operator=(const CaptchaLoader&) = delete;

  // The picture view and the refresh button (both held weakly; either may be null).
  void attach(const std::shared_ptr<ui::ImageView>& picture, const std::shared_ptr<ui::Button>& refreshButton);

  // Asks for a new picture and pauses the button. False when a Disable pause
  // is running and nothing was sent.
  bool refresh();

  const std::optional<std::string>& captchaId() const { return captchaId_; }
  // The picture's address as the server gave it (before the API base is put in front).
  const std::optional<std::string>& imgUrl() const { return imgUrl_; }
  bool isPaused() const { return pause_.active(); }

  std::function<void()> onChange;

 private:
  void take(std::optional<std::string> id, std::optional<std::string> url);
  void endPause();

  Options options_;
  std::weak_ptr<ui::ImageView> picture_;
  std::weak_ptr<ui::Button> button_;
  std::optional<std::string> captchaId_;
  std::optional<std::string> imgUrl_;
  platform::TimerHandle pause_;
  // Replies check it: a reply that comes after the loader is gone does nothing.
  std::shared_ptr<CaptchaLoader*> self_;
};

}  // namespace nuvrel
