// Paints a paged list as the member sees it: pulled down so the refresh
// header shows above an empty list's no-data row.
#include "core/ui/lists/base_table_view.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>


namespace nuvrel {
namespace {

class EmptyListScreen : public ui::ViewController, public BaseTableViewDataSource, public BaseTableViewDelegate {
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(ui::Color::white());
    list = std::make_shared<BaseTableView>(ui::Rect{0, 20, 375, 647});
    view()->addSubview(list);
  }
  int numberOfSectionsInTableView(ui::TableView&, BaseTableView&) override { return 1; }
  int numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) override { return 0; }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView&, ui::IndexPath, BaseTableView&) override {
    return nullptr;
  }
  float heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) override { return 200; }
  void loadData(DoneBlock, BaseTableView&) override {}
  void refreshData(DoneBlock, BaseTableView&) override {}
  std::shared_ptr<BaseTableView> list;
};

TEST(BaseTableViewRenderTest, PulledEmptyListShowsTheHeaderOverTheNoDataRow) {
  sim::ScreenFixture f{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = f.harness();
  auto screen = std::make_shared<EmptyListScreen>();
  h.show(screen);
  screen->list->dataSource = screen;
  screen->list->delegate = screen;
  screen->list->noDataCellStyle("暂无消息");
  screen->list->forceToFreshData();
  h.advance(1);
  h.window()->layoutIfNeeded();

  ASSERT_TRUE(f.shot("paged_list.png", 1));
  // The header's light grey shows between the status bar and the list's first row.
  EXPECT_EQ(f.colourAt({5, 30}), ui::Color::rgb(242, 242, 242));
  // The no-data row is white below it.
  EXPECT_EQ(f.colourAt({5, 20 + 80 + 100}), ui::Color::white());
}

}  // namespace
}  // namespace nuvrel
