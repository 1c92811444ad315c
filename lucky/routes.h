#pragma once
// What the prize screens use of coin earning, which is built above lucky:
// the questionnaire offer shown for a questionnaire push and the
// questionnaire page. The shell fills these at start-up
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

struct LuckyRoutes {
  // The offer of a deciphered questionnaire push (its JSON object).
  std::function<std::shared_ptr<QuestionnaireOffer>(const platform::Json& push)> makeQuestionnaireOffer;
  // The questionnaire page of that questionnaire and address.
  std::function<std::shared_ptr<ui::ViewController>(const std::string& questionnaireId, const std::string& questionUrl)>
      makeQuestionPage;
};

// The one set of routes, filled and read on the main thread.
LuckyRoutes& luckyRoutes();

}  // namespace nuvrel
