#include "core/ui/form/captcha_loader.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "platform/base/value.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {
namespace {

constexpr double kDimmedAlpha = 0.4;

std::optional<std::string> textOrNothing(const platform::Value& value) {
  if (!GlobalUtils::notEmpty(value)) return std::nullopt;
  return value.text();
}

}  // namespace

CaptchaLoader::CaptchaLoader(Options options)
    : options_(options), self_(std::make_shared<CaptchaLoader*>(this)) {}

void CaptchaLoader::attach(const std::shared_ptr<ui::ImageView>& picture,
                           const std::shared_ptr<ui::Button>& refreshButton) {
  picture_ = picture;
  button_ = refreshButton;
}

bool CaptchaLoader::refresh() {
  if (options_.pause == Pause::Disable && isPaused()) return false;

  if (auto button = button_.lock()) {
    button->setAlpha(kDimmedAlpha);
    if (options_.pause == Pause::Disable) button->setEnabled(false);
  }
  pause_ = platform::after(kRefreshPause, [this] { endPause(); });

  if (options_.road == Road::DefaultParams) {
    platform::Json params = DataService::createDefaultParams();
    if (captchaId_ && GlobalUtils::notEmpty(platform::Value(*captchaId_))) params["captchaId"] = *captchaId_;
    DataService::call(operation::captchaImage, params, guarded(self_, [](CaptchaLoader* self, const Reply<>& reply) {
                        // Every reply replaces the captcha: one without a map drops both.
                        if (!reply.data.is_object()) return self->take(std::nullopt, std::nullopt);
                        self->take(textOrNothing(platform::Value::member(reply.data, "captchaId")),
                                   textOrNothing(platform::Value::member(reply.data, "imgUrl")));
                      }));
    return true;
  }

  platform::Json params = platform::Json::object();
  if (captchaId_) params["captchaId"] = *captchaId_;
  DataService::call(operation::captchaImage, params, guarded(self_, [](CaptchaLoader* self, const Reply<>& reply) {
                      if (!reply.isSuccessful() || !reply.data.is_object()) return;
                      self->take(textOrNothing(platform::Value::member(reply.data, "captchaId")),
                                 textOrNothing(platform::Value::member(reply.data, "imgUrl")));
                    }));
  return true;
}

void CaptchaLoader::take(std::optional<std::string> id, std::optional<std::string> url) {
  captchaId_ = std::move(id);
  imgUrl_ = std::move(url);
  if (auto picture = picture_.lock()) {
    if (imgUrl_) {
      ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(*imgUrl_));
    } else {
      picture->setImage(nullptr);
    }
  }
  if (onChange) onChange();
}

void CaptchaLoader::endPause() {
  if (auto button = button_.lock()) {
    button->setAlpha(1.0);
    if (options_.pause == Pause::Disable) button->setEnabled(true);
  }
}

}  // namespace nuvrel
