/*
 * Ties a ticket-shaped table cell to the screen that lists vouchers, with a small delegate
 * interface between them. The screen inherits loading, paging and refreshing from
 * ExchangeOrderList and supplies the cells, their height and the reactions to taps. The cell keeps
 * the voucher it shows, so the delegate call needs to pass just the cell.
 */
#pragma once
// The experience vouchers the member exchanged ("体验券"), ten a page, each
// as a ticket, grey once no longer valid; a valid one opens its detail, and
// one not yet evaluated offers the evaluation.
#include "coinmall/exchange_history/exchange_list_support.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/coinmall/ex_order_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class ExperienceVoucherCell;

class ExperienceVoucherCellDelagate {
 public:
  virtual ~ExperienceVoucherCellDelagate() = default;
  // The empty body makes the callback optional for a delegate.
  virtual void experienceVoucherCellEvaluateBtnDidClick(ExperienceVoucherCell& cell) {}
};

class ExperienceVoucherCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ExperienceVoucherCell";
  static constexpr const char* kEvaluate = "去评价";

  ExperienceVoucherCell();
  // Returns a reused or new cell, or null when the builder yields none of this type; cellFor
  // passes that null on.
  static std::shared_ptr<ExperienceVoucherCell> experienceVoucherCellWithTableView(ui::TableView& tableView);

  const std::shared_ptr<ExOrderVirtual>& exOrderVirtual() const { return exOrderVirtual_; }
  void setExOrderVirtual(std::shared_ptr<ExOrderVirtual> voucher);
  std::weak_ptr<ExperienceVoucherCellDelagate> delegate;

  // Weak references to views that the content view holds; lock each one and check it before use.
  std::weak_ptr<ui::ImageView> bgView;
  std::weak_ptr<ui::Label> exSampleName;
  std::weak_ptr<ui::Label> exSampleExPrice;
  std::weak_ptr<ui::Label> ticketExpiryTime;
  std::weak_ptr<ui::Label> exSampleTime;
  std::weak_ptr<ui::Button> evaluateBtn;

  void evaluateBtnClick();
  void layoutSubviews() override;

 private:
  // Null until the first setExOrderVirtual, so the controller checks it before reading the order
  // id.
  std::shared_ptr<ExOrderVirtual> exOrderVirtual_;
};

class ExperienceVoucherController : public ExchangeOrderList<ExOrderVirtual>, public ExperienceVoucherCellDelagate {
 public:
  static constexpr const char* kTitle = "体验券";

  ExperienceVoucherController();

  const std::vector<std::shared_ptr<ExOrderVirtual>>& exOrderVirtuals() const { return pages.rows(); }
  // 120 on screens of 750 x 1334 or 1242 x 2208 pixels, else 110.
  static double rowHeight();

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void experienceVoucherCellEvaluateBtnDidClick(ExperienceVoucherCell& cell) override;

 protected:
  std::shared_ptr<ui::TableViewCell> cellFor(ui::TableView& table,
                                             const std::shared_ptr<ExOrderVirtual>& voucher) override;
};

}  // namespace nuvrel
