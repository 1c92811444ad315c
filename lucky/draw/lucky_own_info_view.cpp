/*
 * Scrolls the winner lines upwards as a marquee. refreshView() rebuilds the rows from listInfo and
 * calls startAnima(), which animates the scroll view's offset over the whole column. When the
 * animation stops, only the flag isRefresh is raised; the rebuild is left to the screen, which
 * checks the flag when it appears.
 */
#include "lucky/draw/lucky_own_info_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/draw/lucky_side_views.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/text/label.h"

namespace nuvrel {

std::shared_ptr<LuckyOwnInfoView> LuckyOwnInfoView::create(ui::Rect frame) {
  std::shared_ptr<LuckyOwnInfoView> view(new LuckyOwnInfoView(frame));
  const double w = frame.width(), h = frame.height();
  view->bgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 20, w, h - 35});
  view->bgScrollView->setUserInteractionEnabled(false);
  view->bgScrollView->setBackgroundColor(ui::Color::clear());
  view->addSubview(view->bgScrollView);
  view->becameActive_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kApplicationDidBecomeActiveNotification, memberAction(view.get(), &LuckyOwnInfoView::resume));
  return view;
}

void LuckyOwnInfoView::refreshView() {
  isRefresh = false;
  bgScrollView->setContentOffset({0, 0});
  // A rebuild replaces the rows of the last one instead of stacking more.
  for (auto& row : rows_) row->removeFromSuperview();
  rows_.clear();
  const double W = bgScrollView->bounds().width(), H = bgScrollView->bounds().height();
  const size_t n = listInfo.is_array() ? listInfo.size() : 0;
  const double size = isLuckyPhoneOfHeight(736) ? 16 : isLuckyPhoneOfHeight(667) ? 15 : 14;
  for (size_t i = 0; i < 20 * n; ++i) {
    // Rows start one viewport height down, so the view opens empty and the lines rise into it.
    // With n = 3 there are 60 rows, 1800 points in all, and i % n makes row 3 show entry 0 again;
    // with n = 0 the loop body, and so the modulo, is not reached.
    auto label = std::make_shared<ui::Label>(ui::Rect{W / 6, H + 30.0 * double(i), W - W / 3, 30});
    label->setText(platform::Value::member(listInfo[i % n], "remark").text());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setTextColor(ui::Color::rgb(176, 91, 35));
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::system(size));
    bgScrollView->addSubview(label);
    rows_.push_back(label);
  }
  bgScrollView->setContentSize({screenWidth(), 600.0 * double(n)});
  startAnima();
}

void LuckyOwnInfoView::startAnima() {
  const size_t n = listInfo.is_array() ? listInfo.size() : 0;
  ui::View::beginAnimations(kAnimationId);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  ui::View::setAnimationDelegate(sharedFrom(this));
  ui::View::setAnimationDuration(passDuration(n));
  ui::View::setAnimationRepeatCount(999999);
  // Set between begin and commit so that the move is animated. The end offset is the bottom edge
  // of the last row, so a pass ends with the view empty; for 3 entries it lasts 24.5 seconds.
  bgScrollView->setContentOffset({0, 600.0 * double(n) + bgScrollView->bounds().height()});
  ui::View::commitAnimations();
}

void LuckyOwnInfoView::animationDidStop(const std::string&, bool) {
  bgScrollView->setContentOffset({0, 0});
  isRefresh = true;
}

}  // namespace nuvrel
