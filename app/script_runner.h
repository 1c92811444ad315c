#pragma once
// Runs a script's steps on the application's key window, as a person would:
// taps through hit testing, types into the first responder, pulls lists,
// lets time pass, and writes a PNG of the screen for each shot.
//
// On the real clock the main loop runs in real time. With `fast` the main
// loop has a manual clock: waits advance it at once, and before each step
// of virtual time the runner lets running exchanges finish (on the real
// clock), so replies arrive in the same order they would at human speed.
#include "app/script.h"
#include "platform/testing/look_check.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class NavigationController;
}

namespace ui {
class ScrollView;
class View;
class Window;
}  // namespace ui

namespace nuvrel::app {

class ScriptRunner {
 public:
  struct Options {
    bool fast = false;
    std::filesystem::path shotsFolder;
    // False: a shot looks the screen over and writes no PNG.
    bool writesPngs = true;
    double scale = 2;
    // How long tap and expect wait for their text to appear.
    double findTimeout = 10;
    // Called after every step with its index (progress, tests).
    std::function<void(size_t index, const ScriptStep& step)> afterStep;
  };

  explicit ScriptRunner(Options options);

  // Runs every step; false at the first step that fails, with `error` saying
  // why, or after the last one when a shot showed a missing picture.
  bool run(const std::vector<ScriptStep>& steps, std::string* error = nullptr);
  bool runStep(const ScriptStep& step, std::string* error = nullptr);

  // Lets `seconds` of main-loop time pass (see above).
  void pump(double seconds);
  // The shots written so far, in order.
  const std::vector<std::filesystem::path>& shots() const { return shots_; }
  // What the look check found on the screen of the last shot (look_check.h).
  const std::vector<ui::LookFinding>& lastLook() const { return lastLook_; }
  // The missing pictures of every shot so far, as "shot: name".
  const std::vector<std::string>& missingPictures() const { return missingPictures_; }

  // The front-most view in the key window showing `text` where a person sees
  // it: not scrolled out of its list, not off the screen, not under a bar or
  // a box drawn over it.
  static std::shared_ptr<ui::View> findText(const std::string& text);
  // Whether a person sees `text`: a view showing it, or words of a shown web
  // page (blanks not counted).
  static bool showsText(const std::string& text);

 private:
  bool tapAt(double x, double y);
  bool tapIndexTitle(const std::string& title, std::string* error);
  bool pinch(double scale, std::string* error);
  // The front-most view showing `text` that a finger on it reaches, not
  // something laid over it.
  static std::shared_ptr<ui::View> findTappable(const std::string& text);
  // The same for a view named `name` (its identifier, picture or class).
  static std::shared_ptr<ui::View> findNamedTappable(const std::string& name);
  // Where to put a finger: what `find` gives, waiting up to the find timeout.
  std::optional<ui::Point> waitForPoint(const std::function<std::optional<ui::Point>()>& find);
  // Holds a finger on `point` for `seconds`; false when it touched nothing.
  bool press(ui::Point point, double seconds);
  void drainExchanges();
  bool pull(bool down, std::string* error);
  bool scroll(double distance, std::string* error);
  bool scrollTo(const std::string& text, std::string* error);
  // The page: the tallest shown scroll view that scrolls and whose content
  // runs past it.
  std::shared_ptr<ui::ScrollView> pageScrollView();
  // The front-most shown scroll view over 100 points high that scrolls.
  std::shared_ptr<ui::View> frontScrollView();
  bool back(std::string* error);
  bool open(const std::string& name, std::string* error);
  // The navigation stack a step acts on: the top one, or the selected tab's.
  static ui::NavigationController* currentStack();

  Options options_;
  std::vector<std::filesystem::path> shots_;
  std::vector<ui::LookFinding> lastLook_;
  std::vector<std::string> missingPictures_;
};

}  // namespace nuvrel::app
