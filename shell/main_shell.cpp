/*
 * Connects the separate parts of the client, which know one another only through tables of makers.
 * installMainShell() sets the maker of the tab shell and fills the member, lucky draw and home
 * tables with functions; a screen is built when one of them is called, not at installation. Where
 * a caller must set values on a screen, the maker returns the screen together with a typed face
 * for it. uninstallMainShell() empties the same tables again.
 */
#include "shell/main_shell.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "coinmall/zone/yun_exchange_shop_collection_view_controller.h"
#include "core/ui/controllers/tab_shell.h"
#include "downstairs/wallet/my_wallet_view_controller.h"
#include "earning/coins/yun_coin_view_controller.h"
#include "earning/question/question_dialog.h"
#include "earning/question/question_view_controller.h"
#include "earning/signin/sign_in_view_controller.h"
#include "home/routes.h"
#include "home/sample/sample_deatil_controller.h"
#include "lucky/draw/lucky_pan_view_controller.h"
#include "lucky/prize/kvr_my_prize_view_controller.h"
#include "lucky/routes.h"
#include "member/address/kvr_area_view_controller.h"
#include "member/personal/personal_info_helper.h"
#include "member/routes.h"
#include "shell/main_view_controller.h"
#include "shopping/area/more_shop_area_view_controller.h"
#include "shopping/area/shopping_good_detail_view_controller.h"
#include "shopping/web/weixin_shop_web_controller.h"

namespace nuvrel {
namespace {

// Gives a function that builds a new T on each call, for screens that need no values beforehand. T
// must derive from ui::ViewController, or the cast does not compile.
template <class T>
ScreenMaker maker() {
  return [] { return std::static_pointer_cast<ui::ViewController>(std::make_shared<T>()); };
}

// The questionnaire dialog as the prize screens see it; it is the dialog's
// delegate and hands the member's choice on.
class QuestionDialogOffer : public QuestionnaireOffer,
                            public QuestionDialogDelagate,
                            public std::enable_shared_from_this<QuestionDialogOffer> {
 public:
  explicit QuestionDialogOffer(std::shared_ptr<QuestionDialog> dialog) : dialog_(std::move(dialog)) {}

  void show() override {
    // Set here and not in the constructor, because weak_from_this() yields an empty pointer until
    // a shared_ptr owns the offer. The dialog gets only a weak pointer, so whoever asked for the
    // offer has to keep it while the dialog is up; the offer in turn owns the dialog, and no cycle
    // arises.
    dialog_->delegate = weak_from_this();
    dialog_->showDialog();
  }
  void close() override { dialog_->closeDialog(); }
  // A dialog without a model answers with an empty string, here and for the URL.
  std::string questionnaireId() const override { return model() ? model()->questionnaireId : std::string(); }
  std::string questionnaireUrl() const override { return model() ? model()->questionnaireUrl : std::string(); }

  void questionButtonDidClick(QuestionDialog&) override {
    // The callback is copied before the call, so it stays valid even if it replaces onAnswer or
    // lets go of this offer while it runs. An unset one is skipped.
    if (auto block = onAnswer) block();
  }
  void closeButtonDidClick(QuestionDialog&) override {
    if (auto block = onClose) block();
  }

 private:
  const std::shared_ptr<QuestionnaireNotificationModel>& model() const {
    return dialog_->questionnaireNotificationModel();
  }
  std::shared_ptr<QuestionDialog> dialog_;
};

// Opens the questions by questionnaire id; the maker for an activity's questions further down sets
// activityId on the same screen class instead.
std::shared_ptr<ui::ViewController> makeQuestionPage(const std::string& questionnaireId,
                                                     const std::string& questionUrl) {
  auto page = std::make_shared<QuestionViewController>();
  page->questionnaireId = questionnaireId;
  page->questionUrl = questionUrl;
  return page;
}

// The shop's web page as the prize screens set it.
class WeixinShopFace : public WeixinShopScreen {
 public:
  explicit WeixinShopFace(std::shared_ptr<WeixinShopWebController> screen) : screen_(std::move(screen)) {}
  void setClickType(int clickType) override { screen_->setClickType(clickType); }
  void setSearchUrl(std::string url) override { screen_->setSearchUrl(std::move(url)); }
  void setNotPopAll(bool notPopAll) override { screen_->setNotPopAll(notPopAll); }
  void setIsHomeShop(bool isHomeShop) override { screen_->setIsHomeShop(isHomeShop); }
  void setOrderId(std::string orderId) override { screen_->setOrderId(std::move(orderId)); }

 private:
  std::shared_ptr<WeixinShopWebController> screen_;
};

}  // namespace

void installLuckyRoutes() {
  LuckyRoutes& routes = luckyRoutes();
  routes.makeQuestionnaireOffer = [](const platform::Json& push) -> std::shared_ptr<QuestionnaireOffer> {
    auto dialog = QuestionDialog::load();
    // When the dialog cannot be loaded the caller gets null instead of an offer and has to check
    // for it.
    if (!dialog) return nullptr;
    auto model = std::make_shared<QuestionnaireNotificationModel>();
    // The push's fields are copied into the model before the dialog receives it, so the dialog
    // never sees a half-filled one.
    mapByName(*model, push);
    dialog->setFrame({0, 0, QuestionDialog::kWidth, QuestionDialog::kHeight});
    dialog->setQuestionnaireNotificationModel(model);
    return std::make_shared<QuestionDialogOffer>(dialog);
  };
  routes.makeQuestionPage = makeQuestionPage;
  routes.makeWeixinShopWeb = [] {
    auto screen = std::make_shared<WeixinShopWebController>();
    // Both halves point to the same web screen: the first is the controller to show, the second
    // the face to set it through.
    return LuckyRoutes::Typed<WeixinShopScreen>{screen, std::make_shared<WeixinShopFace>(screen)};
  };
  routes.makeSampleDetail = [](const std::string& sampleId, const std::string& calculateActivityId) {
    auto detail = std::make_shared<SampleDeatilController>();
    // The ids are set before the controller is handed over, so they are known by the time its view
    // loads.
    detail->sampleId = sampleId;
    detail->calculateActivityId = calculateActivityId;
    return std::static_pointer_cast<ui::ViewController>(detail);
  };
  routes.makeActivityQuestionPage = [](const std::string& activityId,
                                       const std::string& questionUrl) -> std::shared_ptr<ui::ViewController> {
    auto page = std::make_shared<QuestionViewController>();
    page->activityId = activityId;
    page->questionUrl = questionUrl;
    return page;
  };
}

void installMemberRoutes() {
  MemberRoutes& routes = memberRoutes();
  routes.makeMyPrize = maker<KVRMyPrizeViewController>();
  routes.makeMyWallet = maker<MyWalletViewController>();
  routes.makeYunCoin = maker<YunCoinViewController>();
  routes.makeExchangeHistory = maker<ExchangeHistoryController>();
  routes.makeContactEditor = [] {
    auto editor = std::make_shared<CloudCoinEditAddsViewController>();
    // The editor fills both fields itself, since it is the screen to show and also the interface
    // it is set through; no adapter is needed as for the web shop.
    return MemberRoutes::ContactEditor{editor, editor};
  };
}

// A screen with the face the home page sets it through.
template <class T, class Face>
std::function<HomeRoutes::Typed<Face>()> typedMaker() {
  return [] {
    auto screen = std::make_shared<T>();
    return HomeRoutes::Typed<Face>{screen, screen};
  };
}

void installHomeRoutes() {
  HomeRoutes& routes = homeRoutes();
  routes.makeLuckyPan = typedMaker<LuckyPanViewController, LuckyDrawScreen>();
  routes.makeSignIn = maker<SignInViewController>();
  routes.makeYunCoin = maker<YunCoinViewController>();
  routes.makeCoinZone = maker<YunExchangeShopCollectionViewController>();
  routes.makeCoinGoodDetail = typedMaker<CloudCoinGoodDetailController, CoinGoodDetailScreen>();
  routes.makeMoreShopArea = maker<MoreShopAreaViewController>();
  routes.makeShoppingGoodDetail = typedMaker<ShoppingGoodDetailViewController, ShoppingGoodScreen>();
  routes.makeAreaList = [](const std::string& currentAreaName, GlobalUtils::AreaGroupList areas) {
    auto list = std::make_shared<KVRAreaViewController>();
    list->setCurrentAreaName(currentAreaName);
    list->setAreaArr(areas);
    // The count is read from the list after setAreaArr(), not from the areas passed in, so it
    // matches what the list really holds. The current name is set before the areas.
    return HomeRoutes::AreaList{list, list->areaArr.size()};
  };
  routes.checkPersonalInfo = [](const std::shared_ptr<ui::ViewController>& presenter) {
    PersonalInfoHelper::fillPersonalInfo(presenter);
  };
}

// Has to run before a screen asks for one of these makers, which is why AppRunner::boot() calls it
// ahead of the launch. A repeated call assigns the same makers again.
void installMainShell() {
  setTabShellMaker([]() -> std::shared_ptr<ui::TabBarController> { return std::make_shared<MainViewController>(); });
  installMemberRoutes();
  installLuckyRoutes();
  installHomeRoutes();
}

void uninstallMainShell() {
  setTabShellMaker(nullptr);
  // Assigning a default table clears each of its makers, also one that a caller put there itself
  // after installMainShell().
  memberRoutes() = MemberRoutes{};
  luckyRoutes() = LuckyRoutes{};
  homeRoutes() = HomeRoutes{};
}

}  // namespace nuvrel
