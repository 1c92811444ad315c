#pragma once
// A container that lays its child screens out as horizontal pages under a
// strip of their titles. The strip shows each child's title in the title
// colour, the selected one in the selected colour with an optional
// underline; a tap on a title or a swipe of the pages switches the page.
// Subclasses add their children (addChildViewController) in viewDidLoad and
// set the look and the selected index before the screen shows. A child's
// view is loaded the first time its page shows and is kept, so each page is
// made once and keeps its state; only the page in sight hears the
// appearance calls.
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class PagedTitleViewController : public ViewController {
 public:
  PagedTitleViewController();
  ~PagedTitleViewController() override;

  // ---- look (set before the screen shows)
  std::optional<Color> titleStripColor;
  Color titleColor = Color::black();
  Color selectedTitleColor = Color::red();
  Font titleFont = Font::system(15);
  double titleStripHeight = 44;
  bool showsUnderline = false;
  Color underlineColor = Color::red();
  double underlineHeight = 2;
  // Titles narrower than this together share the strip's width evenly;
  // wider ones keep their own width plus this margin and the strip scrolls.
  double titleMargin = 20;

  // ---- pages
  int selectedIndex() const { return selected_; }
  // Before the screen shows: the page it opens on. After: switches to it.
  void setSelectedIndex(int index, bool animated = false);
  // The strip, its title buttons (one per child, in order) and the pages.
  std::shared_ptr<ScrollView> titleScrollView() const { return strip_; }
  const std::vector<std::shared_ptr<Button>>& titleButtons() const { return titleButtons_; }
  std::shared_ptr<View> underline() const { return underline_; }
  std::shared_ptr<ScrollView> contentScrollView() const { return pages_; }
  // Called after the page in sight changed (by tap, swipe or code).
  virtual void didSelectPage(int index) {}

  void loadView() override;

 protected:
  std::vector<ViewController*> appearanceChildren() const override;

 private:
  class ContainerView;
  class PageRelay;
  friend class ContainerView;
  friend class PageRelay;
  void layoutPages();
  void rebuildTitles();
  void showPage(int index);
  void select(int index, bool animated, bool moveContent);
  void styleTitles();
  double stripTop() const;

  std::shared_ptr<ScrollView> strip_;
  std::shared_ptr<ScrollView> pages_;
  std::shared_ptr<View> underline_;
  std::vector<std::shared_ptr<Button>> titleButtons_;
  std::shared_ptr<PageRelay> relay_;
  size_t builtFor_ = static_cast<size_t>(-1);
  int selected_ = 0;
};

}  // namespace ui
