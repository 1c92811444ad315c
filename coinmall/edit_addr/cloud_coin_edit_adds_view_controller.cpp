#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"

#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"
#include "core/store/settings_keys.h"
#include "core/ui/kit/weak_self.h"
#include "member/service/member_service.h"
#include "platform/base/notification_center.h"
#include "platform/store/settings_store.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace nuvrel {

CloudCoinEditAddsViewController::CloudCoinEditAddsViewController() { setTitle(kTitle); }

void CloudCoinEditAddsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setBackView("返回");
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  editView = CloudCoinEditAddrView::create({0, 0, screen.width(), screen.height() - 64});
  auto weak = weakFrom(this);
  editView->saveBlock = [weak](std::shared_ptr<MemberContactInfo> edited) {
    if (auto self = weak.lock()) self->saveContact(std::move(edited));
  };
  if (contactInfo) {
    showForm(contactInfo);
  } else {
    loadContact();
  }
}

void CloudCoinEditAddsViewController::showForm(const std::shared_ptr<MemberContactInfo>& contact) {
  editView->contactInfo = std::make_shared<MemberContactInfo>(contact ? *contact : MemberContactInfo());
  editView->layoutForm();
  view()->addSubview(editView);
}

void CloudCoinEditAddsViewController::loadContact() {
  showHUD();
  auto weak = weakFrom(this);
  MemberService::getMemberContactInfo([weak](const Reply<std::shared_ptr<MemberContactInfo>>& reply) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHUD();
    if (reply.status.isFailed()) {
      self->makeToast(reply.status.errorMsg);
      return;
    }
    self->showForm(reply.data);
  });
}

void CloudCoinEditAddsViewController::saveContact(std::shared_ptr<MemberContactInfo> edited) {
  if (!edited) return;
  showHUD();
  auto weak = weakFrom(this);
  MemberService::saveMemberContactInfo(*edited, [weak, edited](const Reply<>& reply) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHUD();
    if (reply.status.isFailed()) {
      self->makeToast(reply.status.errorMsg);
      return;
    }
    // What the server stored, apart from the form's record that may change.
    self->saved(std::make_shared<MemberContactInfo>(*edited));
  });
}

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
  auto weak = weakFrom(this);
  alertTool.showAlertView(*this, "", kLeaveQuestion, "取消", "确定", [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto* nav = self->navigationController()) nav->popViewController(true);
  }, {});
}

}  // namespace nuvrel
