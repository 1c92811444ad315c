/*
 * Gives screens their common behaviour around the platform's life cycle. Loading picks up the
 * title of the screen below; each appearance settles the custom tab bar, then opens the page view
 * and applies the bar look, and disappearance closes the page view. Toasts, the busy indicator and
 * the list of HUDs live in requests_, while the loading line and the last phone-field length are
 * kept here. Overrides should call the base version, or these steps are skipped.
 */
#include "core/ui/controllers/base_view_controller.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/tab_shell.h"
#include "platform/base/utf.h"
#include "platform/kits/kits.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/controllers/tab_bar_controller.h"

namespace nuvrel {

BaseViewController::BaseViewController() = default;

void BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (auto* nav = navigationController()) {
    auto& stack = nav->viewControllers();
    // The size check keeps the index below from wrapping around: with two screens, size - 2 is 0,
    // the one underneath. A screen of another type or without a title leaves backTitle_ as it was.
    if (stack.size() >= 2) {
      auto* below = dynamic_cast<BaseViewController*>(stack[stack.size() - 2].get());
      if (below && !below->title().empty()) backTitle_ = below->title();
    }
    auto attributes = nav->navigationBar().titleTextAttributes();
    attributes.foregroundColor = ui::Color::white();
    nav->navigationBar().setTitleTextAttributes(attributes);
  }
  edgesForExtendedLayout = ui::kRectEdgeNone;
}

bool BaseViewController::logsPageViews() const {
  auto name = pageClassName();
  return name != "ShopViewController" && name != "YouHuiViewController";
}

// With no current community the area stays empty and the name is the class name alone.
std::string BaseViewController::pageName() const {
  std::string area;
  if (auto current = GlobalUtils::getInstance().getCurrAreaGroup()) area = GlobalUtils::getStr(current->areaName);
  return area + pageClassName();
}

void BaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* tabs = tabBarController()) {
    // The shell draws its own bar; the system one never shows.
    tabs->tabBar().setHidden(true);
    if (auto* shell = tabShellOf(*this)) {
      // hidesBottomBarWhenPushed alone picks between hiding and showing; isTableViewShow_ is only
      // handed on to the hide.
      if (hidesBottomBarWhenPushed) {
        shell->hideTabView(isTableViewShow_);
      } else {
        shell->showTabView();
      }
    }
  }
  // Comes after the tab bar work, so the two screens without page views still get that, but they
  // skip loadNavView() as well as the log.
  if (!logsPageViews()) return;
  platform::kits::Kits::analytics().beginLogPageView(pageName());
  loadNavView();
}

void BaseViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (!logsPageViews()) return;
  platform::kits::Kits::analytics().endLogPageView(pageName());
}

void BaseViewController::loadNavView() { barLook().applyTo(*this); }

void BaseViewController::loadBlueNavView() {
  auto* nav = navigationController();
  if (!nav) return;
  auto attributes = nav->navigationBar().titleTextAttributes();
  attributes.foregroundColor = ui::Color::white();
  nav->navigationBar().setTitleTextAttributes(attributes);
}

void BaseViewController::setBackView(const std::string& text) {
  // The action points to a virtual method, so a tap runs the screen's own backAction() where it
  // overrides this one.
  installBackButton(*this, makeBackButton(text, kBackGrey, memberAction(this, &BaseViewController::backAction)));
}

void BaseViewController::backAction() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void BaseViewController::endEditing() {
  // Asks for the view only if it is loaded, so ending the editing never builds a screen's view.
  if (auto root = viewIfLoaded()) ui::endEditing(*root, true);
}

void BaseViewController::touchesBegan(const ui::Touches& touches, const ui::Event& event) {
  if (endsEditingOnTouch) endEditing();
  ui::ViewController::touchesBegan(touches, event);
}

// Compares the length now with the length after the last call, both in UTF-16 units. Typing a 4th
// digit after "123" (previous 3) gives "123 4"; deleting that 4 (previous 5) leaves "123 " and
// cuts it to 5 - 2 = 3 units, "123". Lengths 8 and 10 do the same for the second space. The last
// length is kept per screen, not per field.
void BaseViewController::formatPhoneField(ui::TextField& field) {
  const long previous = previousPhoneLength_;
  std::string text = field.text();
  const long current = static_cast<long>(platform::utf::utf16Length(text));
  if (previous > current && (previous == 10 || previous == 5) && !text.empty()) {
    // A digit right after a space went: the space goes with it.
    field.setText(platform::utf::utf16Substr(text, 0, static_cast<size_t>(previous - 2)));
  } else if (previous < current && (previous == 3 || previous == 8)) {
    // std::string inserts by byte, so the UTF-16 position has to be turned into a byte offset
    // first.
    size_t at = platform::utf::byteOffsetOfUtf16(text, static_cast<size_t>(previous));
    text.insert(at, " ");
    field.setText(text);
  }
  // Measured from the field again, so a space added or removed above counts; "123 4" must be
  // remembered as 5 for the next deletion to match.
  previousPhoneLength_ = static_cast<long>(platform::utf::utf16Length(field.text()));
}

// Without a navigation controller the recognizer may begin; only a stack of exactly one screen,
// with nothing to go back to, refuses.
bool BaseViewController::gestureRecognizerShouldBegin(ui::GestureRecognizer&) {
  auto* nav = navigationController();
  return !(nav && nav->viewControllers().size() == 1);
}

void BaseViewController::showHUD() { requests_.showIndicator(); }

void BaseViewController::hideHUD() { requests_.hideIndicator(); }

std::shared_ptr<NoticeHUD> BaseViewController::showHUD(const std::string& text, bool isDim) {
  auto v = view();
  auto hud = NoticeHUD::showHUDAddedTo(*v, true);
  v->bringSubviewToFront(hud.get());
  hud->dimBackground = isDim;
  hud->labelText = text;
  hud->show(true);
  // Kept in the same list as the toasts, which hudArrs() hands out.
  requests_.huds().push_back(hud);
  return hud;
}

void BaseViewController::makeToast(const std::string& text) { showToastHUD(text, true); }

std::shared_ptr<NoticeHUD> BaseViewController::showToastHUD(const std::string& text, bool) {
  return requests_.toast(text);
}

void BaseViewController::showLoading(bool show) {
  // Built at the first show and reused afterwards; hiding only takes it out of its superview.
  if (show && !loadingView_) {
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    loadingView_ = std::make_shared<ui::View>(ui::Rect{0, screen.height() / 2 - 80, screen.width(), 20});
    loadingView_->setAccessibilityIdentifier("loadingLine");
    auto label = std::make_shared<ui::Label>();
    label->setText("正在加载...");
    label->setFont(ui::Font::boldSystem(16));
    label->setTextColor(ui::Color::black());
    label->setBackgroundColor(ui::Color::clear());
    label->sizeToFit();
    ui::Size size = label->bounds().size;
    // Needs the size from sizeToFit() above. On a screen 375 wide a label of 90 starts at 142.5,
    // and a spinner of 20 then starts at 142.5 - 5 - 20 = 117.5.
    label->setFrame({(screen.width() - size.width) / 2, (20 - size.height) / 2, size.width, size.height});
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
    ui::Size spin = spinner->bounds().size;
    spinner->setFrame({label->frame().x() - 5 - spin.width, (20 - spin.height) / 2, spin.width, spin.height});
    spinner->startAnimating();
    loadingView_->addSubview(label);
    loadingView_->addSubview(spinner);
  }
  // Hiding before anything was shown ends here.
  if (!loadingView_) return;
  if (show) {
    auto v = view();
    if (loadingView_->superview() != v.get()) v->addSubview(loadingView_);
  } else {
    loadingView_->removeFromSuperview();
  }
}

bool BaseViewController::isVisible() const {
  auto v = viewIfLoaded();
  return v && v->window() != nullptr;
}

}  // namespace nuvrel
