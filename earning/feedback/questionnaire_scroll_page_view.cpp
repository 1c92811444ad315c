/*
 * Shows several questionnaire lists side by side in one paging scroll view and loads each of them
 * page by page. setContentOfTables makes a table and a Pages object for each item, and this view
 * is data source and delegate to all the tables, told in each callback which one is meant.
 * requestPage sends the request, feedPageOf reads the reply, and Pages::take merges it before the
 * rows are copied to the table. mCurrentPage follows both swipes and moves made by code;
 * mNeedUseDelegate tells them apart, so that the delegate is not told twice.
 */
#include "earning/feedback/questionnaire_scroll_page_view.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/list_picture_header.h"
#include "core/ui/helpers/view_helpers.h"
#include "earning/feedback/no_questionnaire_cell.h"
#include "earning/feedback/questionnaire_cell.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class QuestionnaireScrollPageView::PagesScrollDelegate : public ui::ScrollViewDelegate {
 public:
  explicit PagesScrollDelegate(QuestionnaireScrollPageView* owner) : owner_(owner) {}
  // Sent only when a finger starts a drag, not for scrolling begun by code, so it marks the moves
  // that pagesDidScroll must report.
  void scrollViewWillBeginDragging(ui::ScrollView&) override { owner_->mNeedUseDelegate = true; }
  void scrollViewDidScroll(ui::ScrollView&) override { owner_->pagesDidScroll(); }

 private:
  QuestionnaireScrollPageView* owner_;  // owns this delegate; the scroll view holds it weakly
};

namespace {

// Null for a table of another class; the callers check for it.
QuestionnaireTableView* feedbackPageOf(BaseTableView& view) { return dynamic_cast<QuestionnaireTableView*>(&view); }

// A successful page's questionnaires ("data"'s "dateList"), its texts for
// the empty-page row set on the page; nothing for a refusal or null data.
std::optional<std::vector<std::shared_ptr<FeedInfo>>> feedPageOf(QuestionnaireTableView& p, const Reply<>& reply) {
  // nullopt means that the reply brought no page, while an empty vector is a page without rows,
  // which shows the message row.
  if (!reply.isSuccessful() || reply.data.is_null()) return std::nullopt;
  // Reached only on success, so after a refusal the table keeps the texts of its last good reply.
  p.hasActAlertStr = platform::Value::member(reply.data, "goToShakeMsg").text();
  p.notHasActAlertStr = platform::Value::member(reply.data, "alertMsg").text();
  std::vector<std::shared_ptr<FeedInfo>> rows;
  const platform::Value entries = platform::Value::member(reply.data, "dateList");
  // A missing "dateList", or one that is not an array, gives an empty page and not an error.
  if (entries.json().is_array()) {
    for (const auto& entry : entries.json()) {
      // An entry that yields no model is left out, so there may be fewer rows than entries.
      if (auto info = BaseModel::initWithDataDic<FeedInfo>(entry)) rows.push_back(std::move(info));
    }
  }
  return rows;
}

}  // namespace

QuestionnaireScrollPageView::QuestionnaireScrollPageView(ui::Rect frame) : ui::View(frame) {
  scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height()});
  scrollView->setPagingEnabled(true);
  scrollView->showsHorizontalScrollIndicator = false;
  scrollView->showsVerticalScrollIndicator = false;
  scrollView->scrollsToTop = false;
  pagesScrollDelegate_ = std::make_shared<PagesScrollDelegate>(this);
  scrollView->delegate = pagesScrollDelegate_;
  addSubview(scrollView);
  QuestionnaireCell::registerBuilder();
  NoQuestionnaireCell::registerBuilder();
}

// The delegate holds a plain pointer to this view. Should the scroll view outlive it, a late
// scroll event must not reach that pointer.
QuestionnaireScrollPageView::~QuestionnaireScrollPageView() { scrollView->delegate.reset(); }

void QuestionnaireScrollPageView::setContentOfTables(const std::vector<platform::Json>& items) {
  const double w = screenWidth();
  const double h = bounds().height();
  // Needs a view that is already owned by a shared pointer, so this cannot be done in the
  // constructor.
  auto self = sharedFrom(this);
  for (size_t i = 0; i < items.size(); ++i) {
    // Table i takes the i-th screen width: on a 375-point screen the third one starts at x = 750.
    auto page = std::make_shared<QuestionnaireTableView>(ui::Rect{w * static_cast<double>(i), 0, w, h});
    page->dataSource = self;
    page->delegate = self;
    page->homeTableView()->separatorStyle = ui::TableViewCellSeparatorStyle::None;
    page->homeTableView()->registerCellBuilder(QuestionnaireCell::kNibName, [] { return QuestionnaireCell::load(); });
    page->homeTableView()->registerCellBuilder(NoQuestionnaireCell::kNibName,
                                              [] { return NoQuestionnaireCell::load(); });
    page->shopTypeId = platform::Value::member(items[i], "shoptypeId").text();
    // Only the status rule refuses a page; a refused refresh empties the
    // page, no reply keeps it.
    pages_.emplace_back(kPageSize, Pages::Texts{}, PagingRules{.refusal = PagingRules::Refusal::StatusRule});
    pages_.back().attach(page);
    page->countOwnRows();
    scrollView->addSubview(page);
    // Grows in step with pages_, because pagesOf matches a table to its paging state by index.
    contentItems.push_back(page);
  }
  scrollView->setContentSize({w * static_cast<double>(items.size()), h});
}

// Finds the table by its address; null for one that is not among contentItems.
QuestionnaireScrollPageView::Pages* QuestionnaireScrollPageView::pagesOf(const BaseTableView& view) {
  for (size_t i = 0; i < contentItems.size() && i < pages_.size(); ++i) {
    if (contentItems[i].get() == &view) return &pages_[i];
  }
  return nullptr;
}

// The flag is cleared before the scroll starts, so that the pages passed on the way are not
// reported. The delegate hears of the target at once, without waiting for the animation.
void QuestionnaireScrollPageView::moveScrollowViewAthIndex(int index) {
  mNeedUseDelegate = false;
  const double w = screenWidth();
  scrollView->scrollRectToVisible({w * index, 0, w, bounds().height()}, true);
  mCurrentPage = index;
  if (auto d = delegate.lock()) d->didScrollPageViewChangedPage(index);
}

void QuestionnaireScrollPageView::freshContentTableAtIndex(int index) {
  // Checked while still signed: cast to size_t, a negative index would become a huge one.
  if (index < 0 || index >= static_cast<int>(contentItems.size())) return;
  contentItems[static_cast<size_t>(index)]->forceToFreshData();
}

void QuestionnaireScrollPageView::pagesDidScroll() {
  const double w = screenWidth();
  if (w <= 0) return;
  // Half a width is added so that the page changes at the midpoint. With w = 375, an offset of 187
  // gives floor(374.5 / 375) = 0 and 188 gives floor(375.5 / 375) = 1.
  const int page = static_cast<int>(std::floor((scrollView->contentOffset().x + w / 2) / w));
  if (page == mCurrentPage) return;
  mCurrentPage = page;
  // mCurrentPage is already updated by now, so it stays right during a move by code, which has
  // told the delegate itself.
  if (!mNeedUseDelegate) return;
  if (auto d = delegate.lock()) d->didScrollPageViewChangedPage(page);
}

void QuestionnaireScrollPageView::addLoopScrollowView(QuestionnaireTableView& page) {
  ListPictureHeader::addTo(*page.homeTableView(), sharedFrom(this));
}

void QuestionnaireScrollPageView::changeHeaderContentWithCustomTable(QuestionnaireTableView& page) {
  ListPictureHeader::refill(*page.homeTableView());
}

int QuestionnaireScrollPageView::numberOfSectionsInTableView(ui::TableView&, BaseTableView&) { return 1; }

int QuestionnaireScrollPageView::numberOfRowsInTableView(ui::TableView&, int, BaseTableView& view) {
  auto* page = feedbackPageOf(view);
  // An empty page still has one row, which cellForRowInTableView fills with the message.
  if (!page || page->tableInfoArray.empty()) return 1;
  return static_cast<int>(page->tableInfoArray.size());
}

std::shared_ptr<ui::TableViewCell> QuestionnaireScrollPageView::cellForRowInTableView(ui::TableView& tableView,
                                                                                      ui::IndexPath indexPath,
                                                                                      BaseTableView& view) {
  auto* page = feedbackPageOf(view);
  const size_t row = static_cast<size_t>(indexPath.row);
  // Covers the single row of an empty page, a row past the end and a null entry.
  if (!page || row >= page->tableInfoArray.size() || !page->tableInfoArray[row]) {
    auto cell = std::dynamic_pointer_cast<NoQuestionnaireCell>(
        tableView.dequeueReusableCellWithIdentifier(NoQuestionnaireCell::kNibName));
    // The table needs some cell, so a blank one is returned if the dequeued one is missing or of
    // another class.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    if (page) {
      cell->hasActAlertStr = page->hasActAlertStr;
      cell->notHasActAlertStr = page->notHasActAlertStr;
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<QuestionnaireCell>(
      tableView.dequeueReusableCellWithIdentifier(QuestionnaireCell::kNibName));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  cell->loadDataInfo(*page->tableInfoArray[row]);
  return cell;
}

float QuestionnaireScrollPageView::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView& view) {
  auto* page = feedbackPageOf(view);
  // The message row takes the table's full height; otherwise each row is 60 high.
  if (!page || page->tableInfoArray.empty()) return static_cast<float>(view.bounds().height());
  return static_cast<float>(QuestionnaireCell::kRowHeight);
}

void QuestionnaireScrollPageView::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                             BaseTableView& view) {
  auto* page = feedbackPageOf(view);
  const size_t row = static_cast<size_t>(indexPath.row);
  // A tap on an empty page's message row stops here, since row 0 is not below a size of 0.
  if (!page || row >= page->tableInfoArray.size()) return;
  // The questionnaire itself goes with the notification, so an observer needs neither the table
  // nor the row number.
  platform::NotificationCenter::defaultCenter().post(kGoQuestionPageNotification, page->tableInfoArray[row]);
}

void QuestionnaireScrollPageView::refreshData(DoneBlock done, BaseTableView& view) {
  if (auto* page = feedbackPageOf(view)) requestPage(*page, true, std::move(done));
}

void QuestionnaireScrollPageView::loadData(DoneBlock done, BaseTableView& view) {
  if (auto* page = feedbackPageOf(view)) requestPage(*page, false, std::move(done));
}

void QuestionnaireScrollPageView::requestPage(QuestionnaireTableView& page, bool isRefresh, DoneBlock done) {
  Pages* pages = pagesOf(page);
  if (!pages) return;
  // The number is fixed now and captured for the reply, so take() is told which page was asked for
  // even if the paging state has moved on.
  const int number = pages->pageToLoad(isRefresh);
  // The numbers are sent as text, and memberId is empty when there is no current member.
  const platform::Json params{{"typeId", page.shopTypeId},
                              {"pageSize", std::to_string(kPageSize)},
                              {"pageNumber", std::to_string(number)},
                              {"memberId", DataService::currentMemberId().value_or("")}};
  // Held weakly, so that a running request does not keep the table alive.
  std::weak_ptr<QuestionnaireTableView> weakPage = weakFrom(&page);
  DataService::call(operation::feedbackList, params,
                    guarded(this, [weakPage, number, isRefresh, done = std::move(done)](
                                      QuestionnaireScrollPageView& self, const Reply<>& reply) {
                      // The callable that guarded returns is run at once by the trailing (), so
                      // its captures by reference are still valid.
                      guarded(weakPage, [&](QuestionnaireTableView& p) {
                        // Looked up again and not captured, because a pointer into pages_ need not
                        // stay valid until the reply comes.
                        Pages* pages = self.pagesOf(p);
                        if (!pages) return;
                        // feedPageOf also sets the table's two texts, so they are up to date
                        // before done() runs.
                        pages->take(reply.with(feedPageOf(p, reply)), number, isRefresh);
                        p.pageIndex = pages->pageIndex();
                        // Index and rows are copied to the table before done(), so that whatever
                        // it sets off reads the new state.
                        p.tableInfoArray = pages->rows();
                        if (done) done();
                      })();
                    }));
}

}  // namespace nuvrel
