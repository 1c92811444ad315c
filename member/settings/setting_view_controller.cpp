/*
 * Shows a table with a push switch and the app's version, and handles the replies behind both. The
 * switch reports to changPushSwitch, which sends the wanted value; loadData then writes it into
 * the session's member extension once the server has agreed. Each time the switch cell is
 * requested it is set again from the session, so the session holds the lasting state and ext is
 * this screen's handle on it. A version reply passes through loadVersionData, which compares
 * versions, to showUpdateInfo, which presents the result.
 */
#include "member/settings/setting_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/personal/person_info_list_cell.h"
#include "platform/store/device_profile.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
// Lays itself out once, from the screen width. At width 320 the version text spans 200 to 300,
// leaving the same 20 points on the right that the title leaves on the left.
CheckVersionCell::CheckVersionCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const double width = screenWidth();
  // The frame is set first because the height read back from it sizes the version label and places
  // the bottom line, at 43.5 for a height of 44.
  contentView()->setFrame({0, 0, width, 44});
  const double height = contentView()->frame().size.height;
  titleLabel = systemLabel(
      {.text = "版本更新", .font = theme::bodyFont(), .colour = kListTitle, .frame = ui::Rect{20, 13, 200, 20}});
  contentView()->addSubview(titleLabel);
  versionMessage = systemLabel({.text = "当前版本" + platform::DeviceProfile::current().appShortVersion,
                                .font = theme::smallFont(),
                                .colour = ui::Color::gray(),
                                .alignment = ui::TextAlignment::Right,
                                .frame = ui::Rect{width - 120, 0, 100, height}});
  contentView()->addSubview(versionMessage);
  // The loop goes over the addresses of the two members, so each new view is stored in the cell
  // itself. The lines are added after the labels and therefore lie above them.
  for (auto* line : {&spaHeadView, &spaFootView}) {
    *line = std::make_shared<ui::View>();
    (*line)->setBackgroundColor(kLineGrey);
    contentView()->addSubview(*line);
  }
  spaHeadView->setFrame({0, 0, width, 0.5});
  spaFootView->setFrame({0, height - 0.5, width, 0.5});
}

void SettingViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The bar's look is the base screen's, applied on every appearance.
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
  view()->setBackgroundColor(ui::Color::white(1, 1));
  setBackView("返回");
  setTitle("设置");
  initContentView();
}

void SettingViewController::initContentView() {
  const auto bounds = ui::Screen::mainScreen().bounds();
  // The table is 64 points shorter than the screen: a height of 568 gives 504.
  contentView = std::make_shared<ui::TableView>(
      ui::Rect{0, 0, bounds.size.width, bounds.size.height - 64}, ui::TableViewStyle::Plain);
  contentView->setBackgroundColor(kPageGrey);
  contentView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  contentView->setDataSource(sharedFrom(this));
  contentView->setDelegate(sharedFrom(this));
  view()->addSubview(contentView);
  contentView->reloadData();
}

std::shared_ptr<ui::TableViewCell> SettingViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath indexPath) {
  // Section 1 is the version row and any other section gets the switch row. The version text is
  // set in the cell's constructor and does not change while the app runs, so a reused cell needs
  // no update.
  if (indexPath.section == 1) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("CheckVersionCell");
    return cell ? cell : std::make_shared<CheckVersionCell>("CheckVersionCell");
  }
  // The table hands back the base cell type. If nothing is queued, or the cast fails, the pointer
  // is null and a new cell is made.
  auto cell = std::dynamic_pointer_cast<person_info::SettingListCell>(
      tableView.dequeueReusableCellWithIdentifier(person_info::SettingListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<person_info::SettingListCell>();
  auto info = GlobalUtils::getInstance().getMemberInfo();
  // Refreshed whenever this cell is built, because loadData falls back on it. Without member info
  // or an extension it is null and the switch shows off.
  ext = info ? info->memberExt : nullptr;
  cell->messageSwitch->setOn(ext && ext->pushSwitch.intValue() != 0);
  // Set on reused cells too, so the switch reports to this screen whichever way the cell was
  // obtained.
  cell->setChangePushSwitchBlock(memberAction(this, &SettingViewController::changPushSwitch));
  return cell;
}

std::shared_ptr<ui::View> SettingViewController::viewForHeaderInSection(ui::TableView&, int) {
  auto header = std::make_shared<ui::View>();
  header->setFrame({0, 0, screenWidth(), 20});
  // A clear view lets the table's grey show through as a gap above the section.
  header->setBackgroundColor(ui::Color::clear());
  return header;
}

// Needs a logged-in member for the id; without one nothing is sent. The wanted value is captured
// in the reply handler because loadData takes it from there and not from the reply.
void SettingViewController::changPushSwitch(bool on) {
  auto member = GlobalUtils::getInstance().getMember();
  if (!member) return;
  platform::Json params = {{"memberId", member->memberId.text()}, {"pushSwitch", on ? "1" : "0"}};
  DataService::call(operation::pushSwitch, params,
                    requests().indicated<platform::Json>(
                        this, [on](SettingViewController& self, const Reply<>& reply) { self.loadData(reply, on); }));
}

void SettingViewController::loadData(const Reply<>& reply, bool on) {
  // No answer is tested before refusal, since only an answered request can carry the server's own
  // error text.
  if (!reply.answered) return makeToast("网络繁忙，请稍后重试");
  if (!reply.isSuccessful()) return makeToast(reply.status.errorMsg);
  auto& session = GlobalUtils::getInstance();
  auto stored = session.getMemberExt();
  // The session's extension comes first, so its other fields survive the save; next the one this
  // screen last read; a fresh one only when neither exists.
  if (!stored) stored = ext ? ext : std::make_shared<MemberExt>();
  // The request sends "1" or "0" as text, but a JSON boolean is stored. The object is changed in
  // place and then saved, and ext is pointed at it so that the screen and the session agree.
  stored->pushSwitch = platform::Value(platform::Json(on));
  ext = stored;
  session.saveMemberExt(stored);
  makeToast("设置成功");
}

void SettingViewController::loadVersionData(const Reply<>& reply) {
  if (!reply.answered) return makeToast("网络繁忙，请稍后重试");
  if (!reply.isSuccessful()) return makeToast(reply.status.errorMsg);
  std::string newest = platform::Value::member(reply.data, "ios").text();
  std::string description = platform::Value::member(reply.data, "iosDescription").text();
  std::string own = platform::DeviceProfile::current().appShortVersion;
  // The running version goes first and the server's second; swapping them would turn the
  // comparison round.
  showUpdateInfo(GlobalUtils::isUpdate(own, newest), newest, description);
}

// Both cases share the final present call, so each branch must create the alert. The description
// is shown only for a newer version. The cancel action has no handler and just closes the alert,
// while the other opens the store page.
void SettingViewController::showUpdateInfo(bool isUpdate, const std::string& newVersion,
                                           const std::string& description) {
  std::shared_ptr<ui::AlertController> alert;
  if (isUpdate) {
    alert = ui::AlertController::create("发现新版本" + newVersion, description);
    alert->addAction(ui::AlertAction::create("稍后再说", ui::AlertActionStyle::Cancel));
    alert->addAction(ui::AlertAction::create("立刻去更新", ui::AlertActionStyle::Default, [](ui::AlertAction&) {
      ui::Application::shared().openURL(storePageAddress);
    }));
  } else {
    alert = ui::AlertController::create("当前为最新版本", "");
    alert->addAction(ui::AlertAction::create("确定", ui::AlertActionStyle::Default));
  }
  presentViewController(alert, true);
}

}  // namespace nuvrel
