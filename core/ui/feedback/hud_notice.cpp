/*
 * Builds loading and notice HUDs on top of the platform's ProgressHUD. NoticeHUD slips a dark
 * panel under the inherited subviews and moves it to the box on each layout. HudNotice creates a
 * new HUD per call on the given view or the last window, sets its text and mode, and shows it.
 * Notices with an icon also schedule their own hide, whereas showMessage leaves that to
 * hideHUDForView.
 */
#include "core/ui/feedback/hud_notice.h"

#include "platform/ui/controllers/application.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/controllers/window.h"

#include <cmath>

namespace nuvrel {

NoticeHUD::NoticeHUD(ui::Rect frame) : ui::ProgressHUD(frame) {
  panel_ = std::make_shared<ui::View>();
  panel_->setBackgroundColor(ui::Color::black().withAlpha(0.8));
  panel_->layer().cornerRadius = 10;
  panel_->setUserInteractionEnabled(false);
  // Index 0 is the back, so the mark and the texts draw over the panel.
  insertSubview(panel_, 0);
  // Takes the first label among the inherited subviews. If there is none, label_ stays null, which
  // the colour accessors and layoutSubviews allow for.
  for (auto& sub : subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) {
      label_ = label;
      break;
    }
  }
  // The activity mark: a white spinner in the HUD's mark view.
  for (auto& sub : subviews()) {
    if (sub->accessibilityIdentifier() == "ProgressHUD.indicator") {
      auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
      // A centre is given in the parent's own coordinates, hence half of its bounds and not its
      // centre.
      spinner->setCenter({sub->bounds().width() / 2, sub->bounds().height() / 2});
      spinner->startAnimating();
      sub->addSubview(spinner);
    }
  }
}

std::shared_ptr<NoticeHUD> NoticeHUD::addedTo(ui::View& view) {
  auto hud = std::make_shared<NoticeHUD>(view.bounds());
  hud->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view.addSubview(hud);
  return hud;
}

std::shared_ptr<NoticeHUD> NoticeHUD::showHUDAddedTo(ui::View& view, bool animated) {
  auto hud = addedTo(view);
  hud->show(animated);
  return hud;
}

ui::Color NoticeHUD::labelColor() const { return label_ ? label_->textColor() : ui::Color::white(); }

void NoticeHUD::setLabelColor(ui::Color color) {
  if (label_) label_->setTextColor(color);
}

void NoticeHUD::layoutSubviews() {
  ui::ProgressHUD::layoutSubviews();
  // Follows the base layout, so the panel gets the box as just laid out.
  panel_->setFrame(boxFrame());
  // Zero means no line limit. It is set after the base pass, so the next layout is the one that
  // wraps long text.
  if (label_) label_->setNumberOfLines(0);
}

ui::ImagePtr noticeIcon(const std::string& name) {
  if (auto image = ui::Image::named(name)) return image;
  constexpr double side = 37;
  // Leaving out the first letter matches both "success.png" and "SuccessToastImage.png".
  bool success = name.find("uccess") != std::string::npos;
  ui::ImageContext context({side, side}, false, 2);
  auto& g = context.context();
  g.setStrokeColor(ui::Color::white());
  g.setLineWidth(3);
  g.setLineCap(ui::LineCap::Round);
  // A 3 point line reaches 1.5 points outside its path, so the 2 point inset keeps the ring half a
  // point inside the image.
  g.stroke(ui::BezierPath::oval({2, 2, side - 4, side - 4}));
  ui::BezierPath mark;
  if (success) {
    mark.moveTo({10, 19});
    mark.lineTo({16, 25});
    mark.lineTo({27, 13});
  } else {
    mark.moveTo({12, 12});
    mark.lineTo({25, 25});
    // A second moveTo starts a separate stroke; a lineTo here would join the two arms of the
    // cross.
    mark.moveTo({25, 12});
    mark.lineTo({12, 25});
  }
  g.stroke(mark);
  return context.image();
}

namespace {

ui::View* orLastWindow(ui::View* view) {
  if (view) return view;
  return ui::Application::shared().lastWindow().get();
}

}  // namespace

std::shared_ptr<NoticeHUD> HudNotice::show(const std::string& text, const std::string& icon, ui::View* view) {
  ui::View* host = orLastWindow(view);
  if (!host) return nullptr;
  auto hud = NoticeHUD::showHUDAddedTo(*host, true);
  hud->labelText = text;
  auto image = std::make_shared<ui::ImageView>(noticeIcon(icon));
  image->sizeToFit();
  hud->customView = image;
  hud->mode = ui::ProgressHUDMode::CustomView;
  hud->removeFromSuperViewOnHide = true;
  hud->show(true);
  // The hide is delayed by kNoticeDuration, and with removeFromSuperViewOnHide set the HUD then
  // leaves its host without the caller keeping it.
  hud->hide(true, kNoticeDuration);
  return hud;
}

std::shared_ptr<NoticeHUD> HudNotice::showSuccess(const std::string& text, ui::View* view) {
  return show(text, "success.png", view);
}

std::shared_ptr<NoticeHUD> HudNotice::showError(const std::string& text, ui::View* view) {
  return show(text, "error.png", view);
}

std::shared_ptr<NoticeHUD> HudNotice::showSuccess(const std::string& text) { return showSuccess(text, nullptr); }
std::shared_ptr<NoticeHUD> HudNotice::showError(const std::string& text) { return showError(text, nullptr); }

std::shared_ptr<NoticeHUD> HudNotice::showMessage(const std::string& text, ui::View* view) {
  ui::View* host = orLastWindow(view);
  if (!host) return nullptr;
  auto hud = NoticeHUD::showHUDAddedTo(*host, true);
  hud->labelText = text;
  hud->removeFromSuperViewOnHide = true;
  hud->dimBackground = true;
  hud->mode = ui::ProgressHUDMode::Indeterminate;
  hud->show(true);
  return hud;
}

void HudNotice::hideHUDForView(ui::View* view) {
  // With no view and no window there is nothing to hide, and the call returns quietly.
  if (ui::View* host = orLastWindow(view)) ui::ProgressHUD::hideHUDForView(*host, true);
}

}  // namespace nuvrel
