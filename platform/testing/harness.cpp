/*
 * Prepares the toolkit's process-wide state for one screen test, drives and reads the screens, and
 * winds the state down again. Finders lay out the key window and then search its tree; actions
 * send touches or edits and end in runPending(), which runs the main loop and lays out, so the
 * next look sees their effect. The loop, application, notification center and image loader are
 * shared, so a second Harness made while one is alive would reset them under the first.
 */
#include "platform/testing/harness.h"

#include "platform/base/main_loop.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/render/renderer.h"
#include "platform/ui/feedback/grid_menu.h"
#include "platform/ui/images/image_picker.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/images/snapshot.h"
#include "platform/testing/look_check.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/views/view_query.h"
#include "platform/ui/web/web_view.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace ui {

namespace {

// Values within 1e-9 of a whole number print without decimals, the rest with six significant
// digits: 20.0 gives "20", 1234.5678 gives "1234.57". This keeps rounding noise out of dumps.
std::string number(double v) {
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

void dumpInto(const View& v, int depth, std::ostringstream& out) {
  // Returning here drops the whole subtree, so a visible child of a hidden view is not listed
  // either.
  if (v.isHidden() || v.alpha() < 0.01) return;
  Rect f = v.frame();
  out << std::string(depth * 2, ' ') << v.className() << " (" << number(f.x()) << ", " << number(f.y()) << ", "
      << number(f.width()) << ", " << number(f.height()) << ")";
  if (auto t = v.textContent(); !t.empty()) out << " \"" << t << "\"";
  if (v.tag() != 0) out << " #" << v.tag();
  if (!v.accessibilityIdentifier().empty()) out << " id=" << v.accessibilityIdentifier();
  out << "\n";
  for (auto& s : v.subviews()) dumpInto(*s, depth + 1, out);
}

}  // namespace

Harness::Harness(platform::DeviceProfile profile) : profile_(std::move(profile)) {
  // The home and the profile are in place before the settings are reloaded below.
  home_ = std::make_unique<platform::TempHome>();
  scopedProfile_ = std::make_unique<platform::ScopedDeviceProfile>(profile_);
  clock_ = std::make_shared<platform::ManualClock>();
  // The loop and clock() share this one object, so both see the same time.
  platform::MainLoop::main().reset(clock_);
  platform::SettingsStore::reloadStandard();
  auto& center = platform::NotificationCenter::defaultCenter();
  center.reset();
  center.setRecording(true);
  Application::reset();
  MenuSheetView::shared()->forget();
  ImagePickerController::resetDevice();
  imageFetcher_ = std::make_shared<RecordingImageFetcher>();
  RemoteImageLoader::shared().setFetcher(imageFetcher_);
  // An image left in memory by an earlier test could be served without the recording fetcher being
  // asked.
  RemoteImageLoader::shared().clearMemory();
  WebView::setFetchesPages(false);
  // Snapshots and encoded images get real pixels, painted under the temporary home.
  platform::render::installToolkitHooks();
  // Names an earlier test missed are not this test's.
  Image::takeMissedNames();
}

Harness::~Harness() {
  // Screens go first (their destructors may post or cancel timers), then the
  // loop's leftovers, then the home and the profile.
  IndexedAlert::forgetAll();
  MenuSheetView::shared()->forget();
  Application::reset();
  platform::render::removeToolkitHooks();
  ImagePickerController::resetDevice();
  RemoteImageLoader::shared().useDefaultFetcher();
  RemoteImageLoader::shared().clearMemory();
  WebView::setFetchesPages(false);
  // Set only when the test called transport(). The shared client is replaced before the harness
  // lets go of its transport.
  if (transport_) {
    platform::HttpClient::setShared(nullptr);
    transport_.reset();
  }
  // The first responder is global, so a field the test still holds could otherwise stay in charge
  // during the next test.
  if (auto* first = Responder::firstResponder()) first->resignFirstResponder();
  // Leftover work goes before the attached helpers, which it might still use.
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  attached_.clear();
  auto& center = platform::NotificationCenter::defaultCenter();
  center.reset();
  center.setRecording(false);
  // Released by hand because members are destroyed only after this body ends, too late for the
  // settings reload below.
  scopedProfile_.reset();
  home_.reset();
  platform::SettingsStore::reloadStandard();
}

// Lays out but does not itself run the loop, unlike launch(): work queued while the screen appears
// waits for runPending() or advance().
std::shared_ptr<Window> Harness::show(std::shared_ptr<ViewController> controller) {
  auto window = std::make_shared<Window>();
  window->setRootViewController(std::move(controller));
  window->makeKeyAndVisible();
  window->layoutIfNeeded();
  return window;
}

bool Harness::launch(std::shared_ptr<ApplicationDelegate> delegate, const platform::Json& options) {
  // The delegate has to be in place before the launch, so that it is the one asked.
  app().setDelegate(std::move(delegate));
  bool answer = app().launch(options);
  runPending();
  return answer;
}

platform::FakeTransport& Harness::transport() {
  // Call this before the code under test sends anything; until then the shared client has not been
  // switched to the fake.
  if (!transport_) transport_ = platform::FakeTransport::installShared();
  return *transport_;
}

// The hit view is held by shared pointer, so it stays valid even when the loop's work removes it
// from the screen.
std::shared_ptr<View> Harness::drag(View& view, double dx, double dy, const testing::DragOptions& options) {
  auto hit = testing::drag(view, dx, dy, options);
  runPending();
  return hit;
}

void Harness::pull(ScrollView& scrollView, double distance) {
  testing::pull(scrollView, distance);
  runPending();
}

void Harness::settle(ScrollView& scrollView) {
  testing::settle(scrollView);
  runPending();
}

int Harness::typeText(TextInput& input, const std::string& text) {
  int accepted = testing::typeText(input, text);
  runPending();
  return accepted;
}

bool Harness::paste(TextInput& input, const std::string& text) {
  bool ok = testing::paste(input, text);
  runPending();
  return ok;
}

bool Harness::compose(TextInput& input, const std::string& pinyin, const std::string& result,
                      const std::string& language) {
  bool ok = testing::compose(input, pinyin, result, language);
  runPending();
  return ok;
}

bool Harness::snapshot(const std::string& path, double scale) const {
  // Layout comes first so that the look check and the picture both see current frames. Findings do
  // not change the result, which only tells whether the PNG was written.
  if (auto w = window()) w->layoutIfNeeded();
  // Every picture a test takes is looked over too; what the check finds is
  // printed with the picture's name and kept for the test to read.
  lookFindings_ = checkScreenLook();
  const std::string name = std::filesystem::path(path).filename().string();
  for (const LookFinding& finding : lookFindings_)
    std::fprintf(stderr, "look check of %s: %s\n", name.c_str(), describe(finding).c_str());
  return platform::render::writeScreenPng(path, scale);
}

std::shared_ptr<Window> Harness::window() const { return Application::shared().keyWindow(); }

void Harness::advance(double seconds) {
  auto& loop = platform::MainLoop::main();
  // Work already queued runs before time moves, so a timer it starts counts from the old time: if
  // it starts one of 0.3 s, advance(0.3) reaches it.
  loop.runPending();
  loop.advance(seconds);
  loop.runPending();
  if (auto w = window()) w->layoutIfNeeded();
}

void Harness::runPending() {
  platform::MainLoop::main().runPending();
  // Work that this layout queues waits for the next run of the loop.
  if (auto w = window()) w->layoutIfNeeded();
}

bool Harness::waitUntil(const std::function<bool()>& done, double timeout) {
  constexpr double kStep = 0.05;
  // The 1e-9 keeps rounding in the summed steps from costing the last turn. With a timeout of 0.1
  // the turns are at 0, 0.05 and 0.1, and one more check follows after the loop. A timeout of 0
  // still checks.
  for (double waited = 0; waited <= timeout + 1e-9; waited += kStep) {
    runPending();
    if (done()) return true;
    advance(kStep);
  }
  return done();
}

// ---- finding

std::vector<std::shared_ptr<View>> Harness::findAll(const std::function<bool(const View&)>& match,
                                                    bool includeHidden) const {
  auto w = window();
  if (!w) return {};
  w->layoutIfNeeded();
  return findViews(w->shared(), match, includeHidden);
}

std::shared_ptr<View> Harness::findText(const std::string& text, bool includeHidden) const {
  auto all = findAllText(text, includeHidden);
  return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<View>> Harness::findAllText(const std::string& text, bool includeHidden) const {
  auto w = window();
  if (!w) return {};
  w->layoutIfNeeded();
  // The whole text must be equal: "Save" does not find "Save as".
  return findViewsShowing(w->shared(), [&](const View& v) { return v.textContent() == text; }, includeHidden);
}

std::shared_ptr<View> Harness::findIdentifier(const std::string& identifier, bool includeHidden) const {
  auto all = findAll([&](const View& v) { return v.accessibilityIdentifier() == identifier; }, includeHidden);
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<View> Harness::findTag(int tag, bool includeHidden) const {
  auto all = findAll([&](const View& v) { return v.tag() == tag; }, includeHidden);
  return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<View>> Harness::findClass(const std::string& className, bool includeHidden) const {
  return findAll([&](const View& v) { return v.className() == className; }, includeHidden);
}

// The ui:: prefix picks the free function; without it the method would call itself.
bool Harness::isShown(const View& view) { return ui::isShown(view); }

// ---- acting

std::shared_ptr<View> Harness::tapAt(Point windowPoint) {
  auto w = window();
  if (!w) return nullptr;
  std::shared_ptr<View> hit;
  {
    // The inner block destroys the touch before the loop runs, so queued work finds no touch in
    // progress.
    TouchSequence touch(w->shared(), windowPoint);
    hit = touch.hitView();
    if (touch.isActive()) touch.end();
  }
  runPending();
  return hit;
}

bool Harness::tap(const std::shared_ptr<View>& view) {
  if (!view || !view->window()) return false;
  // Clipped to the window only, not to the view's ancestors. A view at x 320, 200 wide, in a
  // 375-wide window has its centre at 420, off the screen; the visible part gives 347.5.
  Rect visible = frameInWindow(*view).intersection(view->window()->bounds());
  if (visible.isEmpty()) return false;
  auto hit = tapAt(visible.center());
  // False does not mean nothing happened: a view in front may have taken the tap.
  return hit && (hit == view || hit->isDescendantOf(view.get()));
}

bool Harness::tap(const std::string& text) {
  for (auto& v : findAllText(text)) {
    // Only the first shown match is tried; when it is covered the answer is false, even if another
    // match could be reached.
    if (isShown(*v)) return tap(v);
  }
  return false;
}

bool Harness::longPress(const std::shared_ptr<View>& view, double seconds) {
  auto w = window();
  if (!view || !w) return false;
  // This is the centre of the whole view, not of its visible part as in tap(), so scroll it onto
  // the screen first.
  Point p = frameInWindow(*view).center();
  std::shared_ptr<View> hit;
  {
    TouchSequence touch(w->shared(), p);
    hit = touch.hitView();
    // The finger stays down while the clock moves, which lets press timers fire. That work may end
    // the touch, hence the test before end().
    advance(seconds);
    if (touch.isActive()) touch.end();
  }
  runPending();
  return hit && (hit == view || hit->isDescendantOf(view.get()));
}

std::shared_ptr<View> Harness::drag(Point from, Point to, double seconds, int steps) {
  auto w = window();
  if (!w) return nullptr;
  // Keeps the divisions by `steps` below from dividing by zero.
  if (steps < 1) steps = 1;
  std::shared_ptr<View> hit;
  {
    TouchSequence touch(w->shared(), from);
    hit = touch.hitView();
    for (int i = 1; i <= steps && touch.isActive(); ++i) {
      // Time passes before each move, so moves carry different times and a speed can be worked
      // out. From x 0 to 100 in 0.3 s and 10 steps, the finger moves 10 points every 0.03 s and
      // ends exactly on `to`.
      advance(seconds / steps);
      double t = static_cast<double>(i) / steps;
      touch.moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (touch.isActive()) touch.end();
  }
  runPending();
  return hit;
}

std::shared_ptr<View> Harness::swipe(const std::shared_ptr<View>& view, unsigned direction, double distance) {
  if (!view) return nullptr;
  Point c = frameInWindow(*view).center();
  Point d{0, 0};
  // The flags combine: right with down goes diagonally. For opposite flags the later line wins, so
  // left beats right and up beats down.
  if (direction & kSwipeDirectionRight) d.x = distance;
  if (direction & kSwipeDirectionLeft) d.x = -distance;
  if (direction & kSwipeDirectionDown) d.y = distance;
  if (direction & kSwipeDirectionUp) d.y = -distance;
  // Starts half the distance before the centre: 120 to the right around x 200 runs from 140 to
  // 260.
  Point from{c.x - d.x / 2, c.y - d.y / 2};
  return drag(from, {from.x + d.x, from.y + d.y}, 0.2, 5);
}

void Harness::shake() {
  Responder* fallback = nullptr;
  if (auto* top = topController()) fallback = top;
  Responder::sendMotion(MotionType::Shake, fallback);
  runPending();
}

// ---- alerts

bool Harness::pickAlertAction(const std::string& title) {
  auto panels = findAll([](const View& v) { return dynamic_cast<const AlertPanelView*>(&v) != nullptr; });
  if (panels.empty()) return false;
  // The cast needs no check, since findAll() kept only views that passed the dynamic_cast.
  auto panel = std::static_pointer_cast<AlertPanelView>(panels.front());
  auto button = panel->buttonTitled(title);
  // The button is tapped like any view, so the answer is also false when something covers it.
  return button && tap(button);
}

std::optional<std::pair<std::string, std::string>> Harness::alertText() const {
  auto panels = findAll([](const View& v) { return dynamic_cast<const AlertPanelView*>(&v) != nullptr; });
  if (panels.empty()) return std::nullopt;
  auto& panel = static_cast<const AlertPanelView&>(*panels.front());
  return std::make_pair(panel.titleText(), panel.messageText());
}

// ---- reading

std::string Harness::text(const View& view) { return view.textContent(); }

// A null target means window coordinates, the ones tapAt() and drag() take.
Rect Harness::frameInWindow(const View& view) { return view.convertRect(view.bounds(), nullptr); }

std::vector<std::string> Harness::navigationStack(const NavigationController& nav) {
  std::vector<std::string> names;
  for (auto& c : nav.viewControllers()) names.push_back(c->className());
  return names;
}

std::vector<std::string> Harness::modalChain() const {
  std::vector<std::string> names;
  auto w = window();
  if (!w || !w->rootViewController()) return names;
  for (ViewController* c = w->rootViewController().get(); c; c = c->presentedViewController().get()) {
    names.push_back(c->className());
  }
  return names;
}

// The pointer is borrowed; do not keep it across calls that may dismiss the controller.
ViewController* Harness::topController() const {
  auto w = window();
  if (!w || !w->rootViewController()) return nullptr;
  return w->rootViewController()->topPresentedController();
}

std::vector<platform::Notification> Harness::posted(const std::string& name) const {
  return platform::NotificationCenter::defaultCenter().postedNamed(name);
}

// A reference to the center's own list, which later posts can change; copy it to compare before
// and after.
const std::vector<platform::Notification>& Harness::posted() const {
  return platform::NotificationCenter::defaultCenter().posted();
}

std::string Harness::dump() const {
  auto w = window();
  if (!w) return {};
  w->layoutIfNeeded();
  // The window itself is the root, so it is the first line and its subviews are indented beneath
  // it.
  return dump(*w);
}

std::string Harness::dump(const View& root) {
  std::ostringstream out;
  dumpInto(root, 0, out);
  return out.str();
}

}  // namespace ui
