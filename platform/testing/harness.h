#pragma once
// The harness screen tests stand on. It gives each test a temporary home, a
// manual clock on the main loop, a screen profile, a fresh application and a
// recording notification center, and it drives screens as a person does:
// finds views by what they show, taps through hit testing, long-presses,
// swipes, drags, shakes, picks alert buttons by title, lets time pass, and
// reads texts, frames, the navigation stack, the modal chain and what was
// posted. Everything it makes is put back when it goes.
//
// Exchanges go through a fake transport (installed under the shared HTTP
// client on first use of transport()); the operator stand-in mounts on it.
// `attach` keeps any other helper alive for the harness's life.
#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/net/fake_transport.h"
#include "platform/store/app_folders.h"
#include "platform/store/device_profile.h"
#include "platform/testing/look_check.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/touch_driver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;
class Window;
class ViewController;
class NavigationController;
class ScrollView;
class TextInput;

class Harness {
 public:
  explicit Harness(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667());
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  const std::filesystem::path& home() const { return home_->path(); }
  platform::ManualClock& clock() { return *clock_; }
  Application& app() { return Application::shared(); }
  const platform::DeviceProfile& profile() const { return profile_; }

  // ---- setting up
  // A visible key window with `controller` as its root (a new window each call).
  std::shared_ptr<Window> show(std::shared_ptr<ViewController> controller);
  // Installs the delegate and launches the application with these options.
  bool launch(std::shared_ptr<ApplicationDelegate> delegate,
              const platform::Json& options = platform::Json::object());
  // The key window (nullptr before any window was shown).
  std::shared_ptr<Window> window() const;
  // The fake transport under HttpClient::shared(), installed on first use;
  // the shared client goes back to the default when the harness goes.
  platform::FakeTransport& transport();
  // Keeps a helper (a server stand-in) alive with the harness.
  void attach(std::shared_ptr<void> helper) { attached_.push_back(std::move(helper)); }

  // ---- time
  void advance(double seconds);
  void runPending();
  // Advances in small steps until `done()` or `timeout` seconds passed.
  bool waitUntil(const std::function<bool()>& done, double timeout = 10);

  // ---- finding (in the key window's tree, front-most first; visible views only
  // unless `includeHidden`)
  std::shared_ptr<View> findText(const std::string& text, bool includeHidden = false) const;
  std::vector<std::shared_ptr<View>> findAllText(const std::string& text, bool includeHidden = false) const;
  std::shared_ptr<View> findIdentifier(const std::string& identifier, bool includeHidden = false) const;
  std::shared_ptr<View> findTag(int tag, bool includeHidden = false) const;
  std::vector<std::shared_ptr<View>> findClass(const std::string& className, bool includeHidden = false) const;
  std::vector<std::shared_ptr<View>> findAll(const std::function<bool(const View&)>& match,
                                             bool includeHidden = false) const;
  template <class T>
  std::shared_ptr<T> find(bool includeHidden = false) const {
    for (auto& v : findAll([](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; }, includeHidden))
      return std::dynamic_pointer_cast<T>(v);
    return nullptr;
  }

  // A view is shown when it is in a window and neither it nor an ancestor is
  // hidden or nearly transparent (alpha below 0.01).
  static bool isShown(const View& view);

  // ---- acting (each goes through hit testing at the window)
  // Taps the centre of the view's visible part. True when the touch landed on
  // the view or inside it (something in front may take it instead).
  bool tap(const std::shared_ptr<View>& view);
  // Taps the front-most shown view showing `text`; false when none shows it.
  bool tap(const std::string& text);
  // Taps a window point; returns the view that was hit.
  std::shared_ptr<View> tapAt(Point windowPoint);
  bool longPress(const std::shared_ptr<View>& view, double seconds = 0.6);
  // A straight finger move from `from` to `to` (window points) over `seconds`
  // in `steps` moves, with the clock running alongside.
  std::shared_ptr<View> drag(Point from, Point to, double seconds = 0.3, int steps = 10);
  // A quick swipe across the view's centre in a direction (kSwipeDirection...).
  std::shared_ptr<View> swipe(const std::shared_ptr<View>& view, unsigned direction, double distance = 120);
  // A shake of the device: to the first responder, else the key window's top screen.
  void shake();
  // A finger drag of `view` by (dx, dy) from the middle of its visible part
  // (see ui::testing::drag); returns the view hit.
  std::shared_ptr<View> drag(View& view, double dx, double dy, const testing::DragOptions& options = {});
  // Pulls content down (positive) or up (negative), lets go and lets it settle.
  void pull(ScrollView& scrollView, double distance);
  // Lets a decelerating scroll view come to rest.
  void settle(ScrollView& scrollView);

  // ---- typing (the field must be the first responder for the keyboard to show)
  // One edit per character; returns how many the field accepted.
  int typeText(TextInput& input, const std::string& text);
  // One edit with the whole text.
  bool paste(TextInput& input, const std::string& text);
  // Composes `pinyin` under an input method of `language`, then commits `result`.
  bool compose(TextInput& input, const std::string& pinyin, const std::string& result,
               const std::string& language = "zh-Hans");

  // ---- images
  // The remote-image loader fetches through this stand-in while the harness
  // lives: read what was asked, deliver or fail by address.
  RecordingImageFetcher& imageFetcher() { return *imageFetcher_; }
  // Writes what the screen shows (the application's visible windows) as a
  // PNG at `scale` (0: the screen's); false when it could not be written.
  // It runs the look check first and prints what it finds (look_check.h).
  bool snapshot(const std::string& path, double scale = 0) const;
  // What the look check found on the last snapshot.
  const std::vector<LookFinding>& lookFindings() const { return lookFindings_; }

  // ---- alerts and sheets
  // Picks the button titled `title` on the alert or sheet in front (alert
  // controllers, old-style alert views and action sheets). False when none.
  bool pickAlertAction(const std::string& title);
  // The title and message of the alert in front; nothing when none shows.
  std::optional<std::pair<std::string, std::string>> alertText() const;

  // ---- reading
  static std::string text(const View& view);
  static Rect frameInWindow(const View& view);
  // The class names of the stack, bottom first.
  static std::vector<std::string> navigationStack(const NavigationController& nav);
  // The key window's root and what it presents, bottom first, as class names.
  std::vector<std::string> modalChain() const;
  // The controller on top of the key window's modal chain.
  ViewController* topController() const;
  std::vector<platform::Notification> posted(const std::string& name) const;
  const std::vector<platform::Notification>& posted() const;

  // The key window's visible tree as indented lines: class, frame in the
  // superview, text shown, tag and identifier.
  std::string dump() const;
  static std::string dump(const View& root);

 private:
  std::unique_ptr<platform::TempHome> home_;
  std::unique_ptr<platform::ScopedDeviceProfile> scopedProfile_;
  platform::DeviceProfile profile_;
  std::shared_ptr<platform::ManualClock> clock_;
  std::vector<std::shared_ptr<void>> attached_;
  std::shared_ptr<platform::FakeTransport> transport_;
  std::shared_ptr<RecordingImageFetcher> imageFetcher_;
  mutable std::vector<LookFinding> lookFindings_;
};

}  // namespace ui
