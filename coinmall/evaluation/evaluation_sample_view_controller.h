#pragma once
// The evaluation of one exchange order ("我来评价"): one to five stars and a
// text of at most 140 characters. An accepted evaluation is announced to the
// exchange history and opens the success page, whose goods re-target this
// page to the next order.
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/text/limited_text_view.h"
#include "core/ui/controls/rating_stars_view.h"
#include "platform/ui/controllers/bar_button_item.h"

#include <memory>
#include <string>

namespace nuvrel {

// Posted after an accepted evaluation, without object; its user info holds
// the evaluated order's id under kKVRExchangeGoodId.
inline constexpr const char* kKVRExchangeGoodStatusChangedNotification = "KVRExchangeGoodStatusChangedNotification";
inline constexpr const char* kKVRExchangeGoodId = "KVRExchangeGoodId";

// The input area: the stars over the text box.
class EvaluationSampleView : public ui::View, public StarRatingViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "亲，写点什么吧。您的评价将如灯塔照亮他人兑换的道路";
  static constexpr int64_t kMaxLength = 140;

  explicit EvaluationSampleView(ui::Rect frame);
  // Builds the stars and the box; the stars' delegate is this view, so it
  // must be held by a shared_ptr first.
  void build();

  // The chosen number of stars as text, "1" to "5".
  std::string evaluationScore = "5";
  // The text last read by readEvaluationText().
  std::string evaluationText;
  std::weak_ptr<RatingStarsView> starView;
  std::weak_ptr<LimitedTextView> textView;
  std::weak_ptr<ui::View> textBox;

  std::string readEvaluationText();
  // Empty text, five stars, counter refreshed.
  void clear();
  void openKeyboard();
  void closeKeyboard();

  void starRatingView(RatingStarsView& view, float score) override;
  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;
};

class EvaluationSampleViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "我来评价";
  static constexpr const char* kSubmit = "提交";
  static constexpr const char* kEmptyText = "亲，你还没有输入评价信息";

  EvaluationSampleViewController();

  // The order being evaluated; set before the push.
  std::string exOrderId;
  std::shared_ptr<EvaluationSampleView> evaluationView;
  std::shared_ptr<ui::BarButtonItem> submitItem;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void submit();
  // Takes another order and clears the input area.
  void resetEvaluationInfo(const std::string& orderId);

 private:
  void setSwipeBackOff(bool off);
  // One submission at a time: the indicator holds off touches on the view,
  // not on the bar item.
  bool submitting_ = false;
};

}  // namespace nuvrel
