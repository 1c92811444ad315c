#pragma once
// The prize grid: eight slots of the draw page around the draw button, and
// the light that runs round the ring after a draw, fast at first, slower and
// slower, until it stops on the won slot. Its steps are main-loop timers the
// grid owns, so they end with it.
#include "lucky/draw/lucky_head_view.h"
#include "lucky/service/lucky_models.h"
#include "platform/base/main_loop.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <array>
#include <functional>
#include <memory>

namespace nuvrel {

// The draw button: 0 start, 1 running, 2 no chance left.
class LuckyCommitBtnCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kNibName = "LuckyCommitBtnCell";
  LuckyCommitBtnCell() : ui::CollectionViewCell(kNibName) {}

  int luckyModel = 0;
  std::string consumeNum;
  std::weak_ptr<ui::Label> spendLabel;
  std::shared_ptr<ui::View> spendBgView;
  std::shared_ptr<ui::ImageView> luckyCommitImg;
  std::shared_ptr<ui::View> bottomView;
  std::shared_ptr<ui::View> bgView;

  void updateViewByModel(int state);
  void awakeFromNib() override;
  void layoutSubviews() override;
};

// A prize slot.
class LuckyCollectCellCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kNibName = "LuckyCollectCellCollectionViewCell";
  static constexpr const char* kReuseIdentifier = "HomeCollectionViewCell";
  LuckyCollectCellCollectionViewCell() : ui::CollectionViewCell(kReuseIdentifier) {}

  platform::Json sampleDic;
  std::weak_ptr<ui::Label> tagLable;
  std::shared_ptr<ui::ImageView> infoImageView;
  std::shared_ptr<ui::View> blackView;
  std::shared_ptr<ui::View> bgView;
  std::shared_ptr<ui::View> bottomView;

  void setSampleDic(const platform::Json& dic);
  void awakeFromNib() override;
  void layoutSubviews() override;
};

// An empty slot.
class LuckyNoSampleCollectionCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kNibName = "LuckyNoSampleCollectionCell";
  LuckyNoSampleCollectionCell() : ui::CollectionViewCell(kNibName) {}

  std::shared_ptr<ui::View> bgView;
  std::shared_ptr<ui::View> bottomView;

  void awakeFromNib() override;
  void layoutSubviews() override;
};

class LuckyCollectionView : public ui::View,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
 public:
  static inline const ui::Color kLightColor = ui::Color::rgb(255, 245, 175);
  // Ring place to grid cell, clockwise from the top-left.
  static constexpr std::array<int, 8> addrIndex{0, 1, 2, 5, 8, 7, 6, 3};
  // Outer grid cell (items 0 1 2 3 5 6 7 8) to slot.
  static constexpr std::array<int, 8> dataIndex{0, 1, 2, 7, 3, 6, 5, 4};

  static std::shared_ptr<LuckyCollectionView> create(ui::Rect frame);

  std::weak_ptr<LuckyPanModel> panModel;
  std::function<void()> getluckyResultBlock;
  std::function<void()> finishBlock;
  int curIndex = 0;
  int startSpeed = 80;  // ms
  int runnSpeed = 20;   // ms
  std::shared_ptr<ui::CollectionView> luckyCollectionView;
  std::shared_ptr<LuckyPanBottomView> footView;

  void reloadCollection() { luckyCollectionView->reloadData(); }
  // Starts a run that stops on ring place `target` (a place outside 0 to 7,
  // or beyond the page's slots, stops on place 0).
  void startLuckyAnimation(int target);
  void enddingLuckyAnimation(int target);
  void resetList();
  void luckyAnimationFinishAction();
  void luckyCommitbtnSetStartingModel();
  void luckyCommitbtnSetDefaultModel();

  // The grid cell of an item and the cell showing a ring place.
  std::shared_ptr<ui::CollectionViewCell> cellAtRingPlace(int place) const;
  std::shared_ptr<LuckyCommitBtnCell> commitCell() const;
  bool isRunning() const { return stepTimer_.active(); }

  int numberOfItemsInSection(ui::CollectionView& view, int section) override { return 9; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;

 private:
  explicit LuckyCollectionView(ui::Rect frame) : ui::View(frame) {}
  void loadLuckyCollectView();
  void light(int place, bool on);
  int slotCount() const;
  platform::TimerHandle stepTimer_;
};

}  // namespace nuvrel
