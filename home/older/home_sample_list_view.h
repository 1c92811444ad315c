#pragma once
// The older home list of trial samples, one titled section per group. The
// owner sizes the view by myViewHeight and hears taps through two blocks.
#include "core/model/base_model.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class HomeSampleModel : public BaseModel {
 public:
  platform::Value iconUrl;
  platform::Value name;
  platform::Value price;
  platform::Value isClick;
  platform::Value wantOwn;
  platform::Value sampleId;

  const ModelFieldTable& fieldTable() const override;
};

// One group: its title and its samples.
struct HomeSampleGroup {
  std::string title;
  std::vector<std::shared_ptr<HomeSampleModel>> samples;
};

// One sample row: picture, name, price and the "want" button.
class HomeSampleCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "HomeSampleCell";
  static constexpr const char* kWantTitle = "我想要";

  HomeSampleCell();
  static std::shared_ptr<HomeSampleCell> cellWithTableView(ui::TableView& tableView);

  std::shared_ptr<ui::ImageView> picture;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> priceLabel;
  std::shared_ptr<ui::Button> wantBtn;
  // Runs with the button on a tap.
  std::function<void(std::shared_ptr<ui::View>)> onWant;

  void setSample(const HomeSampleModel& sample);
  void layoutSubviews() override;

 private:
  void wantClick();
};

class HomeSampleListView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kHeaderHeight = 50;
  static constexpr double kFirstRowHeight = 120;
  static constexpr double kRowHeight = 130;

  using ui::View::View;

  std::weak_ptr<std::vector<HomeSampleGroup>> sampleArr;  // the owner keeps it alive
  double myViewHeight = 0;
  std::function<void(std::shared_ptr<HomeSampleModel>)> onclickBlock;
  std::function<void(std::shared_ptr<ui::View>)> onclickIwantBlock;

  void loadContentView();
  void refreshView();
  void clickIwant(std::shared_ptr<ui::View> control);
  const std::shared_ptr<ui::TableView>& sampleTable() const { return sampleTable_; }

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  // 50 per group and 130 per sample, each product in single precision.
  double listHeight() const;
  std::shared_ptr<HomeSampleModel> sampleAt(ui::IndexPath indexPath) const;
  std::shared_ptr<ui::TableView> sampleTable_;
};

}  // namespace nuvrel
