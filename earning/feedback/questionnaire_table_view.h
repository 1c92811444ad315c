#pragma once
// One feedback page: the questionnaires of one type on the paged list (pull
// down for page 1, pull up for the next), starting to refresh as soon as it
// is made. Its owner answers the rows and loads the pages; while the page has
// no questionnaires the owner still gets asked, for the one empty-page row.
#include "core/ui/lists/base_table_view.h"
#include "earning/feedback/feed_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// The page's owner answers the same calls as a paged list's owner.
using QuestionnaireTableViewDataSource = BaseTableViewDataSource;
using QuestionnaireTableViewDelegate = BaseTableViewDelegate;

class QuestionnaireTableView : public BaseTableView {
 public:
  explicit QuestionnaireTableView(ui::Rect frame);

  const std::shared_ptr<ui::TableView>& homeTableView() const { return myTableView(); }

  std::vector<std::shared_ptr<FeedInfo>> tableInfoArray;
  // The page's feedback type.
  std::string shopTypeId;
  // The last page asked for.
  int64_t pageIndex = 0;
  // The texts of the last reply, for the empty-page row.
  std::string hasActAlertStr;
  std::string notHasActAlertStr;

  // The list counts the questionnaires, and one row while there are none,
  // so that its owner is asked for the empty-page row too.
  void countOwnRows();
};

}  // namespace nuvrel
