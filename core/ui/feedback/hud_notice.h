#pragma once
// Short notices over a view: the HUD the client's toasts and notices use,
// and HudNotice, the error and success notices with an icon that go after
// 0.6 seconds. "No view" always means the app's last (topmost) window.
#include "platform/ui/feedback/hud.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"

#include <memory>
#include <string>

namespace nuvrel {

// The loading HUD with its box painted: a dark rounded panel behind the
// mark and the texts, and a spinner in the activity mode.
class NoticeHUD : public ui::ProgressHUD {
 public:
  explicit NoticeHUD(ui::Rect frame = {});
  // A new HUD the size of `view`, added to it and shown.
  static std::shared_ptr<NoticeHUD> showHUDAddedTo(ui::View& view, bool animated);
  // A new HUD the size of `view`, added to it, not shown yet.
  static std::shared_ptr<NoticeHUD> addedTo(ui::View& view);

  ui::Color labelColor() const;
  void setLabelColor(ui::Color color);
  // The label showing labelText.
  std::shared_ptr<ui::Label> label() const { return label_; }
  std::shared_ptr<ui::View> panel() const { return panel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> panel_;
  std::shared_ptr<ui::Label> label_;
};

// An icon for a notice: the named resource, else a drawn stand-in (a tick
// for names with "success" or "Success", a cross otherwise), 37 x 37 points.
ui::ImagePtr noticeIcon(const std::string& name);

class HudNotice {
 public:
  static constexpr double kNoticeDuration = 0.6;

  static std::shared_ptr<NoticeHUD> showSuccess(const std::string& text);
  static std::shared_ptr<NoticeHUD> showError(const std::string& text);
  static std::shared_ptr<NoticeHUD> showSuccess(const std::string& text, ui::View* view);
  static std::shared_ptr<NoticeHUD> showError(const std::string& text, ui::View* view);
  // A notice with the icon of that file name over `view` (or the last
  // window), gone after 0.6 seconds. Nothing when there is nowhere to show it.
  static std::shared_ptr<NoticeHUD> show(const std::string& text, const std::string& icon, ui::View* view);
  // A dimmed activity HUD with the text; the caller hides it.
  static std::shared_ptr<NoticeHUD> showMessage(const std::string& text, ui::View* view);
  static std::shared_ptr<NoticeHUD> showMessage(const std::string& text) { return showMessage(text, nullptr); }
  // Hides the front HUD over `view` (or the last window), animated.
  static void hideHUDForView(ui::View* view);
  static void hideHUD() { hideHUDForView(nullptr); }
};

}  // namespace nuvrel
