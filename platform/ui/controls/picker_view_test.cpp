/*
 * Runs one test over a two-wheel picker whose data source and delegate are the same Cities object.
 * Rows are read from wheels and reported turns are collected in picked, so the test edits the one
 * and inspects the other.
 */
#include "platform/ui/controls/picker_view.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct Cities : PickerViewDataSource, PickerViewDelegate {
  std::vector<std::vector<std::string>> wheels{{"北京", "上海"}, {"东城", "西城", "朝阳"}};
  std::vector<std::pair<int, int>> picked;
  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(wheels.size()); }
  int numberOfRowsInComponent(PickerView&, int c) override { return static_cast<int>(wheels[c].size()); }
  std::string titleForRow(PickerView&, int r, int c) override { return wheels[c][r]; }
  void didSelectRow(PickerView&, int r, int c) override { picked.emplace_back(r, c); }
};

TEST(PickerViewTest, SpinningTellsTheDelegateAndReloadKeepsValidSelections) {
  // The picker holds its data source and delegate weakly, so this local pointer must outlive the
  // calls below.
  auto cities = std::make_shared<Cities>();
  auto picker = std::make_shared<PickerView>(Rect{0, 0, 320, 216});
  picker->dataSource = cities;
  picker->delegate = cities;
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 2);
  picker->selectRow(1, 0, false);
  EXPECT_TRUE(cities->picked.empty());  // from code: no one is told
  EXPECT_TRUE(picker->spinTo(2, 1));
  EXPECT_EQ(cities->picked, (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(picker->selectedTitle(1), "朝阳");
  // Wheel 1 has three rows, 0 to 2, so row 3 is refused.
  EXPECT_FALSE(picker->spinTo(3, 1));
  // Row 2 was selected; with a single row left it is out of range, and the selection is expected
  // to fall back to 0.
  cities->wheels[1] = {"浦东"};
  picker->reloadComponent(1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  cities->wheels[1].clear();
  picker->reloadComponent(1);
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_EQ(picker->selectedTitle(1), "");
}

}  // namespace
}  // namespace ui
