#pragma once
// The page after an accepted evaluation ("评价成功"): thanks, and the goods
// the member may still evaluate. A tapped good goes back to the evaluation
// page beneath with that good's order; back returns two screens.
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/coinmall/goods_comment.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

using EvaluableGoodsArray = std::vector<std::shared_ptr<EvaluableGoods>>;

// One good to evaluate: its picture and name.
class EvaluationTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "EvaluationTableViewCell";
  static constexpr double kRowHeight = 126;

  EvaluationTableViewCell();
  static std::shared_ptr<EvaluationTableViewCell> cellWithTableView(ui::TableView& tableView);

  std::weak_ptr<ui::ImageView> goodsImageView;
  std::weak_ptr<ui::Label> goodsNameLabel;

  void setEvaluableGoods(const EvaluableGoods& goods);
  void layoutSubviews() override;
};

// The thanks band over the list of goods.
class EvaluationSuccessView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kThanks = "感谢您的评价！";
  static constexpr const char* kMore = "您还可以评价";

  explicit EvaluationSuccessView(ui::Rect frame);
  // Builds the list; the list's data source is this view, so it must be
  // held by a shared_ptr first.
  void build();

  // The controller's goods, not owned.
  std::weak_ptr<EvaluableGoodsArray> evaluableGoodsArray;
  std::function<void(const std::shared_ptr<EvaluableGoods>&)> selectBlock;
  std::shared_ptr<ui::TableView> tableView;

  void reloadData();

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  size_t goodsCount() const;
};

class EvaluationSuccessViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "评价成功";

  EvaluationSuccessViewController();

  std::shared_ptr<EvaluableGoodsArray> evaluableGoodsArray = std::make_shared<EvaluableGoodsArray>();
  std::shared_ptr<EvaluationSuccessView> successView;

  void viewDidLoad() override;
  // Pops two screens, past the evaluation page.
  void backAction() override;

 private:
  void loadEvaluableGoods();
  void selectGoods(const std::shared_ptr<EvaluableGoods>& goods);
};

}  // namespace nuvrel
