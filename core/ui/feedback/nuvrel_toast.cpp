/*
 * Shows notices that dismiss themselves: each call configures a HUD on the given view, shows it
 * and schedules its hiding. Success and failure share one helper and differ only in icon and label
 * colour, while the plain text form sets up its own HUD with lighter type and a vertical offset.
 */
#include "core/ui/feedback/nuvrel_toast.h"

#include "platform/ui/images/image_view.h"

namespace nuvrel {
namespace {

std::shared_ptr<NoticeHUD> showToast(const std::string& text, ui::View& view, const char* icon, ui::Color color) {
  auto hud = NoticeHUD::addedTo(view);
  auto image = std::make_shared<ui::ImageView>(noticeIcon(icon));
  image->sizeToFit();
  hud->customView = image;
  hud->mode = ui::ProgressHUDMode::CustomView;
  hud->labelText = text;
  hud->labelFont = ui::Font::boldSystem(17);
  hud->setLabelColor(color);
  // Without this the hidden HUD would stay among the view's subviews.
  hud->removeFromSuperViewOnHide = true;
  hud->show(true);
  // Hiding is requested right away with a 2 second delay, so no caller has to dismiss the notice.
  hud->hide(true, NuvrelToast::kDuration);
  return hud;
}

}  // namespace

std::shared_ptr<NoticeHUD> NuvrelToast::showSuccessfulMessage(const std::string& text, ui::View& superView) {
  return showToast(text, superView, "SuccessToastImage.png", ui::Color::fractions(1.0, 0.57, 0.17));
}

std::shared_ptr<NoticeHUD> NuvrelToast::showFailedMessage(const std::string& text, ui::View& superView) {
  return showToast(text, superView, "ErrorToastImage.png", ui::Color::white());
}

std::shared_ptr<NoticeHUD> NuvrelToast::showText(const std::string& text, ui::View& view, double yOffset) {
  auto hud = NoticeHUD::addedTo(view);
  hud->labelText = text;
  hud->labelFont = ui::Font::system(14);
  hud->mode = ui::ProgressHUDMode::Text;
  hud->yOffset = yOffset;
  hud->removeFromSuperViewOnHide = true;
  hud->show(true);
  hud->hide(true, kDuration);
  return hud;
}

}  // namespace nuvrel
