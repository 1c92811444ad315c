/*
 * Connects the contact form to the member service and decides where a saved contact goes.
 * viewDidLoad() shows the opener's contact, or loads one first; the form's saveBlock leads to
 * saveContact(), and an accepted reply leads to saved(), which branches on SourceViewController.
 * The opener must set contactInfo before the view loads, while the source, callback and sample
 * detail are read only after a save.
 */
#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"

#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"
#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "platform/base/notification_center.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/member/member_service.h"

namespace nuvrel {

CloudCoinEditAddsViewController::CloudCoinEditAddsViewController() { setTitle(kTitle); }

void CloudCoinEditAddsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setBackView("返回");
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // The height leaves out the 64 points taken by the bars at the top.
  editView = CloudCoinEditAddrView::create({0, 0, screen.width(), screen.height() - 64});
  editView->saveBlock = memberAction(this, &CloudCoinEditAddsViewController::saveContact);
  if (contactInfo) {
    showForm(contactInfo);
  } else {
    loadContact();
  }
}

// Gives the form a fresh copy, or an empty record when there is no contact. The form joins the
// view only here, so while loading, or after a failed load, no unbuilt form is on screen.
void CloudCoinEditAddsViewController::showForm(const std::shared_ptr<MemberContactInfo>& contact) {
  editView->contactInfo = std::make_shared<MemberContactInfo>(contact ? *contact : MemberContactInfo());
  editView->layoutForm();
  view()->addSubview(editView);
}

// The handler gets the controller as an argument instead of capturing it. When the request fails
// the form stays unbuilt and the network text is shown.
void CloudCoinEditAddsViewController::loadContact() {
  MemberService::getMemberContactInfo(requests().reply<std::shared_ptr<MemberContactInfo>>(
      this,
      [](CloudCoinEditAddsViewController& self, const Reply<std::shared_ptr<MemberContactInfo>>& reply) {
        self.showForm(reply.data);
      },
      ResponseStatus::kNetworkErrorText));
}

void CloudCoinEditAddsViewController::saveContact(std::shared_ptr<MemberContactInfo> edited) {
  if (!edited) return;
  MemberService::saveMemberContactInfo(
      *edited, requests().reply<platform::Json>(
                   this,
                   [edited](CloudCoinEditAddsViewController& self, const Reply<>&) {
                     // What the server stored, apart from the form's record that may change.
                     self.saved(std::make_shared<MemberContactInfo>(*edited));
                   },
                   ResponseStatus::kNetworkErrorText));
}

// Runs only after the server took the contact. An unknown source does nothing more. In the two
// callback cases this screen does not pop itself; leaving is up to the callback.
void CloudCoinEditAddsViewController::saved(std::shared_ptr<MemberContactInfo> contact) {
  switch (SourceViewController) {
    case kFromGoodDetail: {
      auto pay = std::make_shared<CloudCoinMailConfirmPayViewController>();
      pay->contactInfo = contact;
      pay->sampleDetail = sampleDetail;
      pay->hidesBottomBarWhenPushed = true;
      if (auto* nav = navigationController()) nav->pushViewController(pay, true);
      break;
    }
    case kFromPostage:
      if (saveCompleteBlock) saveCompleteBlock(contact);
      break;
    case kFromMeTab: {
      makeToast(kSaved);
      contactInfo = contact;
      auto& settings = platform::SettingsStore::standard();
      // The flag is stored before the notification goes out, so an observer that reads it on the
      // notification sees the new value.
      settings.setBool(settings_keys::kShowNoAddrInfoDot, false);
      settings.synchronize();
      platform::NotificationCenter::defaultCenter().post(kUpdateMeItemRedBot);
      if (saveCompleteBlock) saveCompleteBlock(contact);
      break;
    }
    default:
      break;
  }
}

void CloudCoinEditAddsViewController::backAction() {
  // Asks even when nothing was edited. The first handler belongs to "确定" and pops the screen; the
  // empty one belongs to "取消", which stays.
  alertTool.showAlertView(*this, "", kLeaveQuestion, "取消", "确定",
                          guarded(this,
                                  [](CloudCoinEditAddsViewController& self) {
                                    if (auto* nav = self.navigationController()) nav->popViewController(true);
                                  }),
                          {});
}

}  // namespace nuvrel
