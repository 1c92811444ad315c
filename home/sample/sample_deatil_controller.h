#pragma once
// "样品详情": one trial sample (`operation::sampleDetail`). The upper page shows
// its pictures and goods block; pulling up past the end moves to the lower
// page, its web page (loaded once), and pulling down there moves back. "分享给好友"
// shares it.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/feedback/share_manage.h"
#include "home/sample/sample_detail_model.h"
#include "home/sample/sample_detail_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/web/web_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class SampleDeatilController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "样品详情";
  static constexpr const char* kNoNetwork = "网络无连接,请重试";
  static constexpr const char* kNoShare = "此样品不能分享";
  static constexpr const char* kShareTitle = "分享给好友";
  static constexpr double kPageMove = 0.5;

  SampleDeatilController();

  std::string sampleId;
  std::string calculateActivityId;  // sent as "activityId" when not empty
  void setSampleId(std::string id) { sampleId = std::move(id); }
  void setCalculateActivityId(std::string id) { calculateActivityId = std::move(id); }

  std::shared_ptr<SampleDetailModel> detailModel;
  std::shared_ptr<ui::ScrollView> container;
  std::shared_ptr<ui::TableView> upperPage;
  std::shared_ptr<SampleDetailView> sampleView;
  std::shared_ptr<ui::View> lowerTitleBar;
  std::shared_ptr<ui::WebView> webView;
  std::shared_ptr<ShareManage> share;
  double pageHeight = 0;  // b: the upper page's height
  bool webLoaded = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void requestData();
  void loadData(const Reply<>& reply);
  void loadDataView();
  void loadWebView();
  void shareSampleClick();
  // The two page moves the pull views start.
  void showLowerPage();
  void showUpperPage();
  // 0.5 s to the lower page (its web page loaded once) or back up.
  void movePage(bool lower);

  int numberOfRowsInSection(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return sampleView ? sampleView->viewHeight : 0; }
};

}  // namespace nuvrel
