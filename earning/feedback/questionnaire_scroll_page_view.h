#pragma once
// The feedback pages side by side in a horizontal paging scroll view, one
// QuestionnaireTableView per type, each a screen width wide. It loads every
// page (operation::feedbackList, ten a page), answers the pages' rows and
// reports the page in sight to its delegate: at once after
// moveScrollowViewAthIndex, and while a drag moves the pages. A tap on a
// questionnaire posts "goQuestionPage" with its FeedInfo.
#include "core/ui/lists/base_table_view.h"
#include "core/ui/kit/paged_list.h"
#include "earning/feedback/feed_info.h"
#include "earning/feedback/questionnaire_table_view.h"
#include "platform/base/json_fwd.h"
#include "platform/ui/lists/carousel_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace nuvrel {

class QuestionnaireScrollPageView : public ui::View,
                                    public QuestionnaireTableViewDataSource,
                                    public QuestionnaireTableViewDelegate,
                                    public ui::CarouselViewDelegate {
 public:
  class ScrollPageViewDelegate {
   public:
    virtual ~ScrollPageViewDelegate() = default;
    virtual void didScrollPageViewChangedPage(int page) {}
    virtual void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                            QuestionnaireTableView& view) {}
  };

  static constexpr const char* kGoQuestionPageNotification = "goQuestionPage";
  static constexpr int kPageSize = 10;

  explicit QuestionnaireScrollPageView(ui::Rect frame);
  ~QuestionnaireScrollPageView() override;

  std::shared_ptr<ui::ScrollView> scrollView;
  std::vector<std::shared_ptr<QuestionnaireTableView>> contentItems;
  int mCurrentPage = 0;
  // Page changes found while scrolling are reported only while set.
  bool mNeedUseDelegate = true;
  std::weak_ptr<ScrollPageViewDelegate> delegate;

  // One page per menu item description ("shoptypeId" is the page's type).
  void setContentOfTables(const std::vector<platform::Json>& items);
  void moveScrollowViewAthIndex(int index);
  // Starts the page's header refreshing; nothing outside the pages.
  void freshContentTableAtIndex(int index);
  // The page's picture header.
  void addLoopScrollowView(QuestionnaireTableView& page);
  void changeHeaderContentWithCustomTable(QuestionnaireTableView& page);

  int numberOfSectionsInTableView(ui::TableView& tableView, BaseTableView& view) override;
  int numberOfRowsInTableView(ui::TableView& tableView, int section, BaseTableView& view) override;
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                           BaseTableView& view) override;
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  // Rows are not edited here, so a sideways swipe moves the pages.
  bool canEditRowAtIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) override { return false; }
  void loadData(DoneBlock done, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;

 private:
  class PagesScrollDelegate;
  // One page's paging; its rows and page number are copied to the page.
  using Pages = PagedList<std::shared_ptr<FeedInfo>, QuestionnaireTableView>;
  void pagesDidScroll();
  void requestPage(QuestionnaireTableView& page, bool isRefresh, DoneBlock done);
  Pages* pagesOf(const BaseTableView& view);

  std::shared_ptr<PagesScrollDelegate> pagesScrollDelegate_;
  std::vector<Pages> pages_;  // one per page in contentItems
};

}  // namespace nuvrel
