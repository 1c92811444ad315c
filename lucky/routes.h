#pragma once
// What the prize screens use of coin earning and the shopping area, which
// are built above lucky: the questionnaire offer shown for a questionnaire
// push, the questionnaire page and the shop web page. The shell fills these at start-up
// (shell/main_shell.cpp); screen tests fill the ones they use and clear them
// again. An empty route shows and opens nothing.
#include "platform/base/json.h"
#include "platform/ui/view_controller.h"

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

// The shop web page as the older prize list opens it: how it opens (0 loads
// the address as it is, 1 signs in to the shop first), the address, and
// whether its back button pops one screen only.
struct ShopPageRequest {
  int clickType = 0;
  std::string searchUrl;
  bool notPopAll = false;
};

struct LuckyRoutes {
  // The offer of a deciphered questionnaire push (its JSON object).
  std::function<std::shared_ptr<QuestionnaireOffer>(const platform::Json& push)> makeQuestionnaireOffer;
  // The questionnaire page of that questionnaire and address.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& questionnaireId, const std::string& questionUrl)>
      makeQuestionPage;
  // The questionnaire page at that address whose coins the activity names.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& activityId, const std::string& questionUrl)>
      makeActivityQuestionPage;
  // The shop web page.
  std::function<std::shared_ptr<ui::ViewController>(const ShopPageRequest& request)> makeShopPage;
};

// The one set of routes, filled and read on the main thread.
LuckyRoutes& luckyRoutes();

}  // namespace nuvrel
