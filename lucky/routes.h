#pragma once
// What the lucky screens open of other subsystems: the questionnaire offer
// shown for a questionnaire push and the questionnaire page (coin earning),
// the shop's web page (shopping area) and a sample's detail (home). The shell fills these at start-up
// (shell/main_shell.cpp); screen tests fill the ones they use and clear them
// again. An empty route shows and opens nothing.
#include "platform/base/json_fwd.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

// A questionnaire offer as a prize screen sees it: shown over the key window
// at 320 x 250 until the screen closes it.
class QuestionnaireOffer {
 public:
  virtual ~QuestionnaireOffer() = default;
  virtual void show() = 0;
  virtual void close() = 0;
  virtual std::string questionnaireId() const = 0;
  virtual std::string questionnaireUrl() const = 0;

  std::function<void()> onAnswer;  // the member wants to answer
  std::function<void()> onClose;   // the member declines
};

// The shop's web page (shopping's WeixinShopWebController), set before the
// push: clickType 0 loads searchUrl, 1 signs on to the shop first.
class WeixinShopScreen {
 public:
  virtual ~WeixinShopScreen() = default;
  virtual void setClickType(int clickType) = 0;
  virtual void setSearchUrl(std::string url) = 0;
  virtual void setNotPopAll(bool notPopAll) = 0;
  virtual void setIsHomeShop(bool isHomeShop) = 0;
  virtual void setOrderId(std::string orderId) = 0;
};

struct LuckyRoutes {
  // A screen and the face it is set through.
  template <class Face>
  struct Typed {
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<Face> face;
  };


  // The offer of a deciphered questionnaire push (its JSON object).
  std::function<std::shared_ptr<QuestionnaireOffer>(const platform::Json& push)> makeQuestionnaireOffer;
  // The questionnaire page of that questionnaire and address.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& questionnaireId, const std::string& questionUrl)>
      makeQuestionPage;
  // The shop's web page a prize's buy link opens.
  std::function<Typed<WeixinShopScreen>()> makeWeixinShopWeb;
  // A sample's detail, its clicks counted under that activity.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& sampleId, const std::string& calculateActivityId)>
      makeSampleDetail;
  // The questionnaire page at that address whose coins the activity names.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& activityId, const std::string& questionUrl)>
      makeActivityQuestionPage;
};

// The one set of routes, filled and read on the main thread.
LuckyRoutes& luckyRoutes();

}  // namespace nuvrel
