#pragma once
// A coin record row: what for (as many lines as it needs), when, and the
// coins: "+n" orange for an earning, the server's "-n" grey-blue for a spend.
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/earning/my_score_models.h"

#include <memory>

namespace nuvrel {

class MyScroeDetailCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MyScroeDetailCell";
  static inline const ui::Color kEarnColor = ui::Color::rgb(232, 146, 51);
  static inline const ui::Color kSpendColor = ui::Color::rgb(110, 110, 130);

  MyScroeDetailCell();

  std::shared_ptr<ui::Label> title1Label;
  std::shared_ptr<ui::Label> dataLabel;
  std::shared_ptr<ui::Label> scroeLabel;
  std::shared_ptr<ui::ImageView> statsImg;
  std::weak_ptr<MyScoreDetail> detail;

  void test(const std::shared_ptr<MyScoreDetail>& record);
  // The height the row needs for what it holds now.
  double fittingHeight() const;
  using ui::TableViewCell::fittingHeight;  // the measure at a given width

  void layoutSubviews() override;
};

}  // namespace nuvrel
