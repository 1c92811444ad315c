#pragma once
// The questionnaire offer after a prize was collected: the coins it pays
// and two buttons that tell the delegate what the member chose. The dialog
// never closes itself; its delegate does.
#include "core/model/model_field.h"
#include "core/ui/feedback/dialog.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"

#include <memory>
#include <string>

namespace nuvrel {

// A questionnaire push, deciphered; every field is text.
class QuestionnaireNotificationModel : public Mappable {
 public:
  std::string type;
  std::string activityId;
  std::string questionnaireId;
  std::string questionnaireUrl;
  std::string scoreNum;

  const ModelFieldTable& fieldTable() const override;
};

class QuestionDialog;

// Both operations are optional: the defaults do nothing.
class QuestionDialogDelagate {
 public:
  virtual ~QuestionDialogDelagate() = default;
  virtual void questionButtonDidClick(QuestionDialog& dialog) {}
  virtual void closeButtonDidClick(QuestionDialog& dialog) {}
};

class QuestionDialog : public Dialog {
 public:
  static constexpr const char* kNibName = "QuestionDialog";
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 250;
  static void registerBuilder();
  // The first object of "QuestionDialog".
  static std::shared_ptr<QuestionDialog> load();

  std::weak_ptr<QuestionDialogDelagate> delegate;
  std::weak_ptr<ui::Label> scoreNum;
  std::weak_ptr<ui::Label> detailScoreNum;
  std::weak_ptr<ui::Button> questionBtn;
  std::weak_ptr<ui::Button> closeBtn;

  const std::shared_ptr<QuestionnaireNotificationModel>& questionnaireNotificationModel() const { return model_; }
  void setQuestionnaireNotificationModel(std::shared_ptr<QuestionnaireNotificationModel> model);

  void questionButtonClicked();
  void closeButtonClicked();
  void awakeFromNib() override;

 private:
  std::shared_ptr<QuestionnaireNotificationModel> model_;
};

}  // namespace nuvrel
