#pragma once
// The base of the client's screens: the standard navigation-bar look, the
// back button, a live formatter for mobile-number fields, the shared loading
// indicator with touches off, a labelled HUD, a short text toast, the
// custom tab bar of the tab shell shown or hidden as the screen appears, and
// the page views of the analytics kit.
//
// Page names and class names: a screen's class name is its C++ class name
// without namespaces (ui::Responder::className(), the dynamic type), so a
// screen keeps the design's class name as its C++ name ("LoginViewController").
// The page view of a screen is logged as "<current community name><class
// name>"; "ShopViewController" and "YouHuiViewController" log none and keep
// their own bar look. A screen whose C++ name can not be the design's name
// overrides pageClassName().
#include "core/ui/feedback/hud_notice.h"
#include "core/ui/kit/screen_requests.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/feedback/hud.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class BaseViewController : public ui::ViewController,
                           public ui::GestureRecognizerDelegate,
                           public BackActionHandler {
 public:
  static constexpr double kToastDuration = 2;

  BaseViewController();

  // ---- life cycle
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- navigation bar
  // The screen's bar look; by default BarLook::standard() (default status
  // bar, bar tint RGB(247,248,249), opaque, layout under opaque bars, title
  // text RGB(80,72,75)). A screen with a look of its own declares it here.
  virtual BarLook barLook() const { return BarLook::standard(); }
  // Applies barLook(). Each appearance calls it.
  virtual void loadNavView();
  // White title text and nothing else (until the next appearance).
  void loadBlueNavView();
  // The back button with `text` on the left of the navigation item.
  virtual void setBackView(const std::string& text);
  // Pops the top screen, animated. Screens override it where going back does more.
  void backAction() override;

  // ---- phone field: call on every edit event of a mobile-number field;
  // keeps the text as 3, 4 and 4 digits split by single spaces while the
  // member types or deletes. Text set from code is left alone.
  void formatPhoneField(ui::TextField& field);

  // ---- editing
  // Ends the editing of every field in the screen's view.
  void endEditing();
  // YES: a touch on the screen's background ends the editing first.
  bool endsEditingOnTouch = false;
  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;

  // NO when the navigation stack holds exactly one screen (for recognizers
  // whose delegate this screen is).
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

  // ---- busy and outcome feedback (through requests())
  // The indicator, the toasts and the guard of the screen's requests.
  ScreenRequests& requests() { return requests_; }
  // Touches off on the screen's view and the shared indicator on it.
  void showHUD();
  // Touches back on and the shared indicator stopped (wherever it is).
  void hideHUD();
  // A labelled activity HUD over the screen's view, dimmed with `isDim`.
  // The screen never hides it; the caller may.
  std::shared_ptr<NoticeHUD> showHUD(const std::string& text, bool isDim);
  // The text as a toast for 2 seconds, 100 points above the view's bottom.
  void makeToast(const std::string& text);
  // The toast (`state` has no effect).
  std::shared_ptr<NoticeHUD> showToastHUD(const std::string& text, bool state);
  // YES shows the one-line "正在加载..." view, NO removes it.
  void showLoading(bool show);
  // The screen's view is loaded and stands in a window.
  bool isVisible() const;

  // ---- properties
  const std::string& backTitle() const { return backTitle_; }
  void setBackTitle(std::string title) { backTitle_ = std::move(title); }
  bool isTableViewShow() const { return isTableViewShow_; }
  void setIsTableViewShow(bool atOnce) { isTableViewShow_ = atOnce; }
  // Every HUD and toast the screen showed, kept while it lives.
  std::vector<std::shared_ptr<ui::ProgressHUD>>& hudArrs() { return requests_.huds(); }
  // The loading line (nullptr before the first showLoading(true)).
  std::shared_ptr<ui::View> loadingView() const { return loadingView_; }

  // The class name the page views use (see the header note).
  virtual std::string pageClassName() const { return className(); }
  // "<current community name><class name>" with the current community now.
  std::string pageName() const;

 private:
  bool logsPageViews() const;

  std::string backTitle_;
  bool isTableViewShow_ = false;
  ScreenRequests requests_{*this};
  std::shared_ptr<ui::View> loadingView_;
  long previousPhoneLength_ = 0;
};

}  // namespace nuvrel
