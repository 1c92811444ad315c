/*
 * Hosts the three prize lists as pages and puts a questionnaire offer over them when a push names
 * one. viewDidLoad() adds the pages, styles the title strip and starts to listen; both
 * notifications end in showQuestionDialog(), which deciphers the push, has a route build the offer
 * and keeps it in `questionDialog_`. The offer's two buttons come back here and work on that kept
 * pointer. Offer and question page are both made through luckyRoutes(), and an unset route means
 * that nothing opens.
 */
#include "lucky/prize/kvr_my_prize_view_controller.h"

#include "core/net/my_encrypt.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "lucky/prize/prize_list_view_controllers.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {
namespace {

// The deciphered payload of the push a notification carries, when it opens.
std::optional<platform::Json> questionnairePush(const platform::Notification& notification) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a
  // notification with a different object is passed over.
  const auto* push = std::any_cast<platform::Json>(&notification.object);
  if (!push) return std::nullopt;
  const std::string parameter = platform::Value::member(*push, "parameter").text();
  if (parameter.empty()) return std::nullopt;
  auto plain = MyEncrypt::decryptUseDES(parameter, platform::Config::current().requestKey);
  if (!plain) return std::nullopt;
  auto payload = platform::parseJson(*plain);
  // Text that parses to a list or a bare value is turned down as well, so the caller always gets
  // an object.
  if (!payload || !payload->is_object()) return std::nullopt;
  return payload;
}

}  // namespace

KVRMyPrizeViewController::KVRMyPrizeViewController() { setTitle(kTitle); }

KVRMyPrizeViewController::~KVRMyPrizeViewController() {
  // An offer left open would stay over whatever screen comes next.
  if (questionDialog_) questionDialog_->close();
}

void KVRMyPrizeViewController::viewDidLoad() {
  ui::PagedTitleViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setUpAllViewController();
  titleStripColor = kTextLight;
  titleColor = ui::Color::white(0.5, 1);
  selectedTitleColor = kAccentOrange;
  titleFont = theme::titleFont();
  showsUnderline = true;
  underlineColor = kAccentOrange;
  auto& center = platform::NotificationCenter::defaultCenter();
  // One handler serves both notification names, so they lead to the same offer.
  auto show = guarded(this, [](KVRMyPrizeViewController& self, const platform::Notification& notification) {
    self.showQuestionDialog(notification);
  });
  questionnaireObserver_ = center.observe(kPrizesQuestionnaireNotification, show);
  bgQuestionnaireObserver_ = center.observe(kBgPrizesQuestionnaireNotification, show);
}

// The order here is the order of the titles, and the tests count on it: 0 to receive, 1 completed,
// 2 expired. A second call would add three more pages.
void KVRMyPrizeViewController::setUpAllViewController() {
  addChildViewController(std::make_shared<WillReceivePrizeViewController>());
  addChildViewController(std::make_shared<ReceivedPrizeViewController>());
  addChildViewController(std::make_shared<ExpirePrizeViewController>());
}

void KVRMyPrizeViewController::viewWillAppear(bool animated) {
  ui::PagedTitleViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
  hideTabBar(*this);
  // Done at each appearance and not once at load, because a screen pushed from here, such as the
  // prize detail, may leave the shared bar with another look.
  loadNavView();
}

void KVRMyPrizeViewController::loadNavView() {
  // The base screen's bar (this container is not one), with the black "返回".
  BarLook::standard().applyTo(*this);
  setBackView(*this, "返回");
}

void KVRMyPrizeViewController::showQuestionDialog(const platform::Notification& notification) {
  auto push = questionnairePush(notification);
  // Calling an empty std::function throws, so the route is tested first.
  if (!push || !luckyRoutes().makeQuestionnaireOffer) return;
  auto offer = luckyRoutes().makeQuestionnaireOffer(*push);
  // Every push reaches this screen; only one naming a questionnaire offers one.
  if (!offer || (offer->questionnaireId().empty() && offer->questionnaireUrl().empty())) return;
  // Both answers are connected and the offer is kept before it is shown, so a tap finds its
  // handler and the handler finds the offer.
  offer->onAnswer = memberAction(this, &KVRMyPrizeViewController::questionButtonDidClick);
  offer->onClose = memberAction(this, &KVRMyPrizeViewController::closeButtonDidClick);
  questionDialog_ = offer;
  offer->show();
}

void KVRMyPrizeViewController::questionButtonDidClick() {
  if (!questionDialog_) return;
  // Closed first, so the offer goes away even if no page can be made. The object is still held,
  // and its id and address can be read below.
  questionDialog_->close();
  if (!luckyRoutes().makeQuestionPage) return;
  auto page = luckyRoutes().makeQuestionPage(questionDialog_->questionnaireId(), questionDialog_->questionnaireUrl());
  if (!page) return;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void KVRMyPrizeViewController::closeButtonDidClick() {
  // The pointer is kept after closing, so questionDialog() still returns this offer.
  if (questionDialog_) questionDialog_->close();
}

}  // namespace nuvrel
