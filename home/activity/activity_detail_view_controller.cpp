/*
 * Loads one activity by kind, gives the result to the content view and turns the view's taps into
 * a reminder, a group join, a draw or a pushed page. The model from the list is split by its type
 * once, when the view loads, and later steps test those typed pointers together with the kind. A
 * reply builds a detail model that this screen owns while the view holds it weakly, and only then
 * do taps on the main button take effect. Reminder and join bring the list's object and the detail
 * to the same state, then have the view redraw.
 */
#include "home/activity/activity_detail_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "home/activity/activity_reminder.h"
#include "home/activity/group_join.h"
#include "home/routes.h"
#include "home/sample/sample_deatil_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

ActivityDetailViewController::ActivityDetailViewController() { setTitle(kTitle); }

// Order matters: the typed pointers must be set before the request picks its key, and the content
// view must exist before a reply is written into it. A model of another type leaves its pointer
// null.
void ActivityDetailViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  robModel = std::dynamic_pointer_cast<RobbingActModel>(model);
  willModel = std::dynamic_pointer_cast<WillRobActModel>(model);
  groupModel = std::dynamic_pointer_cast<RobGroupActModel>(model);
  initContentView();
  requestDataByActId();
  // The view tells this screen of taps through a weak reference, so the two do not keep each other
  // alive.
  detailView->delegate = weakFrom(this);
}

void ActivityDetailViewController::initContentView() {
  view()->setBackgroundColor(kPageGrey);
  extendedLayoutIncludesOpaqueBars = false;
  setBackView("返回");
  setTitle(kTitle);
  detailView = std::make_shared<ActivityDetailView>(ui::Rect{0, 0, screenWidth(), screenHeight() - 64});
  // The view hands (address, goods id); the screen takes (goods id, address).
  detailView->buyClickBlock = guarded(this, [](ActivityDetailViewController& self, const std::string& url,
                                               const std::string& goodId) { self.goBuyGoodId(goodId, url); });
  detailView->toSampleDetail = guarded(this, [](ActivityDetailViewController& self, const std::string& sampleId) {
    self.goToSampleDeatilPage(sampleId);
  });
  detailView->upLockNotiBlock = guarded(this, [](ActivityDetailViewController& self, std::function<void()> finish) {
    self.clickUpdataLocalNotiRob(std::move(finish));
  });
  detailView->goLuckBlock = guarded(this, [](ActivityDetailViewController& self, std::function<void()> finish) {
    self.clickGoLuckRob(std::move(finish));
  });
  detailView->getCommBlock = guarded(this, [](ActivityDetailViewController& self, std::function<void()> finish) {
    self.clickGetCommunityRob(std::move(finish));
  });
  // From the countdown's end on, the button opens the draw.
  detailView->drawOpenedBlock = guarded(this, [](ActivityDetailViewController& self) { self.drawOpen_ = true; });
  view()->addSubview(detailView);
  detailView->loadContentView();
}

// Picks the key by kind and falls back to activityId when the kind has no matching model. Kind 3
// with togetherId "31" sends togetherId "31" to togetherDetail; kind 4 sends activityId to
// robDetail. The kind is captured with the request, so the reply is read as what was asked for.
void ActivityDetailViewController::requestDataByActId() {
  const bool group = robType == 3;
  std::string key = activityId;
  if (robType == 1 && robModel) key = robModel->activityId.text();
  if (robType == 2 && willModel) key = willModel->activityId.text();
  if (group && groupModel) key = groupModel->togetherId.text();
  platform::Json params = DataService::createDefaultParams();
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  params["areaId"] = area ? area->areaId.text() : "";
  params[group ? "togetherId" : "activityId"] = key;
  DataService::call(group ? operation::togetherDetail : operation::robDetail, params,
                    requests().indicated<platform::Json>(this, [group](ActivityDetailViewController& self,
                                                                       const Reply<>& reply) {
                      // A failure leaves loaded_ false, so the list stays empty and the button
                      // inert.
                      if (!reply.isSuccessful()) {
                        self.makeToast(kLoadFailed);
                        return;
                      }
                      if (group) self.loadTogetherRobDetail(reply.data);
                      else self.loadWillOrIngRobDetail(reply.data);
                    }));
}

void ActivityDetailViewController::loadWillOrIngRobDetail(const platform::Json& data) {
  robDetailModel = BaseModel::initWithDataDic<RobDetailModel>(data.is_object() ? data : platform::Json::object());
  // The list's flag decides what a tap does, so the button shows it.
  if (robType == 2 && willModel) {
    // Anything but "1" becomes "0", because the view offers the reminder only on exactly "0"; an
    // empty flag would otherwise read as one to cancel.
    robDetailModel->isRemind = platform::Value(willModel->isRemind.text() == "1" ? "1" : "0");
  }
  loaded_ = true;
  // The view keeps no ownership of this, so robDetailModel has to hold it for as long as it is
  // shown.
  detailView->detailModel = robDetailModel;
  detailView->refreshView();
}

void ActivityDetailViewController::loadTogetherRobDetail(const platform::Json& data) {
  groupRobDeatil = BaseModel::initWithDataDic<GroupRobDetailModel>(data.is_object() ? data : platform::Json::object());
  loaded_ = true;
  detailView->groupDeatilModel = groupRobDeatil;
  detailView->refreshView();
}

void ActivityDetailViewController::activityDetailViewBtnDidClick(ActivityDetailView&) {
  // Nothing is on screen before the detail loaded: the button does nothing.
  if (!loaded_) return;
  // Comes before the kinds, since an upcoming grab whose countdown ended would otherwise have its
  // reminder toggled.
  if (drawOpen_) {
    openLuckyDraw();
    return;
  }
  if (robType == 2 && willModel && robDetailModel) {
    robDetailModel->isRemind = willModel->isRemind;
    // The callback carries the row's model itself, so the redraw copies the flag from the object
    // that was toggled.
    std::shared_ptr<WillRobActModel> list = willModel;
    ActivityReminder::toggle(list, {.redraw = guarded(this, [list](ActivityDetailViewController& self) {
                                      self.robDetailModel->isRemind = list->isRemind;
                                      self.detailView->refreshView();
                                      self.model = list;
                                    })});
  } else if (robType == 3) {
    clickGetToCommunityBtn();
  }
}

void ActivityDetailViewController::clickGetToCommunityBtn() {
  if (!groupModel) return;
  // Held by the callback, so the counts go to the detail that was on show when the button was
  // tapped.
  std::shared_ptr<GroupRobDetailModel> detail = groupRobDeatil;
  auto redraw = guarded(this, [](ActivityDetailViewController& self) { self.detailView->refreshView(); });
  GroupJoin::join(groupModel, [redraw, detail](bool joined) {
    if (!joined) return;
    // The detail gains the same one neighbour as the list.
    if (detail) {
      // Status "1" is what makes the redraw turn the button to its disabled form; a total of "12"
      // becomes "13".
      detail->togetherStatus = platform::Value("1");
      detail->togetherTotal = platform::Value(std::to_string(detail->togetherTotal.intValue() + 1));
    }
    redraw();
  });
}

void ActivityDetailViewController::openLuckyDraw() {
  if (!homeRoutes().makeLuckyPan || !robDetailModel) return;
  auto route = homeRoutes().makeLuckyPan();
  if (!route.screen || !route.face) return;
  // The last match wins: the running grab's id, then the upcoming one's, then the screen's own.
  std::string key = activityId;
  if (willModel) key = willModel->activityId.text();
  if (robModel) key = robModel->activityId.text();
  route.face->setActivityId(key);
  route.face->setCabinetId(robDetailModel->cabinetId.text());
  push(route.screen);
}

void ActivityDetailViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ActivityDetailViewController::goBuyGoodId(const std::string& goodId, const std::string& url) {
  // A goods id stops the page even when an address is present; only an address alone opens it.
  if (!goodId.empty() || !GlobalUtils::notEmpty(platform::Value(url))) return;
  auto page = std::make_shared<AdvWebViewController>();
  page->setSearchUrl(url);
  push(page);
}

void ActivityDetailViewController::goToSampleDeatilPage(const std::string& sampleId) {
  auto sample = std::make_shared<SampleDeatilController>();
  sample->sampleId = sampleId;
  push(sample);
}

void ActivityDetailViewController::clickUpdataLocalNotiRob(std::function<void()> finish) {
  if (auto d = delegate.lock()) d->clickUpdateLoaclNotiBtn(model, std::move(finish));
}

void ActivityDetailViewController::clickGoLuckRob(std::function<void()> finish) {
  if (auto d = delegate.lock()) d->clickGoToLuckBtn(model, std::move(finish));
}

void ActivityDetailViewController::clickGetCommunityRob(std::function<void()> finish) {
  if (auto d = delegate.lock()) d->clickGetToCommunityBtn(model, std::move(finish));
}

}  // namespace nuvrel
