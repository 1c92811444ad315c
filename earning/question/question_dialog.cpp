/*
 * Builds the questionnaire offer in code, registers it with the view builder under a nib name and
 * connects it to its delegate. load registers the factory and asks the builder for the dialog; the
 * factory creates the subviews and sets the outlets that awakeFromNib then needs for rounding and
 * button actions. Setting the model afterwards fills both texts, and a tap goes on to the
 * delegate.
 */
#include "earning/question/question_dialog.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_category.h"
#include "platform/ui/views/builder.h"

namespace nuvrel {

// Maps each text key to a member. The table is built on the first call and shared by all models,
// which works because it holds member pointers and no values of one object.
const ModelFieldTable& QuestionnaireNotificationModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("type", &QuestionnaireNotificationModel::type),
      modelField("activityId", &QuestionnaireNotificationModel::activityId),
      modelField("questionnaireId", &QuestionnaireNotificationModel::questionnaireId),
      modelField("questionnaireUrl", &QuestionnaireNotificationModel::questionnaireUrl),
      modelField("scoreNum", &QuestionnaireNotificationModel::scoreNum),
  };
  return kTable;
}

void QuestionDialog::registerBuilder() {
  // load comes through here each time, so a name already registered is left as it is.
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto dialog = std::make_shared<QuestionDialog>();
    dialog->setFrame({0, 0, kWidth, kHeight});
    dialog->setBackgroundColor(ui::Color::white());
    auto score = std::make_shared<ui::Label>(ui::Rect{0, 28, kWidth, 50});
    score->setFont(ui::Font::boldSystem(40));
    score->setTextColor(kAccentOrange);
    score->setTextAlignment(ui::TextAlignment::Center);
    auto detail = std::make_shared<ui::Label>(ui::Rect{24, 88, kWidth - 48, 64});
    detail->setFont(theme::bodyFont());
    detail->setTextColor(ui::Color::rgb(80, 80, 80));
    detail->setTextAlignment(ui::TextAlignment::Center);
    detail->setNumberOfLines(0);
    auto question = std::make_shared<ui::Button>(ui::Rect{40, 170, kWidth - 80, 44});
    question->setTitle("填写问卷");
    question->setFont(theme::titleFont());
    question->setTitleColor(ui::Color::white());
    question->setBackgroundColor(kAccentBlue);
    question->setAccessibilityIdentifier("questionBtn");
    // Its right edge is at 280 + 34 = 314, which leaves 6 points to the dialog's edge, the same as
    // above it.
    auto close = std::make_shared<ui::Button>(ui::Rect{kWidth - 40, 6, 34, 34});
    close->setTitle("×");
    close->setFont(ui::Font::system(24));
    close->setTitleColor(kMutedGrey);
    close->setAccessibilityIdentifier("closeBtn");
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{score, detail, question, close})
      dialog->addSubview(sub);
    // The outlets are weak and do not keep the controls alive; once the local pointers are gone,
    // the dialog's subviews do.
    dialog->scoreNum = score;
    dialog->detailScoreNum = detail;
    dialog->questionBtn = question;
    dialog->closeBtn = close;
    return dialog;
  });
}

std::shared_ptr<QuestionDialog> QuestionDialog::load() {
  registerBuilder();
  return ui::Builder::loadFirst<QuestionDialog>(kNibName);
}

// Outlets that are not set are skipped, so a dialog made without the factory is still rounded but
// has no button actions.
void QuestionDialog::awakeFromNib() {
  makeRound(*this);
  if (auto button = questionBtn.lock()) {
    makeRound(*button);
    button->addTarget(this, memberAction(this, &QuestionDialog::questionButtonClicked), ui::kControlEventTouchUpInside);
  }
  if (auto button = closeBtn.lock())
    button->addTarget(this, memberAction(this, &QuestionDialog::closeButtonClicked), ui::kControlEventTouchUpInside);
}

// The coins are inserted as text, so "20" shows as "+20". A null model clears the stored one and
// leaves the number out of both texts.
void QuestionDialog::setQuestionnaireNotificationModel(std::shared_ptr<QuestionnaireNotificationModel> model) {
  model_ = std::move(model);
  const std::string coins = model_ ? model_->scoreNum : std::string();
  if (auto label = scoreNum.lock()) label->setText("+" + coins);
  if (auto label = detailScoreNum.lock())
    label->setText("您已经成功领取奖品，Orvo提示填写调查问卷送" + coins + "云币哦~");
}

// The delegate is held weakly: if it is gone, the tap does nothing, and while it is called the
// locked pointer keeps it alive.
void QuestionDialog::questionButtonClicked() {
  if (auto d = delegate.lock()) d->questionButtonDidClick(*this);
}

void QuestionDialog::closeButtonClicked() {
  if (auto d = delegate.lock()) d->closeButtonDidClick(*this);
}

}  // namespace nuvrel
