#pragma once
// A row of five stars: empty stars under filled ones, the filled layer cut to
// whole stars. A tap rates (at least one star) and tells the delegate; a
// score from 0 to 1 can be set, with or without a 0.2-s animation.
#include "platform/ui/images/image_view.h"
#include "platform/ui/views/view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class RatingStarsView;

class StarRatingViewDelegate {
 public:
  virtual ~StarRatingViewDelegate() = default;
  // `score` is the number of whole stars, 1 to 5.
  virtual void starRatingView(RatingStarsView& view, float score) {}
};

class RatingStarsView : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.2;

  explicit RatingStarsView(ui::Rect frame = {});
  // Builds five stars whatever the count; the count is only recorded.
  RatingStarsView(ui::Rect frame, int64_t numberOfStar);

  int64_t numberOfStar() const { return numberOfStar_; }
  const std::shared_ptr<ui::View>& starBackgroundView() const { return starBackgroundView_; }
  const std::shared_ptr<ui::View>& starForegroundView() const { return starForegroundView_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& foregroundImageViewArray() const { return foregroundImages_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& backgroundImageViewArray() const { return backgroundImages_; }
  ui::Color foregroundViewColor() const { return foregroundViewColor_; }
  ui::Color backgroundViewColor() const { return backgroundViewColor_; }
  const std::string& foregroundImageName() const { return foregroundImageName_; }
  const std::string& backgroundImageName() const { return backgroundImageName_; }
  std::weak_ptr<StarRatingViewDelegate> delegate;

  // Changes made off the main thread are applied on it.
  void setForegroundViewColor(ui::Color color);
  void setBackgroundViewColor(ui::Color color);
  void setForegroundImageName(const std::string& name);
  void setBackgroundImageName(const std::string& name);

  void setScore(float score, bool animated);
  void setScore(float score, bool animated, std::function<void(bool finished)> completion);

  // The number of whole stars the filled layer shows.
  int shownStars() const;

  void awakeFromNib() override {}
  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::Touches& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::Touches& touches, const ui::Event& event) override;

 private:
  void commonInit();
  std::shared_ptr<ui::View> buidlStarViewWithImageName(const std::string& name, bool isForeground);
  void changeStarForegroundViewWithPoint(ui::Point point);
  // Re-tints one layer's stars, with the named image when `name` is given.
  void applyLayer(bool foreground, bool newImage);
  void onMain(std::function<void(RatingStarsView&)> change);

  int64_t numberOfStar_ = 5;
  std::shared_ptr<ui::View> starBackgroundView_;
  std::shared_ptr<ui::View> starForegroundView_;
  std::vector<std::shared_ptr<ui::ImageView>> foregroundImages_;
  std::vector<std::shared_ptr<ui::ImageView>> backgroundImages_;
  ui::Color foregroundViewColor_ = ui::Color::clear();
  ui::Color backgroundViewColor_ = ui::Color::clear();
  std::string foregroundImageName_;
  std::string backgroundImageName_;
};

}  // namespace nuvrel
